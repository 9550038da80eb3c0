# The set-up shared by the scripts that run a program on a virtual X display.
# Sourced, not run: set session_name (the prefix of every message) first.
# A script that starts more than the program and Xvfb redefines cleanup and
# calls end_session from it; one whose failures show other logs redefines
# fail_logs.

# Ends the script with status 77 (skipped) at the first tool that is missing.
require_tools() {
    for tool in "$@"; do
        if ! command -v "$tool" >/dev/null 2>&1; then
            echo "$session_name: $tool is missing; skipped"
            exit 77
        fi
    done
}

# A work folder in $work, and the program ($program_pid) and Xvfb
# ($xvfb_pid) ended with the script, however it ends.
begin_session() {
    work=$(mktemp -d)
    xvfb_pid=
    program_pid=
    trap cleanup EXIT
}
cleanup() {
    [ -n "$program_pid" ] && kill "$program_pid" 2>/dev/null
    end_session
}
end_session() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$work"
}

# A child that has ended stays a zombie until waited for, and kill -0 still
# finds it; /proc tells the two apart.
alive() {
    [ -r "/proc/$1/stat" ] && [ "$(awk '{print $3}' "/proc/$1/stat")" != Z ]
}

# Waits for the program to end, killing it if it is still there after ten
# seconds, and leaves its exit status in $status.
await_program() {
    # Its sleep holds none of the script's output: ctest waits for every
    # process that does, and a sleep left over would hold it ten seconds.
    ( sleep 10; kill -KILL "$program_pid" 2>/dev/null ) >/dev/null 2>&1 &
    watchdog=$!
    wait "$program_pid"
    status=$?
    program_pid=
    kill "$watchdog" 2>/dev/null
}

fail() {
    echo "$session_name: $*"
    fail_logs
    exit 1
}
fail_logs() {
    [ -f "$work/program.log" ] && sed 's/^/  program: /' "$work/program.log"
}

# Starts Xvfb with a screen of WIDTHxHEIGHT at 24 bits and points DISPLAY at
# it. Xvfb picks a free display itself and names it on fd 3.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 "${1}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 50); do
        [ -s "$work/display" ] && break
        sleep 0.1
    done
    [ -s "$work/display" ] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
    DISPLAY=":$(cat "$work/display")"
    export DISPLAY
}
