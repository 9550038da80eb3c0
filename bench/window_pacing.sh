#!/bin/sh
# How evenly the desktop window shows a screen that changes every frame, and
# at what cost, on a virtual X display of 1920 x 1080 (the window opens at
# 1280 x 960 there; --fullscreen fills the display):
#   - sonnbahn's animation at speed 1 (the screen changes at every menu
#     poll): presents a second, the median and 95th percentile of the
#     intervals between presents, the share of polls followed by a present,
#     and the CPU share of the program, of the X server and of both; once
#     as the window chooses to present, once through a renderer
#     (WELTBILDER_PRESENT=renderer), as on a PC with a graphics driver;
#   - the same figures for bare_present, a bare SDL2 program that uploads and
#     presents a 640 x 480 texture every frame in a window of the same size,
#     paced by the same absolute deadlines, and once more paced by the
#     renderer's vsync instead;
#   - kehrwelt tracing a line at speed 1: input reads (traced points) a
#     second and per present while every frame changes the screen, how far
#     machine time lagged behind the wall clock, which shows whether the
#     points arrive evenly or in bursts, and the CPU of program and X;
#   - sonnbahn at --speed max (a menu poll and an animation step at a time)
#     and kehrwelt at --speed max waiting at its title page (a key read at a
#     time, the cheapest request there is): machine seconds per wall second,
#     beside the headless front end on the same script, alternately, ROUNDS
#     times (3), and the median of the ratios;
#   - the CPU share while sonnbahn waits at its title page and at its menu
#     bar, where nothing changes.
# Goals: the window's animation costs at most 0.05 times what the bare
# program costs (program and X server together), at 60 +- 1 frames a second
# with a 95th percentile interval of at most 18 ms and every poll shown; at
# --speed max it runs at least 0.95 times as fast as headless; waiting, it
# takes at most 0.3 % of a core. The last lines say whether it does, and
# the load of the machine (uptime) before and after, since others' work
# moves every figure.
# The programs log their presents through WELTBILDER_FRAME_LOG, except while
# they wait: there a line a frame would cost more than the frame.
# Usage: bench/window_pacing.sh [--fullscreen] [--seconds N] [--rounds N] [BIN_DIR]
#   BIN_DIR holds sonnbahn, kehrwelt and bare_present (make bench puts them
#   in build/bench/bin, the default).
set -u

here=$(cd "$(dirname "$0")" && pwd)
fullscreen=
seconds=10
rounds=3
while [ $# -gt 0 ]; do
    case $1 in
        --fullscreen) fullscreen=--fullscreen; shift ;;
        --seconds) seconds=$2; shift 2 ;;
        --rounds) rounds=$2; shift 2 ;;
        -h|--help) sed -n '2,/^set -u/p' "$0" | sed '$d; s/^# \{0,1\}//'; exit 0 ;;
        *) break ;;
    esac
done
bin=$(cd "${1:-$here/../build/bench/bin}" && pwd) || exit 1
for program in sonnbahn kehrwelt bare_present; do
    [ -x "$bin/$program" ] || { echo "window_pacing: $bin/$program is missing (make bench)"; exit 1; }
done
command -v Xvfb >/dev/null 2>&1 || { echo "window_pacing: Xvfb is missing"; exit 1; }

warmup=3
screen_w=1920
screen_h=1080
session_name=window_pacing
# shellcheck source=tests/e2e/xvfb_session.sh
. "$here/../tests/e2e/xvfb_session.sh"
begin_session
# The programs log elsewhere; a failure's message tells what went wrong.
fail_logs() { :; }
start_xvfb "${screen_w}x${screen_h}"

# The nanoseconds a process's threads have run so far, as the scheduler
# counts them: the clock ticks of /proc/PID/stat would be too coarse for a
# window that waits (a tenth of a per cent over ten seconds is ten ticks).
cpu_ns() { cat /proc/"$1"/task/*/schedstat 2>/dev/null | awk '{ns += $1} END {printf "%.0f", ns}'; }
now_ns() { date +%s%N; }
percent() {  # nanoseconds run over nanoseconds passed
    awk -v t="$1" -v ns="$2" 'BEGIN { printf "%.2f", t * 100 / ns }'
}

# Starts a program that logs its presents, waits for its first present and
# `warmup` seconds more, then keeps the log lines and the CPU ticks of the
# next `seconds`; the program is ended with SIGTERM, as closing the window.
# Leaves $work/NAME.lines (the measured presents), cpu and xvfb_cpu (per
# cent of a core) and the log's first line in window.
measure() {
    name=$1
    span=$2
    shift 2
    log="$work/$name.log"
    WELTBILDER_FRAME_LOG="$log" "$@" >"$work/$name.out" 2>&1 &
    program_pid=$!
    for _ in $(seq 100); do
        grep -q '^present' "$log" 2>/dev/null && break
        sleep 0.1
    done
    grep -q '^present' "$log" 2>/dev/null || fail "$name showed nothing: $(cat "$work/$name.out")"
    sleep "$warmup"
    n0=$(wc -l <"$log"); c0=$(cpu_ns "$program_pid"); x0=$(cpu_ns "$xvfb_pid"); t0=$(now_ns)
    sleep "$span"
    n1=$(wc -l <"$log"); c1=$(cpu_ns "$program_pid"); x1=$(cpu_ns "$xvfb_pid"); t1=$(now_ns)
    kill -TERM "$program_pid"
    wait "$program_pid"
    program_pid=
    sed -n "$((n0 + 1)),${n1}p" "$log" | grep '^present' >"$work/$name.lines"
    cpu=$(percent $((c1 - c0)) $((t1 - t0)))
    xvfb_cpu=$(percent $((x1 - x0)) $((t1 - t0)))
    window=$(head -n 1 "$log" | awk '{print $2 "x" $3 " " $4}')
}

# The CPU share of a program that logs nothing, as a user runs it: a log
# line a frame would cost a window at rest more than the rest of its frame.
# It is given three seconds to start and settle.
measure_unlogged() {
    name=$1
    span=$2
    shift 2
    "$@" >"$work/$name.out" 2>&1 &
    program_pid=$!
    sleep 3
    alive "$program_pid" || fail "$name ended: $(cat "$work/$name.out")"
    c0=$(cpu_ns "$program_pid"); t0=$(now_ns)
    sleep "$span"
    c1=$(cpu_ns "$program_pid"); t1=$(now_ns)
    kill -TERM "$program_pid"
    wait "$program_pid"
    program_pid=
    cpu=$(percent $((c1 - c0)) $((t1 - t0)))
}

# Presents a second, median and 95th percentile of the intervals (ms), the
# share of polls followed by a present and the median time from a frame's
# due time to the end of its present (ms), from "present WALL_US UNITS POLLS
# READS LAG_US ROWS SHOW_US" lines.
pacing_figures() {
    awk '{print $2}' "$1" | awk 'NR > 1 {print ($1 - last) / 1000} {last = $1}' | sort -n >"$work/intervals"
    count=$(wc -l <"$work/intervals")
    [ "$count" -gt 0 ] || { echo "no presents"; return; }
    median=$(awk -v n="$count" 'NR == int((n + 1) / 2) {printf "%.1f", $1}' "$work/intervals")
    p95=$(awk -v n="$count" 'NR == int(n * 0.95 + 0.999) {printf "%.1f", $1}' "$work/intervals")
    show=$(awk '$8 != "" {print $8 / 1000}' "$1" | sort -n |
           awk '{v[NR] = $1} END {if (NR > 0) printf "%.1f", v[int((NR + 1) / 2)]; else printf "-"}')
    awk -v seconds="$seconds" -v median="$median" -v p95="$p95" -v show="$show" '
        { presents++; polls += $4; if ($4 > 0) shown++ }
        END {
            share = polls > 0 ? sprintf("%.1f %%", shown * 100 / polls) : "-"
            printf "%8.1f %9s %7s %12s %7s", presents / seconds, median, p95, share, show
        }' "$1"
}

heading() {
    printf '%-30s %-22s %8s %9s %7s %12s %7s %7s %7s %7s\n' "$@"
}
row() {  # label, figures of pacing_figures
    both=$(awk -v a="$cpu" -v b="$xvfb_cpu" 'BEGIN { printf "%.2f", a + b }')
    printf '%-30s %-22s %s %7s %7s %7s\n' "$1" "$window" "$2" "$cpu" "$xvfb_cpu" "$both"
}
# The verdicts, gathered for the end.
verdicts=
verdict() {  # what, measured, whether it holds (awk condition on v)
    ok=$(awk -v v="$2" "BEGIN { print ($3) ? \"yes\" : \"NO\" }")
    verdicts="$verdicts$(printf '  %-58s %10s  %s' "$1" "$2" "$ok")
"
}
# frames/s, p95 and polls shown of the last pacing_figures line.
check_pacing() {  # label, figures
    set -- "$1" $2
    verdict "$1: 60 +- 1 frames a second" "$2" "v >= 59 && v <= 61"
    verdict "$1: 95th percentile interval <= 18 ms" "$4" "v <= 18"
    verdict "$1: every poll shown" "$5" "v >= 99.5"
}

load_before=$(uptime | sed 's/.*load average/load average/')
echo "Virtual display ${screen_w}x${screen_h}, ${fullscreen:-windowed}, ${seconds} s a measurement"
echo
heading "scene" "window presentation" "frames/s" "median ms" "p95 ms" "polls shown" "show ms" "CPU %" "X CPU %" "both %"

# sonnbahn: both pictures with planets and tracks, five days a step, so the
# planets move at every step; the animation goes on after the script.
cat >"$work/animation.script" <<EOF
key Return
menu 2 3
menu 3 3
menu 5 3
type 5
EOF
measure sonnbahn "$seconds" "$bin/sonnbahn" $fullscreen --script "$work/animation.script"
figures=$(pacing_figures "$work/sonnbahn.lines")
row "sonnbahn animation, speed 1" "$figures"
check_pacing "sonnbahn animation" "$figures"
window_cpu=$both
set -- $(echo "$window" | tr x ' ')
bare_w=$1
bare_h=$2

measure renderer "$seconds" env WELTBILDER_PRESENT=renderer "$bin/sonnbahn" $fullscreen --script "$work/animation.script"
row "sonnbahn animation, renderer" "$(pacing_figures "$work/renderer.lines")"
renderer_cpu=$both
measure bare "$seconds" "$bin/bare_present" $fullscreen "$bare_w" "$bare_h"
row "bare SDL2 program" "$(pacing_figures "$work/bare.lines")"
bare_cpu=$both
measure vsync "$seconds" "$bin/bare_present" --vsync $fullscreen "$bare_w" "$bare_h"
row "bare SDL2 program, vsync" "$(pacing_figures "$work/vsync.lines")"
ratio=$(awk -v w="$window_cpu" -v b="$bare_cpu" 'BEGIN { printf "%.3f", (b > 0 ? w / b : 0) }')
awk -v w="$window_cpu" -v r="$renderer_cpu" -v b="$bare_cpu" 'BEGIN {
    if (b > 0) printf "CPU of the window and X against the bare program and X: %.2f times (through a renderer %.2f)\n", w / b, r / b }'
verdict "sonnbahn animation: CPU <= 0.05 x the bare program" "$ratio" "v <= 0.05"

# kehrwelt: FUNKTION Linie, a shot that misses the earth, traced point by
# point with a keyboard read a point; only its first seconds are on screen.
echo
cat >"$work/line.script" <<EOF
key Return
menu 4 3
answer 1
menu 2 3
menu 3 1
answer 1
answer 1
answer 1
click 362 75
answer 1
move 500 75
click 572 75
EOF
warmup_before=$warmup
warmup=0.5
measure kehrwelt 2 "$bin/kehrwelt" $fullscreen --script "$work/line.script"
warmup=$warmup_before
line_cpu=$(awk -v a="$cpu" -v b="$xvfb_cpu" 'BEGIN { printf "%.2f", a + b }')
line_ratio=$(awk -v w="$line_cpu" -v b="$bare_cpu" 'BEGIN { printf "%.3f", (b > 0 ? w / b : 0) }')
# The frames in which the trace changed the screen, each right after the
# one before (later its image moves less than a pixel a frame). Key reads
# between frames pass the host by, so the log sees only the last of each
# frame: the reads are counted by the machine time they took, 1/3000 s each.
awk -v read_units=91 'NR > 1 { reads = int(($3 - last_units) / read_units + 0.5) }
     $5 > 0 && NR > 1 && $2 - last < 25000 { $5 = reads; print $0, $2 - last }
     { last = $2; last_units = $3 }' "$work/kehrwelt.lines" >"$work/trace.lines"
frames=$(wc -l <"$work/trace.lines")
[ "$frames" -gt 1 ] || fail "kehrwelt traced nothing: $(cat "$work/kehrwelt.out")"
awk '{ reads += $5; us += $NF }
     END { printf "kehrwelt Linie, speed 1: %.0f reads a second over %d frames that follow the one before\n", reads / (us / 1e6), NR }' \
    "$work/trace.lines"
echo "  CPU of the program $cpu %, of X $xvfb_cpu %: $line_ratio times the bare program"
verdict "kehrwelt Linie: CPU <= 0.15 x the bare program" "$line_ratio" "v <= 0.15"
awk '{print $5}' "$work/trace.lines" | sort -n | awk 'NR == 1 {lo = $1} {v[NR] = $1} END {
        printf "  reads per present: median %d, fewest %d, most %d\n", v[int((NR + 1) / 2)], lo, $1 }'
awk '{print $6 / 1000}' "$work/trace.lines" | sort -n | awk '{v[NR] = $1} END {
        printf "  machine time behind the wall clock, worst in each frame: median %.1f ms, 95th percentile %.1f ms, worst %.1f ms\n",
               v[int((NR + 1) / 2)], v[int(NR * 0.95 + 0.999)], v[NR] }'

# The median of the numbers given.
median() {
    printf '%s\n' "$@" | sort -n | awk '{v[NR] = $1} END { if (NR) printf "%.2f", NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# --speed max against headless on the same script: the animation for a
# million steps, where the headless run ends; the window is measured for a
# few seconds, and once the script has run out its animation goes on alike.
steps=1000000
cp "$work/animation.script" "$work/fast.script"
echo "steps $steps" >>"$work/fast.script"
# kehrwelt's title page reads the keyboard until a key comes; the script's
# menu line never fits, and after ten minutes of machine time the run ends.
echo "menu 2 3" >"$work/title.script"
echo
fast_ratios=
title_ratios=
for round in $(seq "$rounds"); do
    t0=$(now_ns)
    "$bin/sonnbahn" --headless --script "$work/fast.script" >/dev/null 2>&1 || fail "the headless run failed"
    t1=$(now_ns)
    headless_rate=$(awk -v s="$steps" -v ns=$((t1 - t0)) 'BEGIN { printf "%.0f", s / 60 / (ns / 1e9) }')
    warmup=1
    measure fast 5 "$bin/sonnbahn" $fullscreen --speed max --script "$work/fast.script"
    line=$(awk -v h="$headless_rate" -v cpu="$cpu" 'NR == 1 {u0 = $3; w0 = $2} {u = $3; w = $2; n++}
        END {
            rate = (u - u0) / 273000 / ((w - w0) / 1e6)
            printf "%.2f sonnbahn --speed max: %.0f machine seconds per wall second (%.0f frames/s, CPU %.1f %%); headless %d; %.2f of headless\n",
                   rate / h, rate, (n - 1) / ((w - w0) / 1e6), cpu, h, rate / h
        }' "$work/fast.lines")
    fast_ratios="$fast_ratios ${line%% *}"
    echo "round $round: ${line#* }"

    t0=$(now_ns)
    "$bin/kehrwelt" --headless --script "$work/title.script" >/dev/null 2>&1
    t1=$(now_ns)
    headless_rate=$(awk -v ns=$((t1 - t0)) 'BEGIN { printf "%.0f", 600 / (ns / 1e9) }')
    WELTBILDER_FRAME_LOG="$work/reads.log" "$bin/kehrwelt" $fullscreen --speed max --script "$work/title.script" \
        >/dev/null 2>&1
    line=$(awk -v h="$headless_rate" '$1 == "frame" || $1 == "present" { if (!n++) { u0 = $3; w0 = $2 } u = $3; w = $2 }
        END {
            if (n < 2 || w == w0) { print "- kehrwelt --speed max at its title page: too few frames to tell"; exit }
            rate = (u - u0) / 273000 / ((w - w0) / 1e6)
            printf "%.2f kehrwelt --speed max at its title page: %.0f machine seconds per wall second over %d frames; headless %d; %.2f of headless\n",
                   rate / h, rate, n, h, rate / h
        }' "$work/reads.log")
    [ "${line%% *}" != - ] && title_ratios="$title_ratios ${line%% *}"
    echo "round $round: ${line#* }"
done
# shellcheck disable=SC2086  # the ratios are words
fast_ratio=$(median $fast_ratios)
# shellcheck disable=SC2086
title_ratio=$(median $title_ratios)
echo "sonnbahn --speed max against headless, median of $rounds: $fast_ratio; kehrwelt at its title page: ${title_ratio:--}"
verdict "sonnbahn --speed max: >= 0.95 x headless" "$fast_ratio" "v >= 0.95"
[ -n "$title_ratio" ] && verdict "kehrwelt --speed max at its title page: >= 0.95 x headless" "$title_ratio" "v >= 0.95"

# Waiting where nothing changes: at the title page, and at the menu bar
# once the title page is passed.
echo
measure_unlogged idle "$seconds" "$bin/sonnbahn" $fullscreen
echo "sonnbahn waiting at its title page: CPU $cpu % of a core"
verdict "waiting at the title page: CPU <= 0.3 % of a core" "$cpu" "v <= 0.3"
echo "key Return" >"$work/menubar.script"
measure_unlogged menubar "$seconds" "$bin/sonnbahn" $fullscreen --script "$work/menubar.script"
echo "sonnbahn waiting at its menu bar: CPU $cpu % of a core"
verdict "waiting at the menu bar: CPU <= 0.3 % of a core" "$cpu" "v <= 0.3"
echo
echo "Load before: $load_before; after: $(uptime | sed 's/.*load average/load average/')"
echo "Targets:"
printf '%s' "$verdicts"
