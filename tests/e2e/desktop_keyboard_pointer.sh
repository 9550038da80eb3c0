#!/bin/sh
# kehrwelt in its desktop window on a virtual X display, worked with the
# keyboard alone (xdotool's key events; the mouse never moves):
#   SYSTEM Beide and FUNKTION Linie from the menu bar with F10 and the
#   arrows, the start point and the direction picked with the arrows and
#   Space; F12's picture must be the headless run's that clicks at the same
#   two points, and the scene must hold those points as mouse lines;
#   SERVICE "Maus ein" ended with Return, then the hardcopy's rectangle with
#   Space and Return: the printer's bytes must be the headless run's that
#   clicks at the corners; then the mouse, moved, takes over where it is.
# Every step waits for what shows it was done or may be taken: the scene's
# line for a key or a click, the frame log's word that the program waits for
# a pick, the alert on the screen, the printer's bytes; never for a fixed
# time.
# Usage: desktop_keyboard_pointer.sh BIN_DIR    (exit 77: skipped, no Xvfb or xdotool)
set -u

bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
session_name=desktop_keyboard_pointer
# shellcheck source=tests/e2e/xvfb_session.sh
. "$here/xvfb_session.sh"
# shellcheck source=tests/e2e/window_steps.sh
. "$here/window_steps.sh"
begin_window_session 1280x1024

# Starts kehrwelt in the folder NAME of $work with the options given and
# its scene recorded, and waits for its first picture.
start() {
    folder=$1
    shift
    start_window "$folder" kehrwelt --record scene.script "$@"
}
# Whether the program waits for a pick, where the arrows, Space and Return
# work the pointer: the frame log's last word on the keys says so.
waits_for_pick() { [ "$(grep '^keys ' "$frames" 2>/dev/null | tail -n 1)" = "keys pointer" ]; }

# COUNT KEY: the key COUNT times.
repeat() {
    n=$1
    while [ "$n" -gt 0 ]; do printf '%s ' "$2"; n=$((n - 1)); done
}
# The arrows for the pointer, quickly one after another; they make no line
# of their own before the button goes down.
pointer_keys() {
    xdotool key --delay 4 "$@"
}
# The pointer to screen pixel (X, Y) with the arrows: first into the top left
# corner, where the screen holds it, then 8 pixels a press and 1 with Shift.
# (Where the program draws nothing after the pointer.)
point_at() {
    await "the program waits for a pick" waits_for_pick
    # shellcheck disable=SC2046
    pointer_keys $(repeat 80 Left) $(repeat 60 Up) \
         $(repeat $(($1 / 8)) Right) $(repeat $(($1 % 8)) shift+Right) \
         $(repeat $(($2 / 8)) Down) $(repeat $(($2 % 8)) shift+Down)
}
# KEY (space or Return) as the button in a pick, where the pointer is (at
# X Y, if given): waited for until the press and the release after it were
# taken.
click_with() {
    await "the program waits for a pick" waits_for_pick
    pressed=$(scene_lines "^press ${2:+$2 $3\$}")
    released=$(scene_lines '^release ')
    xdotool key "$1"
    await "the press of $1 ${2:+at $2 $3 }was taken" more_lines "^press ${2:+$2 $3\$}" "$pressed"
    await "the release of $1 was taken" more_lines '^release ' "$released"
}
# Whether FILE holds at least SIZE bytes.
has_bytes() { [ "$(wc -c <"$1" 2>/dev/null || echo 0)" -ge "$2" ]; }
close_and_wait() {
    python3 "$here/close_window.py" "$window" || fail "the window could not be asked to close"
    await_program
    [ "$status" -eq 0 ] || fail "kehrwelt ended with status $status (0 expected)"
}
headless() {
    "$bin/kehrwelt" --headless "$@" >>headless.log 2>&1 || fail "the headless run failed: $(cat headless.log)"
}

# --- FUNKTION Linie: picked with the arrows and Space ----------------------
# The shot takes 17 s of machine time, which --speed 5 makes short.
start linie --speed 5
keys Return                              # past the title page
keys F10 Right Down Down Return          # SYSTEM Beide
keys F10 Right Right Return              # FUNKTION Linie
keys Return Return Return                # " Löschen ?" JA and the messages
point_at 362 75; click_with space 362 75 # the start point
keys Return
# The direction: along the shot from the start, as the program draws the
# line from the start to the pointer while it waits.
# shellcheck disable=SC2046
await "the program waits for the direction" waits_for_pick
pointer_keys $(repeat 26 Right) shift+Right shift+Right
click_with space 572 75
await "the shot was traced" calculation_ended
keys Return
snapshot_key
close_and_wait
shot=$(ls "$work"/linie/kehrwelt-*.png 2>/dev/null | head -n 1)
[ -n "$shot" ] || fail "Linie: F12 wrote no snapshot"
for point in "362 75" "572 75"; do
    grep -q "^press $point\$" scene.script || fail "Linie: the scene has no press at $point"
done
cat >clicks.script <<EOF
key Return
menu 2 3
menu 3 1
answer 1
answer 1
answer 1
click 362 75
answer 1
click 572 75
answer 1
EOF
headless --script clicks.script --snapshot clicked.png
cmp -s "$shot" clicked.png || fail "Linie: the window's picture is not the one of clicks at the same points"
mkdir replay && (cd replay && "$bin/kehrwelt" --headless --script ../scene.script >program.log 2>&1) ||
    fail "Linie: the scene did not play back"
cmp -s "$shot" "replay/$(basename "$shot")" || fail "Linie: the scene played back does not give F12's picture"
echo "desktop_keyboard_pointer: Linie by the keys gives the picture of clicks at the same points"

# --- SERVICE "Maus ein" ended with Return, then the hardcopy ---------------
cd "$work" || fail "no work folder"
cat >clicks.script <<EOF
key Return
menu 4 4
press 320 240
wait 2
release 320 240
menu 4 2
answer 1
answer 2
answer 2
click 96 80
click 296 200
EOF
headless --script clicks.script --printer clicked.prn
start hardcopy --printer keys.prn
keys Return                              # past the title page
keys F10 Right Right Right Down Down Down Return   # SERVICE "Maus ein"
click_with Return                        # ends it, as a click would
keys F10 Right Right Right Down Return   # SERVICE Hardcopy
keys 8                                   # 8 needles
keys Down Return                         # 8x60
keys Down Return                         # not inverted
point_at 96 80; click_with space 96 80   # the first corner
point_at 296 200; click_with Return 296 200   # the second
# The print is over once the file holds what the clicks' print holds.
await "the print went to the printer" has_bytes keys.prn "$(wc -c <"$work/clicked.prn")"
# Then the real mouse takes over, where it is: the window pixel that shows
# screen pixel (100, 300) in the 4:3 picture centred in the window.
# shellcheck disable=SC2046
xdotool mousemove --window "$window" $(to_window 100 300)
await "the mouse took over" more_lines '^move 100 300$' 0
close_and_wait
[ -s keys.prn ] || fail "hardcopy: nothing went to the printer"
# "Maus ein" took Return as a click: its press and release come before the
# keys that choose the hardcopy.
grep -v '^wait' scene.script | grep -A 2 '^press ' | head -n 3 | cut -d' ' -f1 | tr '\n' ' ' |
    grep -qx 'press release key ' || fail "hardcopy: \"Maus ein\" did not end on Return"
cmp -s keys.prn "$work/clicked.prn" || fail "hardcopy: the printer's bytes differ from those of clicks at the corners"
echo "desktop_keyboard_pointer: \"Maus ein\" ends on Return; the hardcopy by the keys prints what clicks print; the mouse takes over"
echo "desktop_keyboard_pointer: passed"
