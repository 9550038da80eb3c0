#!/bin/sh
# Runs kehrwelt in its desktop window on a virtual X display: a short script
# is played first (its snapshot proves it ran), then the window must stay open
# for the user and show the title page, mostly its blue background; SIGTERM,
# like closing the window, must end the run with status 0. What the waiting
# window costs in CPU is bench/window_pacing.sh's to measure.
# Usage: desktop_xvfb.sh PATH/TO/kehrwelt    (exit 77: skipped, no Xvfb)
set -u

# Absolute, since the program runs in a folder of its own.
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
# The title page clears the screen to colour 1, blue on VGA; most of the
# display is that colour once the window is up.
expected_colour="#0000AA"
min_share_percent=50

session_name=desktop_xvfb
# shellcheck source=tests/e2e/xvfb_session.sh
. "$(dirname "$0")/xvfb_session.sh"
require_tools Xvfb import convert
begin_session
start_xvfb 1024x768

cat >"$work/scene.script" <<EOF
wait 2
snapshot $work/scripted.png
EOF

# Under the sanitizers the leak checker runs as well: the program itself
# names the libraries whose memory is theirs to keep.
cd "$work" || fail "no work folder"
"$program" --script "$work/scene.script" >"$work/program.log" 2>&1 &
program_pid=$!

blue_share() {
    import -window root "$work/shot.png" 2>/dev/null || { echo 0; return; }
    count=$(convert "$work/shot.png" -format %c histogram:info:- |
            grep -i "$expected_colour" | awk -F: '{gsub(/ /, "", $1); print $1}')
    echo $(( ${count:-0} * 100 / (1024 * 768) ))
}

share=0
for _ in $(seq 60); do
    alive "$program_pid" || fail "the program ended before showing its window"
    share=$(blue_share)
    [ "$share" -ge "$min_share_percent" ] && [ -f "$work/scripted.png" ] && break
    sleep 0.25
done
[ -f "$work/scripted.png" ] || fail "the script's snapshot was not written"
[ "$share" -ge "$min_share_percent" ] ||
    fail "only $share % of the display shows $expected_colour (at least $min_share_percent % expected)"
echo "desktop_xvfb: $share % of the display shows the title page's $expected_colour"

alive "$program_pid" || fail "the program ended while showing the title page"

kill -TERM "$program_pid"
await_program
[ "$status" -eq 0 ] || fail "the program ended with status $status on SIGTERM (0 expected)"
echo "desktop_xvfb: passed"
