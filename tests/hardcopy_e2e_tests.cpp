// The hardcopy in the real programs, run headless from scripts: the raw
// bytes with --printer, the picture of the paper without it, escp2png on a
// print file, and a printer that fails.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/snapshot.h"
#include "support/test_folder.h"
#include "support/process.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;
using test_support::ProcessResult;

class HardcopyRuns : public test_support::TestFolder {
protected:
    HardcopyRuns() : TestFolder("hardcopy") {}

    // Runs a built program in the test's folder, so a hardcopy picture lands
    // there, with the script's text.
    ProcessResult run(const std::string& program, const std::string& script, const std::string& options = "") {
        std::ofstream(path("run.script")) << script;
        return test_support::run_command("cd '" + dir_.string() + "' && " + test_support::program_path(program) +
                                         " --headless --script run.script " + options + " 2>&1");
    }

    Bytes read_bytes(const std::string& name) const {
        std::ifstream in(path(name), std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    frontends::IndexedImage read_png(const std::string& name) const {
        frontends::IndexedImage image;
        std::string error;
        EXPECT_TRUE(frontends::read_indexed_png(path(name), image, error)) << name << ": " << error;
        return image;
    }
};

const Bytes next_band = {0x0D, 0x1B, 0x4A, 0x18};
const Bytes ending = {0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A, 0x1B, 0x32, 0x0D, 0x0A};

void append(Bytes& out, const Bytes& more) { out.insert(out.end(), more.begin(), more.end()); }

// SERVICE Hardcopy, the 8-pin printer, "8x60", "nicht invertiert", and the
// rectangle x 100 to 199, y 20 to 35 of window 0 (19 rows below the top).
const char* const kehrwelt_worked_figure =
    "key Return\n"
    "menu 4 2\nanswer 1\nanswer 2\nanswer 2\n"
    "click 100 39\nmove 150 45\nclick 199 54\n";

// The first worked figure from kehrwelt's start-up screen, where the left
// picture (colour 3) and its frame all differ from the background (1): each
// band is 190 blank columns, 100 of dots and the empty extra column.
TEST_F(HardcopyRuns, KehrweltSendsTheWorkedFigureToThePrinterFile) {
    const ProcessResult r = run("kehrwelt", std::string(kehrwelt_worked_figure) + "menu 1 1\n", "--printer lp.prn");
    ASSERT_EQ(r.status, 0) << r.out;
    Bytes expected = next_band;
    for (int band = 2; band <= 4; ++band) {
        append(expected, {0x1B, 0x2A, 0x00, 0x23, 0x01});
        append(expected, Bytes(190, 0x00));
        append(expected, Bytes(100, 0xFF));
        append(expected, {0x00});
        append(expected, next_band);
    }
    append(expected, ending);
    EXPECT_EQ(read_bytes("lp.prn"), expected);
    EXPECT_EQ(r.out, "") << "a printer file needs no word to the user";
}

// sonnbahn's pictures are blank at start (colour 9, the background), so a
// "24x180 VGA/EGA" print of x 100 to 199, y 48 to 59 is the frame alone:
// one band of 770 columns, a margin of 670, the frame's sides with needles
// 0 to 11 and its top and bottom edges with needles 0 and 11.
TEST_F(HardcopyRuns, SonnbahnSendsTheFrameOfABlankPictureToThePrinterFile) {
    const ProcessResult r = run("sonnbahn",
                                "key Return\npixel 150 80 9\n"
                                "menu 5 2\nanswer 2\nanswer 11\nanswer 2\n"
                                "click 100 67\nclick 199 78\nmenu 1 1\n",
                                "--printer lp.prn");
    ASSERT_EQ(r.status, 0) << r.out;
    Bytes expected = next_band;
    append(expected, {0x1B, 0x2A, 0x27, 0x02, 0x03});
    append(expected, Bytes(3 * 670, 0x00));
    for (int x = 100; x <= 199; ++x) {
        const bool side = x == 100 || x == 199;
        append(expected, side ? Bytes{0xFF, 0xF0, 0x00} : Bytes{0x80, 0x10, 0x00});
    }
    append(expected, next_band);
    append(expected, ending);
    EXPECT_EQ(read_bytes("lp.prn"), expected);
}

// An inverted print whose last band begins below the screen still sends
// that band, every dot of it set from s on. The figures follow from the band
// rule alone: bands y1 div pins to (y2 + pins div 2) div pins, each ESC * m
// n1 n2, its data and CR ESC J 24, between the 4-byte start and the 10-byte
// end. kehrwelt on VGA in "8x60", x 100 to 200 and y 381 to 460 of window 0
// (the screen's last row): margin (479 - 100) / 2 = 189, s = 190, 291
// columns, bands 47 to 58, 12 * 300 + 14 = 3614 bytes; band 58 (rows 464 to
// 468) lies below the 461 rows. sonnbahn on Hercules in "24x60" over the
// whole screen, x 0 to 719 and y 0 to 335: no margin, 720 columns of three
// bytes, bands 0 to (335 + 12) div 24 = 14, 15 * 2169 + 14 = 32549 bytes;
// band 14 (rows 336 to 346) lies below the 336 rows.
TEST_F(HardcopyRuns, AnInvertedLastBandBelowTheScreenIsAllDots) {
    struct Case {
        const char* program;
        const char* adapter;
        const char* script;
        std::size_t bytes;
        Bytes last_band_head;  // ESC * m n1 n2
        std::size_t margin;    // blank bytes before s
        std::size_t dots;      // bytes from s on
    };
    const Case cases[] = {
        {"kehrwelt", "vga",
         "key Return\nmenu 4 2\nanswer 1\nanswer 2\nanswer 1\nclick 100 400\nclick 200 479\nmenu 1 1\n", 3614,
         {0x1B, 0x2A, 0x00, 0x23, 0x01}, 189, 102},
        {"sonnbahn", "hercules",
         "key Return\nmenu 5 2\nanswer 2\nanswer 8\nanswer 1\nclick 0 12\nclick 719 347\nmenu 1 1\n", 32549,
         {0x1B, 0x2A, 0x20, 0xD0, 0x02}, 0, 2160},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        fs::remove(path("lp.prn"));
        const ProcessResult r =
            run(c.program, c.script, std::string("--adapter ") + c.adapter + " --printer lp.prn");
        ASSERT_EQ(r.status, 0) << r.out;
        const Bytes out = read_bytes("lp.prn");
        ASSERT_EQ(out.size(), c.bytes);
        Bytes last = c.last_band_head;
        append(last, Bytes(c.margin, 0x00));
        append(last, Bytes(c.dots, 0xFF));
        append(last, next_band);
        append(last, ending);
        const std::size_t at = out.size() - last.size();
        EXPECT_EQ(Bytes(out.begin() + static_cast<std::ptrdiff_t>(at), out.end()), last);
    }
}

// Without --printer the worked figure becomes kehrwelt-hardcopy-1.png: 8
// inches at 360 pixels per inch, four bands of 1/9 inch and four lines of
// 1/6 inch. Column c of the line lies at 6c pixels, needle r of band b at
// 40 (b - 1) + 5r. The message box names the file and is answered.
TEST_F(HardcopyRuns, WithoutAPrinterTheWorkedFigureIsAPictureOfThePaper) {
    const ProcessResult r = run("kehrwelt", std::string(kehrwelt_worked_figure) + "answer 1\nmenu 1 1\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("hardcopy saved as " + path("kehrwelt-hardcopy-1.png")), std::string::npos) << r.out;
    const frontends::IndexedImage image = read_png("kehrwelt-hardcopy-1.png");
    ASSERT_EQ(image.width, 2880);
    ASSERT_EQ(image.height, 400);
    int inked = 0;
    for (const std::uint8_t p : image.pixels) inked += p;
    EXPECT_EQ(inked, 3 * 8 * 100 * 21) << "every dot of the bands' 100 picture columns, 21 pixels each";
    for (int band = 2; band <= 4; ++band) {
        for (int needle = 0; needle < 8; ++needle) {
            const int y = 40 * (band - 1) + 5 * needle + 2;
            EXPECT_EQ(image.at(190 * 6 + 2, y), 1) << "first picture column, band " << band << " needle " << needle;
            EXPECT_EQ(image.at(289 * 6 + 2, y), 1) << "last picture column";
            EXPECT_EQ(image.at(189 * 6 + 2, y), 0) << "the margin";
            EXPECT_EQ(image.at(290 * 6 + 2, y), 0) << "the extra column";
        }
    }

    // A second hardcopy gets the next number.
    ASSERT_EQ(run("kehrwelt", std::string(kehrwelt_worked_figure) + "answer 1\nmenu 1 1\n").status, 0);
    EXPECT_TRUE(fs::exists(path("kehrwelt-hardcopy-2.png")));
}

// The whole screen in "24x180 VGA/EGA" after SYSTEM Beide and SERVICE
// "Bildschirm löschen", which leaves both pictures blank: a dot exactly
// where the screen (taken while the print goes out) differs from the
// pictures' background. Column x is line column 400 + x at 2 pixels each;
// row y is needle y mod 24 of band y div 24, 48 pixels a band below the
// first feed. The paper is 20 bands and four lines long.
TEST_F(HardcopyRuns, WithoutAPrinterTheWholeScreenPrintsWhereItIsNotBackground) {
    const ProcessResult r = run("kehrwelt",
                                "key Return\nmenu 2 3\nmenu 4 1\n"
                                "menu 4 2\nanswer 2\nanswer 11\nanswer 2\n"
                                "click 0 19\nclick 639 479\nsnapshot screen.png\nanswer 1\nmenu 1 1\n");
    ASSERT_EQ(r.status, 0) << r.out;
    const frontends::IndexedImage screen = read_png("screen.png");
    const frontends::IndexedImage paper = read_png("kehrwelt-hardcopy-1.png");
    ASSERT_EQ(paper.width, 2880);
    ASSERT_EQ(paper.height, 48 + 20 * 48 + 4 * 60);
    const int background = screen.at(12, 40);  // inside the left picture, by its top-left corner
    int dots = 0;
    int mismatches = 0;
    for (int y = 0; y < 461; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool ink = screen.at(x, y + 19) != background;
            const int px = (400 + x) * 2 + 1;
            const int py = 48 + (y / 24) * 48 + (y % 24) * 2 + 1;
            dots += ink ? 1 : 0;
            if ((paper.at(px, py) == 1) != ink && ++mismatches <= 5) {
                ADD_FAILURE() << "screen (" << x << ", " << y + 19 << ") " << (ink ? "inked" : "blank")
                              << " but the paper at (" << px << ", " << py << ") is not";
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(dots, 1000) << "the page's frame and the selection's frame";
    EXPECT_LT(dots, 640 * 461 / 2) << "the pictures are blank";
}

// A print file rendered later with escp2png is the same picture as the one
// made without --printer.
TEST_F(HardcopyRuns, Escp2pngRendersAPrintFileAsTheProgramWould) {
    ASSERT_EQ(run("kehrwelt", std::string(kehrwelt_worked_figure) + "menu 1 1\n", "--printer lp.prn").status, 0);
    ASSERT_EQ(run("kehrwelt", std::string(kehrwelt_worked_figure) + "answer 1\nmenu 1 1\n").status, 0);
    const ProcessResult r = test_support::run_command(test_support::program_path("escp2png") + " " + path("lp.prn") +
                                                      " " + path("later.png") + " 2>&1");
    ASSERT_EQ(r.status, 0) << r.out;
    const frontends::IndexedImage later = read_png("later.png");
    const frontends::IndexedImage direct = read_png("kehrwelt-hardcopy-1.png");
    EXPECT_EQ(later.width, direct.width);
    EXPECT_EQ(later.height, direct.height);
    EXPECT_TRUE(later.pixels == direct.pixels);

    struct Case {
        const char* arguments;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"", 2, "usage: escp2png"},
        {"--pins 9 a b", 2, "--pins takes 8 or 24"},
        {"/no/such.prn out.png", 1, "cannot read /no/such.prn"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments);
        const ProcessResult bad =
            test_support::run_command(test_support::program_path("escp2png") + " " + c.arguments + " 2>&1");
        EXPECT_EQ(bad.status, c.status);
        EXPECT_NE(bad.out.find(c.message), std::string::npos) << bad.out;
    }
    // Asked for, the usage is an answer: standard output and status 0, as
    // the programs' --help; into a full device, status 1.
    const std::string escp2png = test_support::program_path("escp2png");
    ProcessResult help = test_support::run_command(escp2png + " --help 2>/dev/null");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: escp2png", 0), 0u) << help.out;
    help = test_support::run_command(escp2png + " --help 2>&1 >/dev/null");
    EXPECT_EQ(help.out, "") << "nothing on standard error";
    help = test_support::run_command(escp2png + " --help >/dev/full 2>&1");
    EXPECT_EQ(help.status, 1);
}

// A printer that cannot take the bytes (a full disk, a pipe nobody reads,
// which would otherwise hold the program in open() for ever): the user is
// told in a message box (answered here), the rest is skipped, the screen is
// cleared and the program goes on, to a second hardcopy that fails and is
// told as well, and to DESK Quit.
TEST_F(HardcopyRuns, AFailingPrinterIsToldEachTimeAndTheProgramGoesOn) {
    // Named as the program sees it, from the test's folder.
    const std::string fifo = "lp.fifo";
    ASSERT_EQ(::mkfifo(path(fifo).c_str(), 0600), 0);
    struct Case {
        std::string printer;
        std::string why;
    };
    const Case cases[] = {
        {"/dev/full", "No space left on device"},
        {fifo, "the pipe has no reader"},
    };
    const std::string hardcopy = "menu 5 2\nanswer 1\nanswer 2\nanswer 2\nclick 100 67\nclick 199 78\n";
    for (const Case& c : cases) {
        if (c.printer != fifo && !fs::exists(c.printer)) continue;
        const ProcessResult r = run("sonnbahn",
                                    "key Return\n" + hardcopy + "pixel 320 240 15\nanswer 1\npixel 150 80 9\n" +
                                        hardcopy + "answer 1\nmenu 1 1\n",
                                    "--printer " + c.printer);
        EXPECT_EQ(r.status, 0) << c.printer << ": " << r.out;
        const std::string line = "sonnbahn: cannot write to the printer \"" + c.printer + "\": " + c.why + "\n";
        const std::string opening = "sonnbahn: cannot open the printer \"" + c.printer + "\": " + c.why + "\n";
        const std::string& told = c.printer == fifo ? opening : line;
        EXPECT_EQ(r.out, told + told) << c.printer << ": once for each failed hardcopy";
    }
}

// A whole screen on the 24-pin printer goes out a printer request's worth
// (256 bytes) at a time, not a write a byte: the write calls that reach the
// printer file, counted by strace.
TEST_F(HardcopyRuns, AWholeScreenReachesThePrinterFileInFewWrites) {
    if (test_support::run_command("strace -o /dev/null true 2>&1").status != 0) GTEST_SKIP() << "no strace";
    std::ifstream example(std::string(WELTBILDER_SOURCE_DIR) + "/examples/kehrwelt-hardcopy.script");
    const std::string script((std::istreambuf_iterator<char>(example)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(script.empty());
    std::ofstream(path("run.script")) << script;
    const ProcessResult r = test_support::run_command(
        // The leak checker cannot work under ptrace; a sanitizer build's
        // program would end on it.
        "cd '" + dir_.string() + "' && ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0 strace -f -y -e trace=write -o writes.log " +
        test_support::program_path("kehrwelt") + " --headless --script run.script --printer lp.prn 2>&1");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::size_t bytes = read_bytes("lp.prn").size();
    ASSERT_GT(bytes, 60000u) << "the whole screen";
    std::ifstream log(path("writes.log"));
    std::size_t writes = 0;
    for (std::string line; std::getline(log, line);) {
        if (line.find("lp.prn>") != std::string::npos) ++writes;
    }
    EXPECT_LE(writes, bytes / 256 + 3) << bytes << " bytes";
    EXPECT_GT(writes, 0u);
}

}  // namespace
