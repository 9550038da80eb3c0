#!/bin/sh
# Measures the web pages' CPU cost in Chromium (web_cpu.js), with the browser
# test's npm packages; make web builds the pages first.
# Usage: bench/web_cpu.sh [SECONDS] [ROUNDS]
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
exec sh "$root/tests/web/run.sh" "$root/build/web" "$root/build/default/tests/web" "$here/web_cpu.js" "$@"
