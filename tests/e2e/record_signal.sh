#!/bin/sh
# A headless recording fed through a pipe and ended by SIGTERM keeps every
# line taken so far, in place under its own name, nothing left beside it.
# Usage: record_signal.sh BIN_DIR
set -u
bin=$(cd "$1" && pwd)
work=$(mktemp -d)
program_pid=
cleanup() {
    [ -n "$program_pid" ] && kill -KILL "$program_pid" 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT
fail() {
    echo "record_signal: $*"
    [ -f "$work/program.log" ] && sed 's/^/  program: /' "$work/program.log"
    exit 1
}
cd "$work" || fail "no work folder"
mkfifo lesson
"$bin/kehrwelt" --headless --script lesson --record scene.script >program.log 2>&1 &
program_pid=$!
exec 3>lesson
printf 'key Return\nmenu 2 3\n' >&3
# The program waits on the pipe for more once it has taken both lines.
for _ in $(seq 100); do
    grep -q '^menu 2 3$' .weltbilder-*.part 2>/dev/null && break
    sleep 0.1
done
grep -q '^menu 2 3$' .weltbilder-*.part 2>/dev/null || fail "the lines were not written as they were taken"
kill -TERM "$program_pid"
wait "$program_pid"
program_pid=
exec 3>&-
[ -f scene.script ] || fail "no scene.script after SIGTERM"
ls .weltbilder-*.part >/dev/null 2>&1 && fail "the temporary file was left beside scene.script"
grep -q '^key Return$' scene.script && grep -q '^menu 2 3$' scene.script ||
    fail "scene.script lacks lines taken: $(cat scene.script)"
echo "record_signal: passed"
