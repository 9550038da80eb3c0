#!/bin/sh
# A scene played in the desktop window on a virtual X display, with real
# keys from xdotool: while it plays, the title and the status line say so;
# End plays the rest at once, so within 3 s the scene is over and F12's
# picture is the one the scene gives headless; from then on the program
# takes the user's keys (F10 opens the menu bar, which F12 then shows).
# Usage: desktop_scene.sh BIN_DIR EXAMPLES_DIR    (exit 77: skipped, no Xvfb, xdotool or ImageMagick)
set -u

bin=$(cd "$1" && pwd)
examples=$(cd "$2" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
session_name=desktop_scene
# shellcheck source=tests/e2e/xvfb_session.sh
. "$here/xvfb_session.sh"
require_tools Xvfb xdotool import convert
begin_session
start_xvfb 1024x768
cd "$work" || fail "no work folder"

# The scene: the two shots of the example, recorded headless, so it holds
# the machine time between its inputs (about 17 s of tracing), and the
# picture it ends with.
"$bin/kehrwelt" --headless --script "$examples/kehrwelt-linie.script" --record scene.script >record.log 2>&1 ||
    fail "the scene could not be recorded: $(cat record.log)"
mkdir headless
(cd headless && "$bin/kehrwelt" --headless --script ../scene.script --snapshot expected.png >program.log 2>&1) ||
    fail "the scene does not play headless: $(cat headless/program.log)"

mkdir window
cd window || fail "no window folder"
LC_ALL=C "$bin/kehrwelt" --script ../scene.script >"$work/program.log" 2>&1 &
program_pid=$!
window=
for _ in $(seq 100); do
    window=$(xdotool search --onlyvisible --name '^kehrwelt' 2>/dev/null | head -n 1)
    [ -n "$window" ] && break
    sleep 0.1
done
[ -n "$window" ] || fail "kehrwelt showed no window"
sleep 2

title=$(xdotool getwindowname "$window")
case $title in
    *"a scene is playing, "*" left: End skips it"*) ;;
    *) fail "while the scene plays the title says \"$title\"" ;;
esac
# The status line lies over the picture's lower edge, in its own grey.
import -window "$window" playing.png
eval "$(xdotool getwindowgeometry --shell "$window")"
convert playing.png -crop "200x40+40+$((HEIGHT - 40))" txt:- | grep -qi '#303030' ||
    fail "while the scene plays no status line is shown"

xdotool key End
started=$(date +%s%N)
over=
while [ $(( ($(date +%s%N) - started) / 1000000 )) -lt 3000 ]; do
    case $(xdotool getwindowname "$window") in
        *scene*) sleep 0.05 ;;
        *) over=yes; break ;;
    esac
done
[ -n "$over" ] || fail "3 s after End the title still says \"$(xdotool getwindowname "$window")\""

xdotool key F12
sleep 1
shot=$(ls kehrwelt-*.png 2>/dev/null | head -n 1)
[ -n "$shot" ] || fail "F12 wrote no snapshot"
cmp -s "$shot" "$work/headless/expected.png" || fail "after End, F12's picture is not the scene's end"
mv "$shot" "$work/scene-end.png"

# The program's now: F10 opens the menu bar's first menu.
xdotool key F10
sleep 0.5
xdotool key F12
sleep 1
shot=$(ls kehrwelt-*.png 2>/dev/null | head -n 1)
[ -n "$shot" ] || fail "the second F12 wrote no snapshot"
cmp -s "$shot" "$work/scene-end.png" && fail "after the scene, F10 did not reach the program"
echo "desktop_scene: passed"
