#!/bin/sh
# Plays every example script headless in a scratch folder and compares what
# it writes with the picture committed beside it, so the README never shows a
# scene the programs no longer draw. A script's `snapshot NAME.png` is compared
# with examples/NAME.png; a script that makes a hardcopy instead
# (PROGRAM-hardcopy-1.png) is compared with examples/SCRIPT-papier.png.
#
# Usage: examples.sh BIN_DIR EXAMPLES_DIR
set -u
bin=$(cd "$1" && pwd)
examples=$(cd "$2" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0
checked=0
for script in "$examples"/*.script; do
    name=$(basename "$script" .script)
    program=${name%%-*}
    run="$work/$name"
    mkdir "$run"
    # The adapter and the language come from the usage line in the
    # script's head; a script
    # without a snapshot line of its own is shot with --snapshot at its end.
    adapter=$(sed -n 's/^#.*--adapter \([a-z]*\).*/\1/p' "$script" | head -n 1)
    language=$(sed -n 's/^#.*--language \([a-z]*\).*/\1/p' "$script" | head -n 1)
    set -- --headless --script "$script"
    [ -n "$adapter" ] && set -- "$@" --adapter "$adapter"
    [ -n "$language" ] && set -- "$@" --language "$language"
    grep -q '^snapshot ' "$script" || grep -q 'hardcopy' "$script" || set -- "$@" --snapshot "$name.png"
    (cd "$run" && "$bin/$program" "$@" 2>"$run/stderr")
    status=$?
    if [ "$status" != 0 ]; then
        echo "examples: $name ended with status $status:"; cat "$run/stderr"
        failed=1
        continue
    fi
    for made in "$run"/*.png; do
        [ -e "$made" ] || continue
        case $(basename "$made") in
            "$program"-hardcopy-1.png) expected="$examples/$name-papier.png" ;;
            *) expected="$examples/$(basename "$made")" ;;
        esac
        [ -e "$expected" ] || continue
        checked=$((checked + 1))
        if ! cmp -s "$made" "$expected"; then
            echo "examples: $name writes $(basename "$made"), which differs from $expected"
            failed=1
        fi
    done
done
[ "$checked" -gt 0 ] || { echo "examples: no picture compared"; exit 1; }
exit $failed
