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
# Each recording must hold the lines taken before the run was ended.
# Usage: desktop_record.sh BIN_DIR    (exit 77: skipped, no Xvfb or xdotool)
set -u

bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
session_name=desktop_record
# shellcheck source=tests/e2e/xvfb_session.sh
. "$here/xvfb_session.sh"
require_tools Xvfb xdotool python3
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
# Starts PROGRAM in its own folder with the options given, and waits for
# its window.
start() {
    mkdir "$work/$1"
    cd "$work/$1" || fail "no folder for $1"
    "$bin/$@" >program.log 2>&1 &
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
    # The title page takes a moment to be drawn; the first input goes to it.
    sleep 1
}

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
    sleep 0.2
}
click() {
    move "$1" "$2"
    xdotool mousedown 1
    sleep 0.15
    xdotool mouseup 1
    sleep 0.4
}
key() {
    xdotool key "$1"
    sleep 0.4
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

start kehrwelt --record scene.script
key Return                         # past the title page
click 96 8; click 100 69           # SYSTEM "Beide"
click 176 8; click 200 29          # FUNKTION "Linie"
key Return; key Return; key Return # " Löschen ?" JA and the messages
click 362 75                       # the start point
key Return
move 500 75
click 572 75                       # the direction
sleep 3                            # the shot is traced
key Return
key F12
sleep 0.5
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
key F8                             # the record key's scene
key Return                         # past the title page
click 96 8; click 100 69           # SYSTEM "Beide"
sleep 1
click 188 8; click 200 69          # DARSTELLUNG "Planeten und Bahnen"
sleep 1
click 288 8; click 300 49          # PLANETEN "Merkur ein/aus"
sleep 1
key F12
sleep 0.5
kill -TERM "$program_pid"
ended sonnbahn
check_replay sonnbahn sonnbahn-szene-1.script

echo "desktop_record: passed"
