#!/usr/bin/env python3
"""Runs every command block of the README and of the manual pages as a reader
would type it, each block in a fresh folder, and fails when one does not end
with status 0.

README.md: every fenced block is a block of shell commands, except those
marked `text` (a listing of folders, say). Manual pages: every .EX/.EE
example; lines starting with "$ " are commands, the lines below them belong
to them (a here-document).

The commands run as written, with the build's programs first on PATH and as
build/default/bin/, and examples/ beside them. What must not happen in a
test is stood in for, and said on the output:
  make TARGET ...    make -n in the source tree: the target exists and its
                     recipe can be made (nothing is built or installed);
  sudo ...           not run: it changes the system;
  a window           (one of the programs without --headless, --help or
                     --version) runs on a virtual X display and must still be
                     running after a few seconds, when it is ended; without
                     Xvfb it is not run;
  python3 -m http.server   must still be serving after a second.

Usage: documented_commands.py BIN_DIR SOURCE_DIR MAN_DIR...
  MAN_DIR: folders with the built pages (*.1), English and German.
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

PROGRAMS = ("kehrwelt", "sonnbahn", "escp2png")
WINDOW_SECONDS = 3


def readme_blocks(path):
    """(where, text) of each fenced block of a Markdown file but `text` ones."""
    blocks = []
    lines = open(path, encoding="utf-8").read().split("\n")
    i = 0
    while i < len(lines):
        m = re.match(r"^```(\S*)\s*$", lines[i])
        if not m:
            i += 1
            continue
        start = i + 1
        j = start
        while j < len(lines) and not lines[j].startswith("```"):
            j += 1
        if m.group(1) != "text":
            blocks.append((f"{os.path.basename(path)}:{start}", "\n".join(lines[start:j]) + "\n"))
        i = j + 1
    return blocks


def unroff(line):
    """A line of an example as the reader sees it on the page."""
    line = line.replace("\\-", "-").replace("\\e", "\\").replace("\\~", " ")
    line = re.sub(r"\\f[BIRP]", "", line)
    line = line.replace("\\(lq", "\u201c").replace("\\(rq", "\u201d")
    return line


def man_blocks(path):
    """(where, text) of each .EX/.EE example of a manual page."""
    blocks = []
    lines = open(path, encoding="utf-8").read().split("\n")
    inside = False
    for number, raw in enumerate(lines, 1):
        if raw.startswith(".EX"):
            inside, start, text = True, number, []
        elif raw.startswith(".EE"):
            inside = False
            if text:
                blocks.append((f"{path}:{start}", "\n".join(text) + "\n"))
        elif inside and not raw.startswith("."):
            line = unroff(raw)
            text.append(line[2:] if line.startswith("$ ") else line)
    return blocks


# Stand-ins for what a test must not do, defined before each block runs.
PRELUDE = r"""
make() { echo "documented: make -n $*"; command make -n -C "$SOURCE_DIR" "$@" >/dev/null; }
sudo() { echo "documented: not run: sudo $*"; }
python3() {
    if [ "$1" = -m ] && [ "$2" = http.server ]; then
        timeout 1 python3 "$@" >/dev/null 2>&1
        [ $? = 124 ] || { echo "documented: the server did not stay up"; return 1; }
        return 0
    fi
    command python3 "$@"
}
set -e
"""

# What stands in for each program on PATH and in build/default/bin: a
# window command runs on the virtual display for a while.
WRAPPER = r"""#!/bin/sh
window=yes
for a in "$@"; do
    case $a in --headless|--help|--version) window= ;; esac
done
[ "$(basename "$0")" = escp2png ] && window=
[ -z "$window" ] && exec "$REAL_BIN/$(basename "$0")" "$@"
if [ -z "${DISPLAY:-}" ]; then
    echo "documented: no virtual display; not run: $(basename "$0") $*"
    exit 0
fi
# A display busy with the other tests' windows may refuse a connection: the
# program then ends at once with status 5 and is started again.
for try in 1 2 3; do
    timeout WINDOW_SECONDS "$REAL_BIN/$(basename "$0")" "$@"
    status=$?
    [ $status = 124 ] && exit 0
    [ $status = 5 ] || break
    sleep 1
done
echo "documented: the window ended with status $status before WINDOW_SECONDS s"
exit 1
""".replace("WINDOW_SECONDS", str(WINDOW_SECONDS))


def start_xvfb():
    if shutil.which("Xvfb") is None:
        return None, None
    # A display number of its own, far above the ones the other tests' Xvfb
    # pick for themselves (-displayfd takes the lowest free one): two servers
    # that race for one number can both start, and the one that ends first
    # takes the socket of the other with it.
    first = 200 + os.getpid() % 500
    for number in range(first, first + 20):
        if os.path.exists(f"/tmp/.X{number}-lock") or os.path.exists(f"/tmp/.X11-unix/X{number}"):
            continue
        xvfb = subprocess.Popen(["Xvfb", f":{number}", "-screen", "0", "1024x768x24", "-nolisten", "tcp"],
                                stderr=subprocess.DEVNULL)
        # The display is there once its socket is; a server that ends at
        # once found the number taken.
        for _ in range(50):
            if xvfb.poll() is not None or os.path.exists(f"/tmp/.X11-unix/X{number}"):
                break
            time.sleep(0.1)
        if xvfb.poll() is None and os.path.exists(f"/tmp/.X11-unix/X{number}"):
            return xvfb, f":{number}"
        xvfb.kill()
        xvfb.wait()
    return None, None


def main():
    bin_dir = os.path.abspath(sys.argv[1])
    source_dir = os.path.abspath(sys.argv[2])
    blocks = readme_blocks(os.path.join(source_dir, "README.md"))
    for man_dir in sys.argv[3:]:
        for name in sorted(os.listdir(man_dir)):
            if name.endswith(".1"):
                blocks += man_blocks(os.path.join(man_dir, name))
    if not blocks:
        print("documented: no block found")
        return 1

    work = tempfile.mkdtemp()
    xvfb, display = start_xvfb()
    failed = 0
    try:
        wrappers = os.path.join(work, "bin")
        os.mkdir(wrappers)
        for program in PROGRAMS:
            with open(os.path.join(wrappers, program), "w") as f:
                f.write(WRAPPER)
            os.chmod(os.path.join(wrappers, program), 0o755)
        env = dict(os.environ, REAL_BIN=bin_dir, SOURCE_DIR=source_dir, PATH=wrappers + ":" + os.environ["PATH"])
        env.pop("DISPLAY", None)
        env.pop("WAYLAND_DISPLAY", None)
        if display:
            env["DISPLAY"] = display
        for number, (where, text) in enumerate(blocks):
            folder = os.path.join(work, f"block{number}")
            home = os.path.join(folder, "home")
            os.makedirs(os.path.join(folder, "build", "default"))
            os.makedirs(home)
            os.symlink(wrappers, os.path.join(folder, "build", "default", "bin"))
            os.symlink(os.path.join(source_dir, "examples"), os.path.join(folder, "examples"))
            run = subprocess.run(["sh", "-c", PRELUDE + text], cwd=folder, env=dict(env, HOME=home),
                                 capture_output=True, text=True, timeout=120)
            if run.returncode != 0:
                failed = 1
                print(f"documented: the block at {where} ended with status {run.returncode}:")
                print("  " + text.rstrip().replace("\n", "\n  "))
                for line in (run.stdout + run.stderr).rstrip().split("\n"):
                    print("  | " + line)
            else:
                print(f"documented: {where} ran")
    finally:
        if xvfb:
            xvfb.kill()
            xvfb.wait()
        shutil.rmtree(work, ignore_errors=True)
    return failed


if __name__ == "__main__":
    sys.exit(main())
