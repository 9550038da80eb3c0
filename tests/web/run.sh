#!/bin/sh
# Runs the web pages in Debian's Chromium: installs the pinned npm packages
# into a work folder of the build first (npm ci, again only when the lock
# file has changed), then runs what is asked for:
#   install              the packages alone (the tests' common set-up)
#   FILE.test.js         one file of the browser tests, in node's test runner
#   SCRIPT ARG...        a node script of the benchmarks with its arguments
#   (nothing)            every *.test.js file here, one after another
# Usage: run.sh SITE_DIR WORK_DIR [install | FILE.test.js | SCRIPT ARG...]
#   (exit 77: skipped, no Chromium or no Emscripten on this machine)
set -u
here=$(cd "$(dirname "$0")" && pwd)
web_dir=$1
work=$2
shift 2
skip=77
name=web
case "${1:-}" in
    *.test.js) name=web_$(basename "$1" .test.js) ;;
    install) name=web_packages ;;
esac

for tool in chromium emcc; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "$name: $tool is missing (tools/install-deps web installs it); skipped"
        exit $skip
    fi
done
for tool in node npm; do
    command -v "$tool" >/dev/null 2>&1 || { echo "$name: $tool is missing"; exit 1; }
done
node_major=$(node -p 'process.versions.node.split(".")[0]')
if [ "$node_major" -lt 20 ]; then
    echo "$name: playwright-core needs Node 20 or later, this is $(node --version)"
    exit 1
fi
if [ ! -f "$web_dir/kehrwelt.html" ] || [ ! -f "$web_dir/sonnbahn.html" ]; then
    echo "$name: no pages in $web_dir; make web builds them (make test does)"
    exit 1
fi

mkdir -p "$work" || exit 1
if ! cmp -s "$here/package-lock.json" "$work/package-lock.json" ||
   [ ! -d "$work/node_modules/playwright-core" ]; then
    cp "$here/package.json" "$here/package-lock.json" "$work/" || exit 1
    # Playwright's install scripts would download a browser; the Debian one is used.
    (cd "$work" && npm ci --ignore-scripts --no-audit --no-fund) || {
        echo "$name: npm ci failed"
        rm -f "$work/package-lock.json"
        exit 1
    }
fi

export NODE_PATH="$work/node_modules" WELTBILDER_WEB_DIR="$web_dir"
case "${1:-}" in
    install) exit 0 ;;
    *.test.js) exec node --test --test-concurrency=1 "$1" ;;
    '') exec node --test --test-concurrency=1 "$here"/*.test.js ;;
esac
exec node "$@"
