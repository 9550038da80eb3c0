"""The run's animation as another decoder sees it (Pillow): it loops, its
last frame is the run's final snapshot pixel for pixel, its delays add up to
the run's machine time, and at a few moments of the run the frame on view is
the snapshot a run ended there takes.

Usage: animation_gif.py BIN_DIR   (skipped, status 77, without Pillow)
"""
import os
import subprocess
import sys
import tempfile

try:
    from PIL import Image, ImageSequence
except ImportError:
    print("animation_gif: skipped, Pillow is missing (python3-pil)")
    sys.exit(77)

UNITS_PER_SECOND = 273000
UNITS_PER_TICK = 15000

# kehrwelt's two shots, with rests where the screen stands still: after
# "Beide", after the first shot and after the second. Each rest is a place
# where a shorter run ends and takes its snapshot. The clicks are a press and
# a release each, so the recorded scene's waits hold all of the run's time
# (a click line holds the time until its release itself).
LINIE = [
    "key Return", "menu 4 3", "answer 1", "menu 2 3",
    "wait 36",  # rest 1
    "menu 3 1", "answer 1", "answer 1", "answer 1",
    "press 362 75", "release 362 75", "answer 1", "move 500 75", "press 572 75", "release 572 75",
    "answer 1", "wait 36",  # rest 2
    "menu 3 1", "answer 2", "answer 1", "answer 1",
    "press 602 95", "release 602 95", "answer 1", "move 580 100", "press 562 105", "release 562 105",
    "answer 1", "wait 36",  # rest 3
]
RESTS = [i + 1 for i, line in enumerate(LINIE) if line == "wait 36"]


def fail(message):
    print("animation_gif: " + message)
    sys.exit(1)


def run(bin_dir, work, name, program, lines, extra=()):
    """Plays the lines headless; gives the paths of its GIF, snapshot and scene."""
    script = os.path.join(work, name + ".script")
    with open(script, "w") as f:
        f.write("\n".join(lines) + "\n")
    paths = {k: os.path.join(work, name + "." + k) for k in ("gif", "png", "scene")}
    command = [os.path.join(bin_dir, program), "--headless", "--script", script, "--animation", paths["gif"],
               "--snapshot", paths["png"], "--record", paths["scene"], *extra]
    done = subprocess.run(command, cwd=work, capture_output=True, text=True)
    if done.returncode != 0:
        fail("%s ended with status %d: %s" % (name, done.returncode, done.stderr))
    return paths


def machine_units(scene):
    """The run's machine time: the waits of its recorded scene."""
    units = 0
    for line in open(scene):
        words = line.split()
        if words and words[0] == "wait":
            units += int(words[1]) * UNITS_PER_TICK + (int(words[2]) if len(words) > 2 else 0)
    return units


def frames(gif):
    """Each frame as RGB with its delay in hundredths, and the loop count."""
    image = Image.open(gif)
    loop = image.info.get("loop")
    shown = [(f.convert("RGB").tobytes(), f.info["duration"] // 10) for f in ImageSequence.Iterator(image)]
    return shown, loop, image.size


def at_time(shown, cs):
    start = 0
    for picture, delay in shown:
        if start <= cs < start + delay:
            return picture
        start += delay
    return shown[-1][0]


def snapshot_rgb(png):
    return Image.open(png).convert("RGB").tobytes()


def check_whole_run(name, paths):
    shown, loop, size = frames(paths["gif"])
    if loop != 0:
        fail("%s: the GIF does not loop for ever (loop %r)" % (name, loop))
    if shown[-1][0] != snapshot_rgb(paths["png"]):
        fail("%s: the last frame is not the final snapshot" % name)
    if Image.open(paths["png"]).size != size:
        fail("%s: the GIF is %r, the screen %r" % (name, size, Image.open(paths["png"]).size))
    total_cs = sum(delay for _, delay in shown)
    run_cs = machine_units(paths["scene"]) * 100 / UNITS_PER_SECOND
    if abs(total_cs - run_cs) > 1:
        fail("%s: the delays add up to %d hundredths, the run took %.2f" % (name, total_cs, run_cs))
    return shown


def main():
    bin_dir = os.path.abspath(sys.argv[1])
    with tempfile.TemporaryDirectory() as work:
        whole = run(bin_dir, work, "linie", "kehrwelt", LINIE)
        shown = check_whole_run("kehrwelt", whole)
        if len(shown) < 20:
            fail("kehrwelt: only %d frames for two traced shots" % len(shown))
        for n, rest in enumerate(RESTS):
            part = run(bin_dir, work, "rest%d" % n, "kehrwelt", LINIE[:rest])
            check_whole_run("kehrwelt to rest %d" % n, part)
            # A second into the two seconds of rest the screen stands still.
            at_cs = (machine_units(part["scene"]) - UNITS_PER_SECOND) * 100 // UNITS_PER_SECOND
            if at_time(shown, at_cs) != snapshot_rgb(part["png"]):
                fail("kehrwelt: the frame at %d hundredths is not the snapshot of the run ended there" % at_cs)
        # The planets move a step a frame; the EGA screen begins the
        # animation anew once its mode is set.
        # adapter  the answers to the start-up's questions
        for adapter, answers in (("vga", []), ("ega", ["answer 1"]), ("cga", ["answer 2"]), ("hercules", [])):
            paths = run(bin_dir, work, "sonnbahn-" + adapter, "sonnbahn",
                        answers + ["key Return", "menu 2 3", "menu 3 3", "steps 120"], ["--adapter", adapter])
            if adapter != "vga":
                # Only the run after the mode is set is in the animation.
                shown, loop, size = frames(paths["gif"])
                if loop != 0 or shown[-1][0] != snapshot_rgb(paths["png"]):
                    fail("sonnbahn on %s: the last frame is not the final snapshot" % adapter)
            else:
                check_whole_run("sonnbahn", paths)
        # A GIF that cannot be written ends the run with status 3 and says why.
        #   target                          what the message says
        for target, why in ((os.path.join(work, "no-folder", "a.gif"), "No such file or directory"),
                            ("/dev/full", "No space left on device")):
            done = subprocess.run([os.path.join(bin_dir, "kehrwelt"), "--headless", "--animation", target],
                                  cwd=work, capture_output=True, text=True, input="")
            if done.returncode != 3 or "cannot write the animation" not in done.stderr or why not in done.stderr:
                fail("an animation into %s: status %d, %r" % (target, done.returncode, done.stderr))
    print("animation_gif: passed")


main()
