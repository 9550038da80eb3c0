#!/bin/sh
# Records what the two programs do, headless, over a fixed set of runs: every
# screen and start-up answer, every menu entry, every demonstration, the
# hardcopy to a printer file and to a picture of the paper, sonnbahn after
# ten thousand steps. Each run keeps its snapshots, its printer bytes, its
# messages and its exit status in a folder of its own under OUT_DIR, so two
# recordings of different builds compare with compare.sh.
#
# Usage: record.sh BIN_DIR OUT_DIR
# The scenes are written here in the script language; the tool needs nothing
# of the tree it measures but the two programs in BIN_DIR.
set -u
# A printout's PDF carries the date it was made; one fixed date makes two
# recordings of the same build the same bytes.
SOURCE_DATE_EPOCH=0
export SOURCE_DATE_EPOCH
[ $# -eq 2 ] || { echo "usage: record.sh BIN_DIR OUT_DIR" >&2; exit 2; }
bin=$(cd "$1" && pwd) || exit 2
mkdir -p "$2" || exit 2
out=$(cd "$2" && pwd)
runs=0

# record NAME PROGRAM OPTIONS: the script comes on stdin.
record() {
    dir="$out/$1"
    rm -rf "$dir"
    mkdir -p "$dir"
    cat > "$dir/run.script"
    # shellcheck disable=SC2086  # the options are words
    (cd "$dir" && "$bin/$2" --headless $3 --printer printer.bin --script run.script --snapshot end.png \
        > stdout 2> stderr)
    echo $? > "$dir/status"
    runs=$((runs + 1))
}

# Screens: name, adapter, the answers before the title page, and where the
# pictures lie (left window x, right window x, top, earth centre and radius
# in window pixels), as in kehrwelt's layout.
#            name        adapter     answers              hx  nx   top cx  cy  r
screens='vga          vga         -                    10  322  35 152 208 144
ega-ega      ega         answer_1             10  322  29 152 152 105
ega-vga      ega         answer_2             10  322  35 152 208 144
ega-cga640   ega         answer_3,answer_1    10  322  18 152  87  60
ega-cga320   ega         answer_3,answer_2     5  161  18  76  87  60
cga640       cga         answer_1             10  322  18 152  87  60
cga320       cga         answer_2              5  161  18  76  87  60
hercules     hercules    -                    11  362  22 171 151 104
none         none        -                     5  161  18  76  87  60'

answers() { [ "$1" = - ] || echo "$1" | tr ',' '\n' | tr '_' ' '; }
# A point of a picture: window (h or n), x and y in window pixels.
at() {
    if [ "$1" = h ]; then x=$(($2 + hx)); else x=$(($2 + nx)); fi
    echo "$x $(($3 + top))"
}
click() { echo "click $(at "$@")"; }

# kehrwelt's scenes on one screen; $1 is the colour mode answer (1 Color, 2 Mono).
# The two-colour screens have no colour mode to choose.
kehrwelt_start() {
    answers "$ans"; echo "key Return"
    case $name in *cga640 | hercules) ;; *) echo "menu 4 3"; echo "answer $1" ;; esac
}
kehrwelt_scenes() {
    ok="answer 1"
    for mode in 1 2; do
        { kehrwelt_start $mode; echo "snapshot title.png"
          for v in 1 2 3; do echo "menu 2 $v"; echo "snapshot system-$v.png"; done
          echo "menu 4 1"; echo "snapshot cleared.png"
          echo "menu 1 3"; echo "snapshot info.png"; echo "key Return"
          echo "menu 1 4"; echo "snapshot author.png"; echo "answer 1"
          echo "menu 1 1"; } | record "kehrwelt-$name-$mode-menus" kehrwelt "--adapter $adapter"
        for v in 1 2 3; do
            if [ $v = 2 ]; then w=n; else w=h; fi
            above_n=$(click n $cx $((cy - r - 5))); above_h=$(click h $cx $((cy - r + 20)))
            { kehrwelt_start $mode; echo "menu 2 $v"
              echo "menu 3 1"; echo "$ok"; echo "$ok"; echo "$ok"
              click n $((cx - 100)) $((cy - r - 20)); echo "$ok"; click n $((cx + 100)) $((cy - r - 20)); echo "$ok"
              echo "snapshot line-1.png"
              echo "menu 3 1"; echo "answer 2"; echo "$ok"; echo "$ok"
              click h $((cx + 30)) $((cy - 30)); echo "$ok"; click h $((cx - 30)) $((cy + 30)); echo "$ok"
              echo "snapshot line-2.png"
              echo "menu 3 2"; echo "$ok"; echo "$ok"; echo "$ok"; echo "$above_n"; echo "$ok"
              echo "snapshot bundle.png"; echo "menu 1 1"
            } | record "kehrwelt-$name-$mode-view$v-line" kehrwelt "--adapter $adapter"
            for e in 3 4; do
                { kehrwelt_start $mode; echo "menu 2 $v"; echo "menu 3 $e"; echo "$ok"; echo "$ok"; echo "$ok"
                  echo "$above_n"; echo "$ok"; echo "snapshot demo.png"
                  echo "menu 3 $e"; echo "answer 2"; echo "$ok"; echo "$ok"; echo "$above_h"; echo "$ok"
                  echo "menu 1 1"
                } | record "kehrwelt-$name-$mode-view$v-demo$e" kehrwelt "--adapter $adapter"
            done
            { kehrwelt_start $mode; echo "menu 2 $v"; echo "menu 3 5"; echo "$ok"
              [ $v = 3 ] && { echo "$ok"; click h 20 100; }
              # The observer and the sail stand above the ground of their picture.
              if [ $w = h ]; then
                  obs="$((cx - 10)) $((cy - 10))"; sail="$((cx + 10)) $((cy - 10))"
              else
                  obs="$((cx - r * 64 / 100)) $((cy - r * 96 / 100))"; sail="$((cx + r * 61 / 100)) $((cy - r * 96 / 100))"
              fi
              # shellcheck disable=SC2086
              echo "$ok"; click $w $obs; echo "$ok"; click $w $sail
              echo "$ok"; echo "$ok"; echo "snapshot horizon-1.png"
              if [ $w = h ]; then sail="$((cx + 20)) $((cy - 10))"; else sail="$((cx + r * 40 / 100)) $((cy - r * 96 / 100))"; fi
              # shellcheck disable=SC2086
              echo "$ok"; echo "$ok"; click $w $sail; echo "$ok"; echo "$ok"
              echo "snapshot horizon-2.png"; echo "answer 2"; echo "snapshot horizon-3.png"; echo "menu 1 1"
            } | record "kehrwelt-$name-$mode-view$v-demo5" kehrwelt "--adapter $adapter"
            for gravity in 1 2; do
                { kehrwelt_start $mode; echo "menu 2 $v"; echo "menu 3 6"; echo "$ok"
                  [ $v = 3 ] && { echo "$ok"; click n 20 100; w=n; }
                  if [ $w = h ]; then y=$((cy - r * 3 / 4)); else y=$((cy - r - 20)); fi
                  echo "$ok"; click $w $cx $y; echo "$ok"; echo "answer $gravity"
                  echo "wait 100"; echo "key Space"; echo "key Space"; echo "$ok"
                  echo "snapshot satellite.png"; echo "menu 1 1"
                } | record "kehrwelt-$name-$mode-view$v-demo6-$gravity" kehrwelt "--adapter $adapter"
            done
            { kehrwelt_start $mode; echo "menu 2 $v"; echo "menu 3 7"; echo "$ok"; echo "$ok"; echo "$ok"
              click n $((cx - 10)) $((cy - 10)); echo "$ok"; echo "move $(at n $cx 5)"
              click n $((cx + 20)) $((cy + 30)); echo "$ok"; echo "snapshot train.png"; echo "menu 1 1"
            } | record "kehrwelt-$name-$mode-view$v-demo7" kehrwelt "--adapter $adapter"
        done
    done
    # The demonstrations straight after the title page, before any SYSTEM
    # choice, and the crosshair cursor.
    for e in 1 2 3 4 5 6 7; do
        { answers "$ans"; echo "key Return"; echo "menu 3 $e"; echo "answer 1"; echo "answer 1"
          echo "snapshot first.png"; } | record "kehrwelt-$name-first-demo$e" kehrwelt "--adapter $adapter"
    done
    { answers "$ans"; echo "key Return"; echo "menu 2 3"; echo "menu 4 4"; echo "move $(at n 40 40)"
      echo "click $(at h 40 40)"; echo "key Escape"; echo "snapshot mouse.png"; echo "menu 1 1"
    } | record "kehrwelt-$name-mouse" kehrwelt "--adapter $adapter"
}

# The hardcopy: both printers, every density, inverted or not.
hardcopy_scenes() {
    program=$1
    for pins in 1 2; do
        if [ $pins = 1 ]; then modes="2 3 4 5 6 7"; else modes="2 3 4 5 6 7 8 9 10 11 12"; fi
        for mode in $modes; do
            for invert in 1 2; do
                { answers "$ans"; echo "key Return"; echo "menu 2 3"
                  [ "$program" = sonnbahn ] && { echo "menu 3 3"; echo "steps 30"; }
                  [ "$program" = kehrwelt ] && { echo "menu 3 2"; echo "answer 1"; echo "answer 1"; echo "answer 1"
                                                 click n $cx $((cy - r - 5)); echo "answer 1"; }
                  echo "menu $2 2"; echo "answer $pins"; echo "answer $mode"; echo "answer $invert"
                  echo "click $(at h 5 5)"; echo "click $(at n 100 150)"
                  echo "snapshot after.png"
                } | record "$program-$name-hardcopy-$pins-$mode-$invert" $program "--adapter $adapter"
            done
        done
    done
    { answers "$ans"; echo "key Return"; echo "menu $2 2"; echo "answer 1"; echo "answer 1"
      echo "snapshot cancelled.png"; } | record "$program-$name-hardcopy-cancel" $program "--adapter $adapter"
}

sonnbahn_scenes() {
    { answers "$ans"; echo "snapshot title.png"; echo "key Return"; echo "snapshot start.png"
      for v in 1 2 3; do
          echo "menu 2 $v"; echo "steps 20"; echo "snapshot system-$v.png"
          for d in 1 2 3 4 4; do echo "menu 3 $d"; echo "steps 15"; echo "snapshot system-$v-display-$d.png"; done
      done
      for p in 2 3 4 5 1 2 5; do echo "menu 4 $p"; echo "steps 15"; echo "snapshot planets-$p.png"; done
      echo "menu 5 1"; echo "steps 5"; echo "snapshot cleared.png"
      echo "menu 5 3"; echo "type 7"; echo "steps 30"; echo "snapshot step-7.png"
            echo "menu 5 3"; echo "type x"; echo "type 1"; echo "steps 5"
      echo "menu 1 3"; echo "snapshot info.png"; echo "key Return"
      echo "menu 1 4"; echo "snapshot author.png"; echo "answer 1"
      echo "menu 1 1"; } | record "sonnbahn-$name-menus" sonnbahn "--adapter $adapter"
    { answers "$ans"; echo "key Return"; echo "menu 2 3"; echo "menu 3 3"; echo "steps 10000"
      echo "snapshot steps-10000.png"; echo "menu 1 1"; } | record "sonnbahn-$name-steps" sonnbahn "--adapter $adapter"
}

echo "$screens" | while read -r name adapter ans hx nx top cx cy r; do
    kehrwelt_scenes
    sonnbahn_scenes
    hardcopy_scenes kehrwelt 4
    hardcopy_scenes sonnbahn 5
    echo "$name: done" >&2
done

# Without --printer the paper goes into a picture beside the run.
dir="$out/kehrwelt-vga-hardcopy-picture"; rm -rf "$dir"; mkdir -p "$dir"
printf 'key Return\nmenu 2 3\nmenu 4 2\nanswer 2\nanswer 11\nanswer 2\nclick 0 19\nclick 639 479\nanswer 1\n' > "$dir/run.script"
(cd "$dir" && "$bin/kehrwelt" --headless --script run.script > stdout 2> stderr); echo $? > "$dir/status"

# The command line's own answers.
for args in "--help" "--version" "--adapter bogus" "--speed 0" "--script missing.script"; do
    for program in kehrwelt sonnbahn; do
        dir="$out/$program-args-$(echo "$args" | tr -c 'a-z0-9\n' '_')"; rm -rf "$dir"; mkdir -p "$dir"
        # shellcheck disable=SC2086
        (cd "$dir" && "$bin/$program" --headless $args > stdout 2> stderr); echo $? > "$dir/status"
    done
done
# Messages that name a file of the run name it below OUT, so recordings in
# different folders compare.
find "$out" -name stderr -exec sed -i "s|$out/|OUT/|g" {} +
echo "recorded $(find "$out" -mindepth 1 -maxdepth 1 -type d | wc -l) runs, $(find "$out" -type f | wc -l) files, $(du -sh "$out" | cut -f1)"
