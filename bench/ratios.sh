#!/bin/sh
# The machine's own figures as ratios to their baselines, each measured in
# the same process: the traced point (trace_bench) against the fair loop,
# with a quiet host as a headless run has, with one quiet until the next
# frame as the window's and the page's hosts are, and with one called at
# every read; the animation step (solar_bench) against its bare loop. The
# benchmarks run in random order, REPS times each, and a ratio is the
# quotient of the medians; beside it the ratio of the instructions counted
# by callgrind (bench/instructions.sh), which does not depend on the load.
# With --before DIR, the benchmarks built from another tree (an earlier
# commit's build/bench/bin) are measured in the same run, alternately with
# these, so the figures before and after stand side by side.
# Usage: bench/ratios.sh [--reps N] [--before BIN_DIR] [BIN_DIR]
#   BIN_DIR holds trace_bench and solar_bench (make bench puts them in
#   build/bench/bin, the default).
set -u

here=$(cd "$(dirname "$0")" && pwd)
reps=9
before=
while [ $# -gt 0 ]; do
    case $1 in
        --reps) reps=$2; shift 2 ;;
        --before) before=$(cd "$2" && pwd) || exit 1; shift 2 ;;
        -h|--help) sed -n '2,/^set -u/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
        *) break ;;
    esac
done
after=$(cd "${1:-$here/../build/bench/bin}" && pwd) || exit 1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# medians BIN_DIR BINARY OUT: the median time of every benchmark, a line
# "name time" each, appended to OUT.
medians() {
    "$1/$2" --benchmark_repetitions="$reps" --benchmark_min_time=0.1 --benchmark_enable_random_interleaving=true \
        --benchmark_report_aggregates_only=true --benchmark_format=csv 2>/dev/null |
        sed -n 's/^"\([A-Za-z_]*\)_median",[^,]*,\([^,]*\),.*/\1 \2/p' >> "$3"
}

# time_ratio FILE A B: median time of A over that of B, over the runs in FILE.
time_ratio() {
    awk -v a="$2" -v b="$3" '
        $1 == a { na++; ta[na] = $2 } $1 == b { nb++; tb[nb] = $2 }
        function median(t, n,   i, j, x) {
            for (i = 2; i <= n; i++) { x = t[i]; for (j = i - 1; j > 0 && t[j] > x; j--) t[j + 1] = t[j]; t[j + 1] = x }
            return n % 2 ? t[(n + 1) / 2] : (t[n / 2] + t[n / 2 + 1]) / 2
        }
        END { printf "%.2f", median(ta, na) / median(tb, nb) }' "$1"
}

# Three rounds, alternating the trees, so a drift of the machine's speed
# falls on both alike.
for round in 1 2 3; do
    for side in before after; do
        eval dir=\$$side
        [ -n "$dir" ] || continue
        medians "$dir" trace_bench "$work/$side"
        medians "$dir" solar_bench "$work/$side"
    done
done

# instructions BIN_DIR: "name ratio" for the four figures.
instructions() {
    "$here/instructions.sh" --iterations 5 "$1" | awk '
        /quiet host/ { print "quiet", $(NF-4) } /quiet a frame/ { print "frame", $(NF-4) }
        /host every read/ { print "every", $(NF-4) } /animation step/ { print "step", $(NF-5) }'
}
[ -n "$before" ] && instructions "$before" > "$work/before.instructions"
instructions "$after" > "$work/after.instructions"

# figure LABEL KEY A B GOAL
figure() {
    line=$(printf '%-40s' "$1")
    for side in before after; do
        eval dir=\$$side
        [ -n "$dir" ] || continue
        t=$(time_ratio "$work/$side" "$3" "$4")
        i=$(awk -v k="$2" '$1 == k { print $2 }' "$work/$side.instructions")
        line="$line  $side $t x (instructions $i x)"
    done
    verdict=$(awk -v t="$t" -v g="$5" 'BEGIN { print (t <= g ? "met" : "NOT met") }')
    echo "$line  goal <= $5: $verdict"
}
echo "machine: $(nproc) cores, load $(cut -d' ' -f1-3 /proc/loadavg); $reps repetitions x 3 rounds"
figure "traced point, headless (quiet host)" quiet BM_TraceLineInBothPictures BM_FairLoopOfTheSamePoints 1.3
figure "traced point, window and page host" frame BM_TraceLineWithAHostQuietUntilTheNextFrame \
    BM_FairLoopOfTheSamePoints 1.3
figure "traced point, host called every read" every BM_TraceLineCallingTheHostAtEveryRead BM_FairLoopOfTheSamePoints 1.3
figure "sonnbahn step against its bare loop" step BM_AnimationStep BM_BareLoopOfTheSameCopiesAndLines 1.25
