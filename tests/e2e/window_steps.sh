# The steps of the scripts that work a program's window on a virtual X
# display with xdotool, each waited for until what shows it was taken:
# the scene the window records, its frame log, its picture. Sourced after
# xvfb_session.sh (and start_xvfb), never run.

window=
width=0
height=0
frames=
scene_folder=

# The tools the steps use, the session's work folder and a virtual display
# of WIDTHxHEIGHT; 1280x1024 has room for a window that shows the 640 x 480
# screen at twice its size, with a title bar.
begin_window_session() {
    require_tools Xvfb xdotool python3 import convert
    begin_session
    start_xvfb "$1"
}
# Each program runs in a folder of its own, which its messages go to.
fail_logs() {
    for log in "$work"/*/program.log; do
        [ -f "$log" ] && sed "s|^|  $(basename "$(dirname "$log")"): |" "$log"
    done
}

# Starts BIN_DIR's PROGRAM with the options given in the folder FOLDER of
# $work, its frames logged, and waits for its window and its first picture.
# Usage: start_window FOLDER PROGRAM [OPTION...]
start_window() {
    mkdir "$work/$1"
    cd "$work/$1" || fail "no folder $1"
    frames="$work/$1/frames.log"
    scene_folder="$work/$1"
    shift
    WELTBILDER_FRAME_LOG="$frames" "$bin/$@" >program.log 2>&1 &
    program_pid=$!
    window=
    for _ in $(seq 100); do
        window=$(xdotool search --onlyvisible --name "^$1" 2>/dev/null | head -n 1)
        [ -n "$window" ] && break
        sleep 0.1
    done
    [ -n "$window" ] || fail "$1 showed no window"
    eval "$(xdotool getwindowgeometry --shell "$window")"
    width=$WIDTH
    height=$HEIGHT
    await "$1 showed its first picture" presents_since 0 1
}

# Waits up to fifteen seconds until the command given succeeds.
await() {
    what=$1
    shift
    for _ in $(seq 300); do
        "$@" && return 0
        alive "$program_pid" || fail "the program ended while waiting until $what"
        sleep 0.05
    done
    fail "timed out waiting until $what"
}

# The lines of the scene being recorded that match PATTERN: the recorder
# writes them as they come to a temporary file of its own in $scene_folder.
scene_lines() {
    n=$(cat "$scene_folder"/.weltbilder-*.part 2>/dev/null | grep -c "$1")
    echo "${n:-0}"
}
recording() { ls "$scene_folder"/.weltbilder-*.part >/dev/null 2>&1; }
# Whether more than N lines match PATTERN now.
more_lines() { [ "$(scene_lines "$1")" -gt "$2" ]; }
# The frames presented (that showed something new) after line L of the
# frame log; true when there are at least N.
presents_since() {
    [ "$(tail -n "+$(($1 + 1))" "$frames" 2>/dev/null | grep -c '^present')" -ge "$2" ]
}
frame_lines() { wc -l <"$frames"; }

# The keys, each waited for until the program has taken it, as its line in
# the scene shows: a key the program has not read yet would otherwise be
# overtaken by the next input of the other kind.
keys() {
    for k in "$@"; do
        taken=$(scene_lines '^key ')
        xdotool key "$k"
        await "the key $k was taken" more_lines '^key ' "$taken"
    done
}
# F12, the window's own key: the scene writes its picture again.
snapshot_key() {
    taken=$(scene_lines '^snapshot ')
    xdotool key F12
    await "F12's snapshot was taken" more_lines '^snapshot ' "$taken"
}

# The window pixel that shows screen pixel (X, Y) of a 640 x 480 screen in
# the 4:3 picture centred in the window.
to_window() {
    awk -v x="$1" -v y="$2" -v w="$width" -v h="$height" 'BEGIN {
        s = w / 640; if (h / 480 < s) s = h / 480
        printf "%d %d", (w - 640 * s) / 2 + (x + 0.5) * s, (h - 480 * s) / 2 + (y + 0.5) * s }'
}
# The window's colour at screen pixel (X, Y), as #RRGGBB.
colour_at() {
    # shellcheck disable=SC2046
    set -- $(to_window "$1" "$2")
    import -window "$window" -crop "1x1+$1+$2" "$work/pixel.png" 2>/dev/null &&
        convert "$work/pixel.png" -format '#%[hex:p{0,0}]' info:- 2>/dev/null | cut -c1-7
}
# kehrwelt's "Rechnung beendet!" shows: the alert's double border at x 223
# and 225, white between, as wide as its words.
calculation_ended() {
    [ "$(colour_at 223 240)" = "#000000" ] && [ "$(colour_at 224 240)" = "#FFFFFF" ] &&
        [ "$(colour_at 225 240)" = "#000000" ] && [ "$(colour_at 416 240)" = "#000000" ]
}
