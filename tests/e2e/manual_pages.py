#!/usr/bin/env python3
"""The English and the German manual page of each program are one page in two
languages: the same sections in the same order, the same items (options,
keys, script commands, exit statuses, variables) in each section, and the
same options, keys, paths and file names anywhere in the text. A page that
falls behind the other fails here.

Usage: manual_pages.py MAN_DIR GERMAN_MAN_DIR PROGRAM...
"""
import os
import re
import sys

# English heading       German heading
SECTIONS = {
    "NAME": "NAME",
    "SYNOPSIS": "ÜBERSICHT",
    "DESCRIPTION": "BESCHREIBUNG",
    "OPTIONS": "OPTIONEN",
    "THE WINDOW": "DAS FENSTER",
    "WITHOUT A MOUSE": "OHNE MAUS",
    "WHERE PICTURES GO": "WO DIE BILDER HINGEHEN",
    "SCRIPTS": "SKRIPTE",
    "RECORDED SCENES": "AUFGENOMMENE SZENEN",
    "EXIT STATUS": "RÜCKGABEWERT",
    "ENVIRONMENT": "UMGEBUNG",
    "FILES": "DATEIEN",
    "EXAMPLES": "BEISPIELE",
    "SEE ALSO": "SIEHE AUCH",
}

# What the text names that no translation changes: options, keys, variables,
# paths and the names of files the program writes.
NAMED = re.compile(r"--[a-z]+|\bF\d{1,2}\b|\bPause\b|\bEnd\b|\bLC_[A-Z]+\b|\bLANG\b|~/[A-Za-z]+"
                   r"|\bxdg-user-dir PICTURES\b|\bWeltbilder\b(?=\s*$)|[a-z]+-(?:szene|hardcopy)-[A-Z0-9.-]+[a-z]+")


def plain(line):
    """A roff line as it reads: no requests, escapes or font changes."""
    line = re.sub(r"^\.[A-Z]{1,2}\b ?", "", line)
    line = line.replace("\\-", "-").replace("\\~", " ")
    line = re.sub(r"\\f[BIRP]|\\\(\w\w|\\&", "", line)
    return line


def read_page(path):
    """[(heading, [tag tokens of each .TP item], {named things})] of a page."""
    sections = []
    lines = open(path, encoding="utf-8").read().split("\n")
    tag_next = False
    for raw in lines:
        if raw.startswith('.\\"'):
            continue
        if raw.startswith(".SH ") or raw.startswith(".SS "):
            sections.append((raw[4:].strip('"'), [], set()))
            continue
        if not sections:
            continue
        _, tags, named = sections[-1]
        if raw.startswith(".TP"):
            tag_next = True
            continue
        text = plain(raw)
        if tag_next:
            tag_next = False
            # The item's own words; a quoted argument is spacing or a
            # placeholder in the page's language.
            tags.append([w for w in re.sub(r'"[^"]*"', " ", text).split() if not w.isupper() or "_" in w])
        for m in NAMED.finditer(text):
            named.add(m.group(0))
    return sections


def compare(program, english_path, german_path):
    faults = []
    english = read_page(english_path)
    german = read_page(german_path)
    headings = [SECTIONS.get(h, "?" + h) for h, _, _ in english]
    if headings != [h for h, _, _ in german]:
        return [f"{program}: the sections differ: {headings} against {[h for h, _, _ in german]}"]
    for (heading, tags_en, named_en), (_, tags_de, named_de) in zip(english, german):
        if tags_en != tags_de:
            faults.append(f"{heading}: the items differ: {tags_en} against {tags_de}")
        if named_en != named_de:
            faults.append(f"{heading}: only in English {sorted(named_en - named_de)}, "
                          f"only in German {sorted(named_de - named_en)}")
    return [f"{program}: {f}" for f in faults]


def main():
    english_dir, german_dir = sys.argv[1], sys.argv[2]
    faults = []
    for program in sys.argv[3:]:
        faults += compare(program, os.path.join(english_dir, program + ".1"), os.path.join(german_dir, program + ".1"))
    for f in faults:
        print("manual_pages: " + f)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
