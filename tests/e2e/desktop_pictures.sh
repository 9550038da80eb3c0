#!/bin/sh
# The window's animations and printouts on a virtual X display: sonnbahn's
# planets moving after a played scene, written with --animation until the
# window closes and with the animation key (F7) for about two seconds, and
# kehrwelt's hardcopy example. Decoded by Pillow, the --animation GIF ends on
# the --snapshot taken at the close, and F7's GIF loops and lasts about as
# long as it was recorded; the printout's PNG has its PDF beside it, one A4
# page.
# Usage: desktop_pictures.sh BIN_DIR EXAMPLES_DIR
#        (exit 77: skipped, no Xvfb, xdotool, Pillow or pdfinfo)
set -u

bin=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
session_name=desktop_pictures
# shellcheck source=tests/e2e/xvfb_session.sh
. "$here/xvfb_session.sh"
require_tools Xvfb xdotool pdfinfo
examples=$(cd "$2" && pwd)
python=/usr/bin/python3
"$python" -c 'import PIL' 2>/dev/null || { echo "$session_name: Pillow is missing; skipped"; exit 77; }
begin_session
start_xvfb 1280x1024

cd "$work" || fail "no work folder"
printf 'key Return\nmenu 2 3\nmenu 3 3\n' >bahnen.script
# Starts PROGRAM with the options given and waits for its window; without
# options sonnbahn plays the scene above.
start() {
    program=$1
    shift
    [ $# -eq 0 ] && set -- --script bahnen.script
    window=
    # A display busy with the other tests' windows may refuse the first
    # connection; the program says so and ends, and is started once more.
    for try in 1 2; do
        "$bin/$program" "$@" >>program.log 2>&1 &
        program_pid=$!
        for _ in $(seq 100); do
            window=$(xdotool search --onlyvisible --name "^$program" 2>/dev/null | head -n 1)
            [ -n "$window" ] && break
            alive "$program_pid" || break
            sleep 0.1
        done
        [ -n "$window" ] && break
        alive "$program_pid" && break
        sleep 1
    done
    [ -n "$window" ] || fail "$program showed no window"
    sleep 1
}
close() {
    "$python" "$here/close_window.py" "$window" || fail "the window could not be asked to close"
    await_program
    [ "$status" -eq 0 ] || fail "$program ended with status $status (0 expected)"
}

start sonnbahn --script bahnen.script --animation whole.gif --snapshot end.png
sleep 1
close
start sonnbahn
xdotool key F7
sleep 2
xdotool key F7
sleep 0.5
close
grep -q 'Animation saved: .*sonnbahn-animation-1.gif' program.log || fail "F7 did not say where its animation went"
[ -e sonnbahn-animation-1.gif.part ] && fail "the part file of F7's animation was left"

start kehrwelt --speed max --script "$examples/kehrwelt-hardcopy.script"
for _ in $(seq 300); do
    [ -s kehrwelt-hardcopy-1.png ] && [ -s kehrwelt-hardcopy-1.pdf ] && break
    sleep 0.1
done
sleep 0.5
close
[ -s kehrwelt-hardcopy-1.png ] || fail "the window made no printout"
[ -s kehrwelt-hardcopy-1.pdf ] || fail "the window's printout has no PDF beside its PNG"
pdfinfo kehrwelt-hardcopy-1.pdf | grep -q '^Pages: *1$' || fail "the printout's PDF is not one page"
pdfinfo kehrwelt-hardcopy-1.pdf | grep -q '(A4)' || fail "the printout's PDF is not A4"

"$python" - <<'EOF' || fail "the animations are not as recorded"
import sys
from PIL import Image, ImageSequence

def frames(path):
    image = Image.open(path)
    shown = [(f.convert("RGB").tobytes(), f.info["duration"]) for f in ImageSequence.Iterator(image)]
    return image.info.get("loop"), shown

loop, whole = frames("whole.gif")
if loop != 0 or whole[-1][0] != Image.open("end.png").convert("RGB").tobytes():
    sys.exit("whole.gif does not loop or does not end on the snapshot taken at the close")
loop, f7 = frames("sonnbahn-animation-1.gif")
seconds = sum(d for _, d in f7) / 1000
if loop != 0 or len(f7) < 10 or not 0.5 <= seconds <= 4:
    sys.exit("F7's animation: loop %r, %d frames, %.2f s" % (loop, len(f7), seconds))
print("desktop_pictures: F7's animation has %d frames over %.2f s" % (len(f7), seconds))
EOF
echo "desktop_pictures: passed"
