#!/bin/sh
# Records scenes in the desktop window on a virtual X display, with real
# clicks and keys from xdotool, and plays them back headless: the snapshot
# that F12 took in the window must come back byte for byte from the scene.
#   kehrwelt: SYSTEM Beide, FUNKTION Linie, the start point and the
#             direction clicked, the messages answered, with --record;
#             F12; the window is closed.
#   sonnbahn: F8, the record key; SYSTEM Beide, then DARSTELLUNG and
#             PLANETEN changed while the planets move; F12; SIGTERM ends
#             the run.
# Each recording must hold the lines taken before the run was ended. Every
# step waits for what shows it was done (the scene's line for an input, the
# frame log's pictures, the alert on the screen), never for a fixed time.
# Usage: desktop_record.sh BIN_DIR    (exit 77: skipped, no Xvfb or xdotool)
set -u

bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
session_name=desktop_record
# shellcheck source=tests/e2e/xvfb_session.sh
. "$here/xvfb_session.sh"
require_tools Xvfb xdotool python3 import convert
begin_session
# Each program runs in a folder of its own.
fail_logs() {
    for log in "$work"/*/program.log; do
        [ -f "$log" ] && sed "s|^|  $(basename "$(dirname "$log")"): |" "$log"
    done
}

# 1280 x 960 fits beside the room for a title bar: the window shows the
# 640 x 480 screen at twice its size.
start_xvfb 1280x1024

window=
width=0
height=0
frames=
scene_folder=
# Starts PROGRAM in its own folder with the options given, its frames logged,
# and waits for its window and its first picture (the title page).
start() {
    mkdir "$work/$1"
    cd "$work/$1" || fail "no folder for $1"
    frames="$work/$1/frames.log"
    WELTBILDER_FRAME_LOG="$frames" "$bin/$@" >program.log 2>&1 &
    program_pid=$!
    window=
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "$1 showed no window"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    width=$WIDTH
    height=$HEIGHT
    await "$1 showed its first picture" presents_since 0 1
}

# Waits up to fifteen seconds until the command given succeeds.
await() {
    what=$1
    shift
    for _ in $(seq 300); do
        "$@" && return 0
        alive "$program_pid" || fail "the program ended while waiting until $what"
        sleep 0.05
    done
    fail "timed out waiting until $what"
}

# The lines of the scene being recorded that match PATTERN: the recorder
# writes them as they come to a temporary file of its own in $scene_folder.
scene_lines() {
    n=$(cat "$scene_folder"/.weltbilder-*.part 2>/dev/null | grep -c "$1")
    echo "${n:-0}"
}
recording() { ls "$scene_folder"/.weltbilder-*.part >/dev/null 2>&1; }
# Whether more than N lines match PATTERN now.
more_lines() { [ "$(scene_lines "$1")" -gt "$2" ]; }
# The frames presented (that showed something new) after line L of the
# frame log; true when there are at least N.
presents_since() {
    [ "$(tail -n "+$(($1 + 1))" "$frames" 2>/dev/null | grep -c '^present')" -ge "$2" ]
}
frame_lines() { wc -l <"$frames"; }

# The window pixel that shows screen pixel (X, Y) of a 640 x 480 screen in
# the 4:3 picture centred in the window.
to_window() {
    awk -v x="$1" -v y="$2" -v w="$width" -v h="$height" 'BEGIN {
        s = w / 640; if (h / 480 < s) s = h / 480
        printf "%d %d", (w - 640 * s) / 2 + (x + 0.5) * s, (h - 480 * s) / 2 + (y + 0.5) * s }'
}
move() {
    # shellcheck disable=SC2046
    xdotool mousemove --window "$window" $(to_window "$1" "$2")
}
# Each input is waited for until the program has taken it, as the scene's
# line for it shows: a key or a button the program has not read yet would
# otherwise be overtaken by the next input of the other kind.
click() {
    move "$1" "$2"
    pressed=$(scene_lines '^press ')
    xdotool mousedown 1
    await "the press at $1 $2 was taken" more_lines '^press ' "$pressed"
    released=$(scene_lines '^release ')
    xdotool mouseup 1
    await "the release at $1 $2 was taken" more_lines '^release ' "$released"
}
key() {
    taken=$(scene_lines '^key ')
    xdotool key "$1"
    await "the key $1 was taken" more_lines '^key ' "$taken"
}
# F12, the window's own key: the scene writes its picture again.
snapshot_key() {
    taken=$(scene_lines '^snapshot ')
    xdotool key F12
    await "F12's snapshot was taken" more_lines '^snapshot ' "$taken"
}
# The window's colour at screen pixel (X, Y), as #RRGGBB.
colour_at() {
    # shellcheck disable=SC2046
    set -- $(to_window "$1" "$2")
    import -window "$window" -crop "1x1+$1+$2" "$work/pixel.png" 2>/dev/null &&
        convert "$work/pixel.png" -format '#%[hex:p{0,0}]' info:- 2>/dev/null | cut -c1-7
}
# "Rechnung beendet!" shows: the alert's double border at x 223 and 225,
# white between, as wide as its words.
calculation_ended() {
    [ "$(colour_at 223 240)" = "#000000" ] && [ "$(colour_at 224 240)" = "#FFFFFF" ] &&
        [ "$(colour_at 225 240)" = "#000000" ] && [ "$(colour_at 416 240)" = "#000000" ]
}

# F12's picture in the window, then the scene SCENE played headless in a
# folder of its own, where its snapshot line writes that picture again.
# Usage: check_replay PROGRAM SCENE
check_replay() {
    shot=$(ls "$work/$1"/"$1"-*.png 2>/dev/null | head -n 1)
    [ -n "$shot" ] || fail "$1: F12 wrote no snapshot"
    [ -f "$work/$1/$2" ] || fail "$1: no $2 after the run"
    ls "$work/$1"/.weltbilder-*.part >/dev/null 2>&1 && fail "$1: the temporary file of $2 was left"
    grep -q "^snapshot $(basename "$shot")\$" "$work/$1/$2" || fail "$1: $2 has no snapshot line for F12"
    replay="$work/$1/replay-$2"
    mkdir "$replay"
    (cd "$replay" && "$bin/$1" --headless --script "../$2" >program.log 2>&1) ||
        fail "$1: $2 did not play back: $(cat "$replay/program.log")"
    cmp -s "$shot" "$replay/$(basename "$shot")" ||
        fail "$1: $2 played back does not give the snapshot F12 took"
    echo "desktop_record: $1: $2, $(grep -cv '^#' "$work/$1/$2") lines, replays to F12's snapshot"
}

ended() {
    await_program
    [ "$status" -eq 0 ] || fail "$1 ended with status $status (0 expected)"
}

# Ten times as fast, the shot is traced in a second or two; the scene keeps
# machine time, so it plays back the same at any speed.
start kehrwelt --record scene.script --speed 10
scene_folder="$work/kehrwelt"
key Return                         # past the title page
click 96 8; click 100 69           # SYSTEM "Beide"
click 176 8; click 200 29          # FUNKTION "Linie"
key Return; key Return; key Return # " Löschen ?" JA and the messages
click 362 75                       # the start point
key Return
move 500 75
click 572 75                       # the direction
await "the shot was traced" calculation_ended
key Return
snapshot_key
python3 "$here/close_window.py" "$window" || fail "the window could not be asked to close"
ended kehrwelt
check_replay kehrwelt scene.script
# The clicks and keys went through the whole demonstration: the shot's line
# runs through (417, 158) in the Normalwelt, in black.
cp "$work/kehrwelt/scene.script" "$work/kehrwelt/checked.script"
echo "pixel 417 158 0" >>"$work/kehrwelt/checked.script"
(cd "$work/kehrwelt" && "$bin/kehrwelt" --headless --script checked.script >check.log 2>&1) ||
    fail "kehrwelt: the scene did not draw the shot: $(cat "$work/kehrwelt/check.log")"

start sonnbahn
scene_folder="$work/sonnbahn"
xdotool key F8                     # the record key's scene
await "F8 started the scene" recording
key Return                         # past the title page
click 96 8; click 100 69           # SYSTEM "Beide"
click 188 8; click 200 69          # DARSTELLUNG "Planeten und Bahnen"
# Each change comes while the planets move: a dozen pictures apart.
shown=$(frame_lines); await "the planets moved" presents_since "$shown" 12
click 288 8; click 300 49          # PLANETEN "Merkur ein/aus"
shown=$(frame_lines); await "the planets moved" presents_since "$shown" 12
snapshot_key
kill -TERM "$program_pid"
ended sonnbahn
check_replay sonnbahn sonnbahn-szene-1.script

echo "desktop_record: passed"
