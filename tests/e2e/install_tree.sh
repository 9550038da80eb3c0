#!/bin/sh
# Installs the build into a scratch folder as the package does (DESTDIR,
# prefix /usr) and checks it as a desktop would see it: every file in its
# place, the menu entries and software-centre entries accepted by their
# validators and finding each other, the manual pages (English and German,
# and escp2png's) rendered without a warning and covering every option, the
# German page found by man -L de, the copyright carrying the fonts' notice,
# and the installed kehrwelt playing an installed example script that
# writes its snapshot.
# Usage: install_tree.sh BUILD_DIR SOURCE_DIR [MORE_PROGRAMS...]
#        (exit 77: skipped, a checker is missing)
set -u
build=$1
source=$2
shift 2
more_programs="$*"
programs="kehrwelt sonnbahn"
skip=77

for tool in cmake desktop-file-validate appstreamcli groff man gzip od; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "install_tree: $tool is missing; skipped"
        exit $skip
    fi
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root
usr=$root/usr
failures=0
fail() {
    echo "install_tree: $*"
    failures=$((failures + 1))
}

if ! DESTDIR=$root cmake --install "$build" --prefix /usr >"$work/install.log" 2>&1; then
    sed 's/^/  cmake: /' "$work/install.log"
    echo "install_tree: cmake --install failed"
    exit 1
fi

# The eight bytes every PNG starts with, then the width and height from its
# header chunk, as od prints them.
png_signature="137 80 78 71 13 10 26 10"
png_size() {
    od -An -tu1 -j16 -N8 "$1" | awk '{ print $1 * 16777216 + $2 * 65536 + $3 * 256 + $4 "x" $5 * 16777216 + $6 * 65536 + $7 * 256 + $8 }'
}
check_png() {  # FILE WIDTHxHEIGHT
    if [ ! -f "$1" ]; then
        fail "missing ${1#$root}"
        return
    fi
    [ "$(od -An -tu1 -N8 "$1" | xargs)" = "$png_signature" ] || { fail "${1#$root} is no PNG"; return; }
    size=$(png_size "$1")
    [ "$size" = "$2" ] || fail "${1#$root} is $size pixels, $2 expected"
}
check_file() {
    [ -f "$1" ] && [ -s "$1" ] || fail "missing or empty ${1#$root}"
}

# A manual page as man shows it, and groff's own check (through preconv, for
# the German letters); neither may warn. With a program, each option its
# --help lists (in the language LANG asks for) has its own entry under the
# options' heading, not only a place in the synopsis.
check_page() {  # PAGE.gz OPTIONS_HEADING [PROGRAM [LANG]]
    check_file "$1"
    [ -f "$1" ] || return
    gzip -dc "$1" >"$work/page.man"
    LC_ALL=C.UTF-8 groff -k -ww -b -z -man "$work/page.man" >"$work/groff.log" 2>&1
    [ -s "$work/groff.log" ] && fail "groff warns on ${1#$root}: $(cat "$work/groff.log")"
    LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 "$1" >/dev/null 2>"$work/man.log" ||
        fail "man cannot render ${1#$root}: $(cat "$work/man.log")"
    [ -s "$work/man.log" ] && fail "man warns on ${1#$root}: $(cat "$work/man.log")"
    [ $# -ge 3 ] || return
    LC_ALL=C.UTF-8 groff -k -man -Tutf8 -P-cbou "$work/page.man" 2>/dev/null |
        awk -v heading="$2" '$0 == heading { within = 1; next } /^[A-ZÄÖÜ][A-ZÄÖÜ ]*$/ { within = 0 } within' \
        >"$work/options.txt"
    for option in $(LC_ALL= LC_MESSAGES= LANG=${4:-C.UTF-8} "$usr/bin/$3" --help | grep -o -- '--[a-z]*' | sort -u); do
        grep -q -- "^ *$option\( \|,\|\$\)" "$work/options.txt" ||
            fail "${1#$root} has no entry for $option, which --help lists"
    done
}

for p in $programs $more_programs; do
    [ -x "$usr/bin/$p" ] || fail "missing program /usr/bin/$p"
done
# escp2png's own options (--pins) are its page's; its page must be there
# and clean.
for p in $more_programs; do
    check_page "$usr/share/man/man1/$p.1.gz" OPTIONS
done

for p in $programs; do
    desktop=$usr/share/applications/$p.desktop
    metainfo=$usr/share/metainfo/org.example.weltbilder.$p.metainfo.xml
    page=$usr/share/man/man1/$p.1.gz
    check_file "$desktop"
    check_file "$metainfo"
    check_file "$usr/share/icons/hicolor/scalable/apps/$p.svg"
    for size in 48 128 256; do
        check_png "$usr/share/icons/hicolor/${size}x$size/apps/$p.png" "${size}x$size"
    done

    # The menu entry must start the installed program by name and find its icon.
    if [ -f "$desktop" ]; then
        # Its hints count too: an entry in two main categories shows twice
        # in the menu.
        desktop-file-validate "$desktop" >"$work/validate.log" 2>&1 ||
            fail "desktop-file-validate refuses $p.desktop: $(cat "$work/validate.log")"
        [ -s "$work/validate.log" ] && fail "desktop-file-validate on $p.desktop: $(cat "$work/validate.log")"
        # The entry itself, then its action "English" (a right-click on the
        # menu entry), which starts the program in English.
        exec_line=$(sed -n 's/^Exec=//p' "$desktop" | head -n 1)
        [ "$exec_line" = "$p" ] || fail "$p.desktop starts \"$exec_line\", not \"$p\""
        [ -x "$usr/bin/${exec_line%% *}" ] || fail "$p.desktop starts ${exec_line%% *}, which is not installed"
        english=$(sed -n '/^\[Desktop Action english\]/,/^\[/s/^Exec=//p' "$desktop")
        [ "$english" = "$p --language en" ] || fail "$p.desktop's action English starts \"$english\""
        grep -q '^Name\[de\]=Englisch$' "$desktop" || fail "$p.desktop's action English has no German name"
        icon=$(sed -n 's/^Icon=//p' "$desktop")
        [ -f "$usr/share/icons/hicolor/scalable/apps/$icon.svg" ] ||
            fail "$p.desktop names the icon \"$icon\", which is not installed"
    fi
    if [ -f "$metainfo" ]; then
        appstreamcli validate --no-net "$metainfo" >"$work/validate.log" 2>&1 ||
            fail "appstreamcli refuses $p's metainfo: $(cat "$work/validate.log")"
    fi

    check_page "$page" OPTIONS "$p"
    check_page "$usr/share/man/de/man1/$p.1.gz" OPTIONEN "$p" de_DE.UTF-8
    # What a German-speaking user types finds the German page.
    if [ -f "$usr/share/man/de/man1/$p.1.gz" ]; then
        MANPATH=$usr/share/man LC_ALL=C.UTF-8 MANWIDTH=80 man -L de "$p" 2>"$work/man.log" |
            grep -q '^BESCHREIBUNG$' || fail "man -L de $p shows no German page: $(cat "$work/man.log")"
    fi
done

# The tree as a software centre reads it: each metainfo finds the menu
# entry it launches and the entry's icon.
appstreamcli validate-tree --no-net "$root" >"$work/validate.log" 2>&1 ||
    fail "appstreamcli refuses the installed tree: $(cat "$work/validate.log")"

check_file "$usr/share/doc/weltbilder/copyright"
if [ -f "$usr/share/doc/weltbilder/copyright" ]; then
    # Every line of the notice in docs/FONTS.md, word for word.
    sed -n '/^## Notice$/,$p' "$source/docs/FONTS.md" | sed '1d; /^[[:space:]]*$/d' >"$work/notice"
    [ -s "$work/notice" ] || fail "docs/FONTS.md has no notice to look for"
    while IFS= read -r line; do
        grep -qxF -- "$line" "$usr/share/doc/weltbilder/copyright" || fail "the copyright lacks the fonts' line: $line"
    done <"$work/notice"
fi

# The newest changelog entry is the version the programs say they are.
changelog=$usr/share/doc/weltbilder/changelog.gz
check_file "$changelog"
if [ -f "$changelog" ]; then
    logged=$(gzip -dc "$changelog" | sed -n '1s/^weltbilder (\([^)]*\)).*/\1/p')
    running=$("$usr/bin/kehrwelt" --version | awk '{ print $NF }')
    [ "$logged" = "$running" ] || fail "the changelog's newest version is \"$logged\", the programs' \"$running\""
fi

examples=$usr/share/weltbilder/examples
for example in "$source"/examples/*.script "$source"/examples/*.png; do
    [ -e "$example" ] || continue
    check_file "$examples/$(basename "$example")"
done

# A teacher's first run: the installed program plays an installed example
# in a folder of its own and writes the snapshot the script names.
mkdir "$work/lesson"
if (cd "$work/lesson" && "$usr/bin/kehrwelt" --headless --script "$examples/kehrwelt-titel.script") \
    >"$work/run.log" 2>&1; then
    check_png "$work/lesson/kehrwelt-titel.png" 640x480
else
    fail "the installed kehrwelt failed on kehrwelt-titel.script: $(cat "$work/run.log")"
fi

if [ "$failures" -gt 0 ]; then
    echo "install_tree: $failures failed"
    exit 1
fi
echo "install_tree: passed"
