#!/bin/sh
# Measures the web pages' CPU cost in Chromium (web_cpu.js), with the browser
# test's npm packages; make web builds the pages first.
# With --before, the pages of another build (its build/web) are measured in
# the same rounds, beside these.
# Usage: bench/web_cpu.sh [--before SITE_DIR] [SECONDS] [ROUNDS]
#        bench/web_cpu.sh trace [--before SITE_DIR] [SECONDS]
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
exec sh "$root/tests/web/run.sh" "$root/build/web" "$root/build/default/tests/web" "$here/web_cpu.js" "$@"
