#!/bin/sh
# Printing from the desktop window on a virtual X display to a pipe. With
# nobody reading the pipe, the hardcopy fails at once and the window shows
# the failure box, the same picture as a headless run of the same script;
# with a reader that takes 16 bytes every 50 ms, the window stays alive
# while the print crawls. Either way SIGTERM ends the run within a second,
# with status 0.
# Usage: desktop_printer_xvfb.sh PATH/TO/kehrwelt EXAMPLES_FOLDER
#        (exit 77: skipped, no Xvfb)
set -u

# Absolute, since the program runs in a folder of its own.
program=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
examples=$(cd "$2" && pwd)
max_end_ms=1000

session_name=desktop_printer_xvfb
# shellcheck source=tests/e2e/xvfb_session.sh
. "$(dirname "$0")/xvfb_session.sh"
require_tools Xvfb
reader_pid=
begin_session
# The program is killed outright here, and the pipe's reader ends with it.
cleanup() {
    [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null
    [ -n "$reader_pid" ] && kill "$reader_pid" 2>/dev/null
    end_session
}
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }
# Waits up to $2 tenths of a second for the test $1 to hold.
wait_for() {
    for _ in $(seq "$2"); do
        eval "$1" && return 0
        alive "$program_pid" || fail "the program ended early"
        sleep 0.1
    done
    return 1
}
# SIGTERM, then the time until the program has ended and its status.
terminate() {
    began=$(now_ms)
    kill -TERM "$program_pid"
    await_program
    took=$(( $(now_ms) - began ))
    [ "$status" -eq 0 ] || fail "$1: the program ended with status $status on SIGTERM (0 expected)"
    [ "$took" -le "$max_end_ms" ] || fail "$1: SIGTERM took $took ms to end the run (at most $max_end_ms ms)"
    echo "desktop_printer_xvfb: $1: SIGTERM ended the run in $took ms"
}

start_xvfb 1024x768
cd "$work" || fail "no work folder"
mkfifo lp.fifo || fail "cannot make a pipe"

# The example's whole-screen hardcopy; the snapshot after its last click is
# taken while the program shows what became of the print. The window plays
# the scene at full speed: what is measured is the print and its end.
{ cat "$examples/kehrwelt-hardcopy.script"; echo "snapshot $work/box.png"; } >print.script

# Nobody reads the pipe.
# A program that waited for a reader in open() would never end.
timeout 60 "$program" --headless --script print.script --printer lp.fifo >headless.log 2>&1 ||
    fail "the headless run failed or hung: $(cat headless.log)"
mv box.png headless-box.png
"$program" --speed max --script print.script --printer lp.fifo >program.log 2>&1 &
program_pid=$!
wait_for '[ -s box.png ]' 300 || fail "no reader: the failure box was not shown"
cmp -s box.png headless-box.png || fail "no reader: the window's picture differs from the headless run's"
grep -q 'the pipe has no reader' program.log || fail "no reader: the failure was not told on stderr"
terminate "no reader"

# A reader that takes 16 bytes every 50 ms: the print crawls on. In
# "24x360" the job (about 100 KiB) is more than the pipe holds, so the
# program is soon left waiting for the reader.
rm -f box.png
sed 's/^answer 11$/answer 12/' print.script >print-fine.script
( while :; do dd bs=16 count=1 status=none; sleep 0.05; done <lp.fifo >>got.bin ) &
reader_pid=$!
"$program" --speed max --script print-fine.script --printer lp.fifo >program.log 2>&1 &
program_pid=$!
wait_for '[ -s got.bin ]' 300 || fail "slow reader: no printer byte arrived"
# The print goes on while the window lives: eight reads more.
wait_for '[ "$(wc -c <got.bin)" -ge $((9 * 16)) ]' 300 || fail "slow reader: the print stopped"
alive "$program_pid" || fail "slow reader: the program ended during the print"
[ "$(wc -c <got.bin)" -lt 65536 ] || fail "slow reader: the reader took more than a pipe holds already"
terminate "slow reader"
echo "desktop_printer_xvfb: passed"
