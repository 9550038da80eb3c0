#!/bin/sh
# Instructions an iteration of each benchmark of trace_bench and solar_bench
# costs, counted by callgrind (repeatable on a shared machine, unlike
# wall-clock times), and the ratios the benchmarks stand for: the traced
# point against the fair loop, with a quiet host, with one quiet until the
# next frame (a window's or a page's) and with one called at every read, and
# the animation step against its bare loop.
# Each benchmark runs twice under callgrind, for 1 and for N + 1 iterations;
# the difference over N is one iteration without the set-up.
# Usage: bench/instructions.sh [--iterations N] [BIN_DIR]
#   BIN_DIR holds trace_bench and solar_bench (make bench puts them in
#   build/bench/bin, the default).
set -u

here=$(cd "$(dirname "$0")" && pwd)
iterations=20
while [ $# -gt 0 ]; do
    case $1 in
        --iterations) iterations=$2; shift 2 ;;
        -h|--help) sed -n '2,/^set -u/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
        *) break ;;
    esac
done
bin=$(cd "${1:-$here/../build/bench/bin}" && pwd) || exit 1
command -v valgrind >/dev/null 2>&1 || { echo "instructions: valgrind is missing"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# count BINARY BENCHMARK ITERATIONS: the instructions of the whole run.
count() {
    WELTBILDER_BENCH_ITERATIONS=$3 valgrind --tool=callgrind --callgrind-out-file="$work/out" \
        "$bin/$1" --benchmark_filter="^$2(/|\$)" > /dev/null 2> "$work/log" || { cat "$work/log"; exit 1; }
    sed -n 's/^summary: \([0-9]*\).*/\1/p' "$work/out"
}

# per_iteration BINARY BENCHMARK: one iteration's instructions.
per_iteration() {
    one=$(count "$1" "$2" 1)
    many=$(count "$1" "$2" $((iterations + 1)))
    echo $(( (many - one) / iterations ))
}

trace_quiet=$(per_iteration trace_bench BM_TraceLineInBothPictures)
trace_frame=$(per_iteration trace_bench BM_TraceLineWithAHostQuietUntilTheNextFrame)
trace_host=$(per_iteration trace_bench BM_TraceLineCallingTheHostAtEveryRead)
trace_bare=$(per_iteration trace_bench BM_BareLoopOfTheSamePoints)
trace_fair=$(per_iteration trace_bench BM_FairLoopOfTheSamePoints)
step=$(per_iteration solar_bench BM_AnimationStep)
step_bare=$(per_iteration solar_bench BM_BareLoopOfTheSameCopiesAndLines)

points=50001
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a / b }'; }
per_point() { awk -v a="$1" -v n="$points" 'BEGIN { printf "%.1f", a / n }'; }
echo "traced point, quiet host:       $(per_point "$trace_quiet") instructions, $(ratio "$trace_quiet" "$trace_fair") x the fair loop"
echo "traced point, quiet a frame:    $(per_point "$trace_frame") instructions, $(ratio "$trace_frame" "$trace_fair") x the fair loop"
echo "traced point, host every read:  $(per_point "$trace_host") instructions, $(ratio "$trace_host" "$trace_fair") x the fair loop"
echo "fair loop:                      $(per_point "$trace_fair") instructions a point"
echo "bare loop:                      $(per_point "$trace_bare") instructions a point"
echo "animation step:                 $step instructions, $(ratio "$step" "$step_bare") x its bare loop ($step_bare)"
