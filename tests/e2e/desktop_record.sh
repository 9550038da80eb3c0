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
# shellcheck source=tests/e2e/window_steps.sh
. "$here/window_steps.sh"
begin_window_session 1280x1024

move() {
    # shellcheck disable=SC2046
    xdotool mousemove --window "$window" $(to_window "$1" "$2")
}
# A click, its press and its release each waited for until the program
# has taken it, as the scene's line for it shows.
click() {
    move "$1" "$2"
    pressed=$(scene_lines '^press ')
    xdotool mousedown 1
    await "the press at $1 $2 was taken" more_lines '^press ' "$pressed"
    released=$(scene_lines '^release ')
    xdotool mouseup 1
    await "the release at $1 $2 was taken" more_lines '^release ' "$released"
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
start_window kehrwelt kehrwelt --record scene.script --speed 10
scene_folder="$work/kehrwelt"
keys Return                         # past the title page
click 96 8; click 100 69           # SYSTEM "Beide"
click 176 8; click 200 29          # FUNKTION "Linie"
keys Return; keys Return; keys Return # " Löschen ?" JA and the messages
click 362 75                       # the start point
keys Return
move 500 75
click 572 75                       # the direction
await "the shot was traced" calculation_ended
keys Return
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

start_window sonnbahn sonnbahn
scene_folder="$work/sonnbahn"
xdotool key F8                     # the record key's scene
await "F8 started the scene" recording
keys Return                         # past the title page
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
