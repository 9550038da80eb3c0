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
# Usage: desktop_keyboard_pointer.sh BIN_DIR    (exit 77: skipped, no Xvfb or xdotool)
set -u

bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
session_name=desktop_keyboard_pointer
# shellcheck source=tests/e2e/xvfb_session.sh
. "$here/xvfb_session.sh"
require_tools Xvfb xdotool python3
begin_session
fail_logs() {
    for log in "$work"/*/program.log; do
        [ -f "$log" ] && sed "s|^|  $(basename "$(dirname "$log")"): |" "$log"
    done
}
start_xvfb 1280x1024

window=
# Starts kehrwelt in the folder NAME with the options given, and waits for
# its window.
start() {
    mkdir "$work/$1"
    cd "$work/$1" || fail "no folder $1"
    shift
    "$bin/kehrwelt" "$@" >program.log 2>&1 &
    program_pid=$!
    window=
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "^kehrwelt" 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "kehrwelt showed no window"
    # The title page takes a moment to be drawn; the first key goes to it.
    sleep 1
}
keys() {
    xdotool key --delay 15 "$@"
    sleep 0.4
}
# COUNT KEY: the key COUNT times.
repeat() {
    n=$1
    while [ "$n" -gt 0 ]; do printf '%s ' "$2"; n=$((n - 1)); done
}
# The pointer to screen pixel (X, Y) with the arrows: first into the top left
# corner, where the screen holds it, then 8 pixels a press and 1 with Shift.
# (Where the program draws nothing after the pointer.)
point_at() {
    # shellcheck disable=SC2046
    keys $(repeat 80 Left) $(repeat 60 Up) \
         $(repeat $(($1 / 8)) Right) $(repeat $(($1 % 8)) shift+Right) \
         $(repeat $(($2 / 8)) Down) $(repeat $(($2 % 8)) shift+Down)
}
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
start linie --record scene.script --speed 5
keys Return                              # past the title page
keys F10 Right Down Down Return          # SYSTEM Beide
keys F10 Right Right Return              # FUNKTION Linie
keys Return; keys Return; keys Return    # " Löschen ?" JA and the messages
point_at 362 75; keys space              # the start point
keys Return
# The direction: along the shot from the start, as the program draws the
# line from the start to the pointer while it waits.
keys $(repeat 26 Right) shift+Right shift+Right space
sleep 5                                  # the shot is traced
keys Return
keys F12
sleep 0.5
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
start hardcopy --record scene.script --printer keys.prn
keys Return                              # past the title page
keys F10 Right Right Right Down Down Down Return   # SERVICE "Maus ein"
sleep 0.5
keys Return                              # ends it, as a click would
keys F10 Right Right Right Down Return   # SERVICE Hardcopy
keys 8                                   # 8 needles
keys Down Return                         # 8x60
keys Down Return                         # not inverted
sleep 1.5                                # the click that chose is over
point_at 96 80; keys space               # the first corner
point_at 296 200; keys Return            # the second
sleep 3
# Then the real mouse takes over, where it is: the window pixel that shows
# screen pixel (100, 300) in the 4:3 picture centred in the window.
eval "$(xdotool getwindowgeometry --shell "$window")"
# shellcheck disable=SC2046
xdotool mousemove --window "$window" $(awk -v w="$WIDTH" -v h="$HEIGHT" 'BEGIN {
    s = w / 640; if (h / 480 < s) s = h / 480
    printf "%d %d", (w - 640 * s) / 2 + 100.5 * s, (h - 480 * s) / 2 + 300.5 * s }')
sleep 0.5
close_and_wait
[ -s keys.prn ] || fail "hardcopy: nothing went to the printer"
# "Maus ein" took Return as a click: its press and release come before the
# keys that choose the hardcopy.
grep -v '^wait' scene.script | grep -A 2 '^press ' | head -n 3 | cut -d' ' -f1 | tr '\n' ' ' |
    grep -qx 'press release key ' || fail "hardcopy: \"Maus ein\" did not end on Return"
grep -q '^move 100 300$' scene.script || fail "hardcopy: the mouse moved after the keys did not take over"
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
cmp -s keys.prn clicked.prn || fail "hardcopy: the printer's bytes differ from those of clicks at the corners"
echo "desktop_keyboard_pointer: \"Maus ein\" ends on Return; the hardcopy by the keys prints what clicks print; the mouse takes over"
echo "desktop_keyboard_pointer: passed"
