"""Printouts as PDFs at their true size, as poppler sees them: escp2png --pdf,
and a headless run without --printer beside each printout's PNG, write one
A4 page a printout, as does the page's PDF written by hand (through
PLAIN_PDF, which writes the same bytes natively); rendered at the paper picture's own 360 dots
an inch the page holds the PNG's ink pixel for pixel at its place on the
page, and rendered at the density's own dot pitch every dot of the PNG is
inked there and nothing else is.

Usage: printout_pdf.py BIN_DIR EXAMPLES_DIR PLAIN_PDF
(skipped, status 77, without Pillow or poppler-utils)
"""
import os
import shutil
import subprocess
import sys
import tempfile

try:
    from PIL import Image, ImageChops, ImageFilter
except ImportError:
    print("printout_pdf: skipped, Pillow is missing (python3-pil)")
    sys.exit(77)
if shutil.which("pdfinfo") is None or shutil.which("pdftoppm") is None:
    print("printout_pdf: skipped, pdfinfo or pdftoppm is missing (poppler-utils)")
    sys.exit(77)

PAPER_DPI = 360
LEFT_PX, TOP_PX = 60, 180  # where the print line begins on the page

#  name      printer  density    dots an inch across
CASES = [
    ("8x60", "answer 1", "answer 2", 60),
    ("8x90", "answer 1", "answer 4", 90),
    ("24x180", "answer 2", "answer 11", 180),
]


def fail(message):
    print("printout_pdf: " + message)
    sys.exit(1)


def inked(image, lightest=127):
    """Black where there is ink (grey up to `lightest` too), white elsewhere."""
    return image.convert("L").point(lambda v: 0 if v <= lightest else 255)


def render(pdf, dpi, prefix, smooth=False):
    """The page at dpi; smoothed, a pixel that a dot covers in part is grey."""
    aa = "yes" if smooth else "no"
    subprocess.run(["pdftoppm", "-r", str(dpi), "-aa", aa, "-aaVector", aa, "-png", pdf, prefix], check=True)
    return Image.open(prefix + "-1.png")


def paper_area(page, dpi, size):
    """The part of a page rendered at dpi where the paper picture lies."""
    s = dpi / PAPER_DPI
    x, y = round(LEFT_PX * s), round(TOP_PX * s)
    return page.crop((x, y, x + round(size[0] * s), y + round(size[1] * s)))


def none_left(a, b):
    """True when no pixel is black in b and white in a."""
    return ImageChops.subtract(a, b).getbbox() is None


def check(name, png, pdf, dpi, work):
    """One A4 page holding the PNG's dots at their size and places."""
    info = subprocess.run(["pdfinfo", pdf], check=True, capture_output=True, text=True).stdout
    if "Pages:           1\n" not in info or "(A4)" not in info:
        fail("%s: not one A4 page:\n%s" % (name, info))
    paper = inked(Image.open(png))
    whole = inked(render(pdf, PAPER_DPI, os.path.join(work, name + "-360")))
    exact = paper_area(whole, PAPER_DPI, paper.size)
    if ImageChops.difference(exact, paper).getbbox() is not None:
        fail("%s: at %d dots an inch the page is not the printout's picture" % (name, PAPER_DPI))
    whole.paste(255, (LEFT_PX, TOP_PX, LEFT_PX + paper.size[0], TOP_PX + paper.size[1]))
    if ImageChops.invert(whole).getbbox() is not None:
        fail("%s: ink outside the paper's place on the page" % name)
    # At the dot pitch a pixel is a dot's place: each ink pixel of the
    # picture has ink within a dot of it there, and the other way round.
    page = render(pdf, dpi, os.path.join(work, name + "-pitch"), smooth=True)
    pitch = inked(paper_area(page, dpi, paper.size), lightest=254)
    # The picture's ink cell by cell of the pitch: a cell with any ink is inked.
    cells = inked(paper.resize(pitch.size, Image.BOX), lightest=254)
    if not none_left(pitch.filter(ImageFilter.MinFilter(3)), cells):
        fail("%s: at %d dots an inch a dot of the printout is missing" % (name, dpi))
    if not none_left(cells.filter(ImageFilter.MinFilter(5)), pitch):
        fail("%s: at %d dots an inch there is ink where the printout has none" % (name, dpi))


def main():
    bin_dir = os.path.abspath(sys.argv[1])
    plain_pdf = os.path.abspath(sys.argv[3])
    hardcopy_script = os.path.join(os.path.abspath(sys.argv[2]), "kehrwelt-hardcopy.script")
    lines = [l.split("#")[0].strip() for l in open(hardcopy_script)]
    lines = [l for l in lines if l]
    # The lines up to the printer's pop-up draw the two shots.
    at = lines.index("menu 4 2") + 1
    with tempfile.TemporaryDirectory() as work:
        for name, printer, density, dpi in CASES:
            script = os.path.join(work, name + ".script")
            with open(script, "w") as f:
                f.write("\n".join(lines[:at] + [printer, density, "answer 2"] + lines[at + 3:]) + "\n")
            prn = os.path.join(work, name + ".prn")
            png = os.path.join(work, name + ".png")
            pdf = os.path.join(work, name + ".pdf")
            subprocess.run([os.path.join(bin_dir, "kehrwelt"), "--headless", "--script", script, "--printer", prn],
                           cwd=work, check=True, capture_output=True)
            subprocess.run([os.path.join(bin_dir, "escp2png"), "--pdf", prn, png], check=True)
            check(name, png, pdf, dpi, work)
            plain = os.path.join(work, name + "-plain.pdf")
            subprocess.run([plain_pdf, prn, plain], check=True)
            check(name + "-plain", png, plain, dpi, work)
            # Without --printer the run itself puts the PDF beside its PNG.
            own = os.path.join(work, name + "-own")
            os.mkdir(own)
            subprocess.run([os.path.join(bin_dir, "kehrwelt"), "--headless", "--script", script],
                           cwd=own, check=True, capture_output=True)
            made = sorted(os.listdir(own))
            if made != ["kehrwelt-hardcopy-1.pdf", "kehrwelt-hardcopy-1.png"]:
                fail("%s: without --printer the run left %s" % (name, made))
            check(name + "-own", os.path.join(own, made[1]), os.path.join(own, made[0]), dpi, own)
            print("printout_pdf: %s: one A4 page, the dots at their places" % name)
        # SOURCE_DATE_EPOCH fixes the creation date: the same printout twice
        # is the same bytes.
        fixed = dict(os.environ, SOURCE_DATE_EPOCH="86400")
        made = []
        for n in range(2):
            out = os.path.join(work, "fixed-%d.pdf" % n)
            subprocess.run([os.path.join(bin_dir, "escp2png"), "--pdf", prn, os.path.join(work, "fixed-%d.png" % n)],
                           check=True, env=fixed)
            made.append(open(out, "rb").read())
        info = subprocess.run(["pdfinfo", out], check=True, capture_output=True, text=True).stdout
        if made[0] != made[1] or "Jan  2 00:00:00 1970" not in info:
            fail("SOURCE_DATE_EPOCH=86400 does not fix the PDF's bytes and date:\n" + info)
    print("printout_pdf: passed")


main()
