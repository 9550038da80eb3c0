#!/bin/sh
# Compares two recordings of record.sh byte for byte: every snapshot, printer
# file, message and exit status. Names what differs; exit status 1 if anything
# does, 0 if the two are the same.
#
# Usage: compare.sh BASELINE_DIR CANDIDATE_DIR
set -u
[ $# -eq 2 ] || { echo "usage: compare.sh BASELINE_DIR CANDIDATE_DIR" >&2; exit 2; }
if diff -r -q "$1" "$2"; then
    echo "same: $(find "$1" -type f | wc -l) files in $(find "$1" -mindepth 1 -maxdepth 1 -type d | wc -l) runs"
    exit 0
fi
exit 1
