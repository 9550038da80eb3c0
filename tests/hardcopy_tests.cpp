// The hardcopy: its pop-ups and how they end, the rectangle marked with the
// mouse, and the ESC/P byte stream band by band, against the worked figures
// of the 8x60 and the 24x180 prints and the edges of the band arithmetic.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "hardcopy/hardcopy.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/host.h"
#include "platform/printer.h"
#include "platform/video.h"
#include "platform/widgets.h"
#include "platform/windows.h"
#include "shell/bodies.h"
#include "shell/dialogs.h"
#include "shell/display.h"
#include "support/script_host.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace {

using namespace platform;
using Bytes = std::vector<std::uint8_t>;

// The background of the picture windows is colour 1 on VGA; colour 15 ink.
constexpr int background = 1;
constexpr int ink = 15;
constexpr int bar = 19;  // window 0 begins below the menu bar

int clearings = 0;
void count_clearing(Machine&) { ++clearings; }

class Hardcopy : public ::testing::Test {
protected:
    void SetUp() override {
        printer = hardcopy::Hardcopy{};
        state = shell::State{};
        state.display.screen_type = shell::ScreenType::vga;
        state.display.window_background = background;
        shell::init_body_colours(state);
        clearings = 0;
        set_video_mode(m, mode_vga);
        install_menu_bar(m, {"DESK", "  _Quit", "", ""});
        set_colours(m, background, background);
        set_fill_pattern(m, 8);
        fill_box(m, 0, 0, 639, 460);
        set_foreground(m, ink);
    }

    // Runs f; false when the script ran out before it returned.
    bool run(const std::function<void()>& f) {
        return host.run(m, [&](Machine&) { f(); }).returned;
    }

    void print(int mode_m, int dpi, bool invert, hardcopy::PrintArea area) {
        printer.mode_m = mode_m;
        printer.dpi = dpi;
        printer.invert = invert;
        ASSERT_TRUE(run([&] { hardcopy::print_selected_area(m, state, printer, area); }));
    }

    test_support::ScriptHost host;
    Machine m{platform::Adapter::vga, &host};
    shell::State state;
    hardcopy::Hardcopy printer;
};

const Bytes preamble = {0x0D, 0x1B, 0x4A, 0x18};
const Bytes band_end = {0x0D, 0x1B, 0x4A, 0x18};
const Bytes ending = {0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A, 0x1B, 0x32, 0x0D, 0x0A};

Bytes slice(const Bytes& b, std::size_t from, std::size_t count) {
    return Bytes(b.begin() + static_cast<std::ptrdiff_t>(from), b.begin() + static_cast<std::ptrdiff_t>(from + count));
}

// Splits a stream into its bands: after the preamble each band is
// ESC * m n1 n2, its data, then CR ESC J 24; the ending follows the last.
struct Band {
    int mode_m = 0;
    int n = 0;
    Bytes data;
};

std::vector<Band> bands_of(const Bytes& stream) {
    std::vector<Band> out;
    EXPECT_EQ(slice(stream, 0, 4), preamble);
    std::size_t at = 4;
    while (at + ending.size() < stream.size()) {
        EXPECT_EQ(slice(stream, at, 2), (Bytes{0x1B, 0x2A}));
        Band b;
        b.mode_m = stream[at + 2];
        b.n = stream[at + 3] + 256 * stream[at + 4];
        const std::size_t count = static_cast<std::size_t>(b.n) * (b.mode_m < 32 ? 1 : 3);
        if (at + 5 + count + 4 > stream.size()) {
            ADD_FAILURE() << "a band runs past the end of the stream";
            return out;
        }
        b.data = slice(stream, at + 5, count);
        at += 5 + count;
        EXPECT_EQ(slice(stream, at, 4), band_end);
        at += 4;
        out.push_back(b);
    }
    EXPECT_EQ(slice(stream, at, stream.size() - at), ending);
    return out;
}

int dots_in(const Bytes& data) {
    int dots = 0;
    for (const std::uint8_t byte : data) dots += __builtin_popcount(byte);
    return dots;
}

// The first worked figure: "8x60" over x 100 to 199, y 20 to 35. The line
// is 480 columns; the margin is 190 columns, so each band is 291 columns:
// 190 blank, 100 of the picture and one more. Bands 2 to 4 cover rows 16 to
// 39, so a row above the rectangle (17) is printed with it.
TEST_F(Hardcopy, EightBySixtyPrintsTheWorkedFigure) {
    fill_box(m, 100, 20, 199, 35);
    plot(m, 150, 17);
    print(0, 60, false, {100, 20, 199, 35});
    const Bytes& out = host.printed;
    ASSERT_EQ(out.size(), 4 + 3 * (5 + 291 + 4) + 10);
    const std::vector<Band> bands = bands_of(out);
    ASSERT_EQ(bands.size(), 3u);
    // Rows 20..23 are dots 4..7 of band 2, rows 24..31 all of band 3, rows
    // 32..35 dots 0..3 of band 4; row 17 is dot 1 of band 2.
    const std::uint8_t column_bytes[3] = {0x0F, 0xFF, 0xF0};
    for (int b = 0; b < 3; ++b) {
        SCOPED_TRACE("band " + std::to_string(b + 2));
        EXPECT_EQ(slice(out, 4 + static_cast<std::size_t>(b) * 300, 5), (Bytes{0x1B, 0x2A, 0x00, 0x23, 0x01}));
        const Bytes& data = bands[b].data;
        EXPECT_EQ(slice(data, 0, 190), Bytes(190, 0x00)) << "the margin";
        for (int x = 100; x <= 199; ++x) {
            const std::uint8_t expected = column_bytes[b] | (b == 0 && x == 150 ? 0x40 : 0x00);
            EXPECT_EQ(data[static_cast<std::size_t>(190 + x - 100)], expected) << "column x " << x;
        }
        EXPECT_EQ(data[290], 0x00) << "the extra column";
    }
}

// The second worked figure: "24x180 VGA/EGA" over the whole width. The line
// is 1440 columns; a margin of 400 columns, then 640 of the picture: 1040
// columns of three bytes, the top eight dots first.
TEST_F(Hardcopy, TwentyFourByOneEightyPrintsTheWorkedFigure) {
    plot(m, 0, 1);     // band 0, dot 1: first byte of the column
    plot(m, 0, 9);     // dot 9: second byte
    plot(m, 639, 23);  // dot 23: third byte of the last column
    plot(m, 5, 30);    // band 1, dot 6
    print(39, 180, false, {0, 0, 639, 30});
    const std::vector<Band> bands = bands_of(host.printed);
    ASSERT_EQ(bands.size(), 2u) << "rows 0 to 47";
    EXPECT_EQ(slice(host.printed, 4, 5), (Bytes{0x1B, 0x2A, 0x27, 0x10, 0x04}));
    for (const Band& b : bands) {
        EXPECT_EQ(b.n, 1040);
        ASSERT_EQ(b.data.size(), 3120u);
        EXPECT_EQ(slice(b.data, 0, 1200), Bytes(1200, 0x00)) << "the margin";
    }
    EXPECT_EQ(slice(bands[0].data, 1200, 3), (Bytes{0x40, 0x40, 0x00}));
    EXPECT_EQ(slice(bands[0].data, 3117, 3), (Bytes{0x00, 0x00, 0x01}));
    EXPECT_EQ(slice(bands[1].data, 1215, 3), (Bytes{0x02, 0x00, 0x00}));
    EXPECT_EQ(dots_in(bands[0].data) + dots_in(bands[1].data), 4);
}

// How many columns a band carries and where the picture begins in it: the
// first and the last column of the rectangle are inked at its top row.
TEST_F(Hardcopy, TheMarginCentresThePictureOnTheEightInchLine) {
    struct Case {
        const char* what;
        int mode_m, dpi;
        int x1, x2;
        int n;              // columns of the band
        int first_byte;     // data index of the picture's first column, from 0
    };
    const Case cases[] = {
        // what                                    m   dpi  x1   x2    n     first
        {"one pixel wide, 8 pins, and the extra", 0,  60,  300, 300,  241,  239},
        {"one pixel wide, 24 pins",               32, 60,  300, 300,  240,  717},
        {"8x240 over 100 columns",                3,  240, 100, 199,  1011, 910},
        {"24x360 over the whole width",           40, 360, 0,   639,  1760, 3360},
        {"the whole width in 8x60: no margin",    0,  60,  0,   639,  641,  0},
        {"wider than the line in 24x60",          32, 60,  0,   639,  640,  0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        host.printed.clear();
        plot(m, c.x1, 0);
        plot(m, c.x2, 0);
        print(c.mode_m, c.dpi, false, {c.x1, 0, c.x2, 0});
        const std::vector<Band> bands = bands_of(host.printed);
        ASSERT_EQ(bands.size(), 1u);
        const Bytes& data = bands[0].data;
        EXPECT_EQ(bands[0].n, c.n);
        const int bytes_per_col = c.mode_m < 32 ? 1 : 3;
        const std::size_t last = static_cast<std::size_t>(c.first_byte + (c.x2 - c.x1) * bytes_per_col);
        EXPECT_EQ(data[static_cast<std::size_t>(c.first_byte)], 0x80);
        EXPECT_EQ(data[last], 0x80);
        EXPECT_EQ(dots_in(data), c.x1 == c.x2 ? 1 : 2);
        const std::size_t after = last + static_cast<std::size_t>(bytes_per_col);
        EXPECT_EQ(data.size() - after, bytes_per_col == 1 ? 1u : 0u) << "what follows the picture";
    }
}

// Which screen rows go out: from the band boundary at or above y1 to the
// band that (y2 + half a band) falls in; a band wholly below y2 prints
// y2 mod pins + 1 rows, and one that begins below the screen's last row
// (460 in window 0 on VGA) is sent with no dots.
TEST_F(Hardcopy, BandsCoverTheRowsAroundTheRectangle) {
    struct Case {
        const char* what;
        int mode_m;
        int y1, y2;
        int first_top;   // top row of the first band
        int bands;
        int first_row;   // rows printed
        int last_row;
    };
    const Case cases[] = {
        // what                                    m   y1   y2   top  bands rows
        {"the worked rows 20 to 35",              0,  20,  35,  16,  3,    16, 39},
        {"y2 48: the last band is 6",             0,  40,  48,  40,  2,    40, 55},
        {"y2 mod 8 is 5: six rows below y2",      0,  40,  45,  40,  2,    40, 53},
        {"y2 mod 8 is 3: no band below y2",       0,  40,  43,  40,  1,    40, 47},
        {"24 pins, y2 mod 24 is 13",              32, 0,   13,  0,   2,    0,  37},
        {"y2 460: band 58 below the screen",       0,  450, 460, 448, 3,    448, 460},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        host.printed.clear();
        draw_line(m, 0, 0, 0, 460);
        print(c.mode_m, 60, false, {0, c.y1, 0, c.y2});
        const std::vector<Band> bands = bands_of(host.printed);
        ASSERT_EQ(static_cast<int>(bands.size()), c.bands);
        const int pins = c.mode_m < 32 ? 8 : 24;
        std::vector<int> rows;
        for (std::size_t b = 0; b < bands.size(); ++b) {
            const Bytes& data = bands[b].data;
            const std::size_t column = pins == 8 ? 239 : 717;
            for (int r = 0; r < pins; ++r) {
                if ((data[column + static_cast<std::size_t>(r / 8)] & hardcopy::dot_mask[r % 8]) != 0) {
                    rows.push_back(c.first_top + static_cast<int>(b) * pins + r);
                }
            }
        }
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(rows.front(), c.first_row);
        EXPECT_EQ(rows.back(), c.last_row);
        EXPECT_EQ(static_cast<int>(rows.size()), c.last_row - c.first_row + 1) << "no gaps";
    }
}

// "invertiert" prints dots where the screen shows the background; the
// margin stays blank, and the 8-pin extra column is all dots.
TEST_F(Hardcopy, InvertedPrintsKeepTheMarginBlank) {
    struct Case {
        int mode_m;
        std::size_t margin_bytes;
        std::size_t picture_bytes;
        std::size_t extra_bytes;
    };
    //                    m   margin  picture  extra
    const Case cases[] = {{0,  190,    100,     1},
                          {32, 570,    300,     0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode_m);
        SetUp();
        host.printed.clear();
        plot(m, 100, 0);  // the top dot of the first column
        print(c.mode_m, 60, true, {100, 0, 199, 0});
        const std::vector<Band> bands = bands_of(host.printed);
        ASSERT_EQ(bands.size(), 1u);
        const Bytes& data = bands[0].data;
        ASSERT_EQ(data.size(), c.margin_bytes + c.picture_bytes + c.extra_bytes);
        EXPECT_EQ(slice(data, 0, c.margin_bytes), Bytes(c.margin_bytes, 0x00));
        EXPECT_EQ(data[c.margin_bytes], 0x7F);
        EXPECT_EQ(slice(data, c.margin_bytes + 1, c.picture_bytes + c.extra_bytes - 1),
                  Bytes(c.picture_bytes + c.extra_bytes - 1, 0xFF));
    }
}

// The whole command as a user works it: printer, density, inversion, then
// two clicks with the mouse moving between them. The corners are screen
// pixels, window 0 begins below the bar, and the frame is drawn in the
// Sun's colour and printed with the picture.
TEST_F(Hardcopy, TheMouseMarksTheRectangleAndItIsPrintedAndCleared) {
    host.play("answer 1\nanswer 2\nanswer 2\n"
              "click 100 39\nmove 120 40\nmove 150 45\nmove 160 50\nclick 199 54\n");
    ASSERT_TRUE(run([&] { hardcopy::hardcopy(m, state, printer, count_clearing); }));
    // The frame is the rectangle: (100, 20) to (199, 35) in window 0.
    const int sun = state.bodies.body_colour[shell::body_sun];
    EXPECT_EQ(screen_pixel(m, 100, 20 + bar), sun);
    EXPECT_EQ(screen_pixel(m, 199, 35 + bar), sun);
    EXPECT_EQ(screen_pixel(m, 99, 20 + bar), background);
    EXPECT_EQ(screen_pixel(m, 200, 35 + bar), background);
    EXPECT_EQ(screen_pixel(m, 150, 19 + bar), background);
    EXPECT_EQ(screen_pixel(m, 150, 36 + bar), background);
    EXPECT_GE(ticks(m), 20) << "the wait before the first corner";
    EXPECT_EQ(clearings, 1);
    EXPECT_EQ(screen_pixel(m, 100, 20 + bar), state.bodies.body_colour[shell::body_sun]);
    EXPECT_EQ(screen_pixel(m, 150, 35 + bar), state.bodies.body_colour[shell::body_sun]);
    EXPECT_EQ(screen_pixel(m, 150, 30 + bar), background) << "an outline, not a filled box";
    const std::vector<Band> bands = bands_of(host.printed);
    ASSERT_EQ(bands.size(), 3u);
    for (const Band& b : bands) EXPECT_EQ(b.n, 291);
    EXPECT_EQ(bands[0].data[190], 0x0F) << "the frame's left side in band 2";
    EXPECT_EQ(bands[0].data[191], 0x08) << "its top edge, row 20";
    EXPECT_EQ(bands[2].data[191], 0x10) << "its bottom edge, row 35";
    EXPECT_EQ(host.jobs_ended.size(), 1u);
}

// A drag from the first corner is let go and the band follows on; the
// second corner is where the button goes down again.
TEST_F(Hardcopy, ADragIsFollowedOnUntilTheNextClick) {
    host.play("press 300 100\nmove 310 110\nrelease 320 120\nmove 330 130\nclick 340 140\n");
    hardcopy::PrintArea a;
    ASSERT_TRUE(run([&] { a = hardcopy::select_print_area(m, state); }));
    EXPECT_EQ(a.x1, 300);
    EXPECT_EQ(a.y1, 100 - bar);
    EXPECT_EQ(a.x2, 340);
    EXPECT_EQ(a.y2, 140 - bar);
}

// Corners beyond the screen, as a script can give them, are held to window
// 0, so no column off the screen is read; the band below the last row is
// still sent, as for any y2 of 460.
TEST_F(Hardcopy, CornersOffTheScreenAreHeldToIt) {
    host.play("click 999999 999999\nclick 700 5\n");
    hardcopy::PrintArea a;
    ASSERT_TRUE(run([&] { a = hardcopy::select_print_area(m, state); }));
    EXPECT_EQ(a.x1, 639);
    EXPECT_EQ(a.y1, 0) << "the menu bar is not part of the picture";
    EXPECT_EQ(a.x2, 639);
    EXPECT_EQ(a.y2, 460);
    print(0, 60, false, a);
    const std::vector<Band> bands = bands_of(host.printed);
    EXPECT_EQ(bands.size(), 59u) << "bands 0 to (460 + 4) div 8 = 58";
}

// Both pop-ups can be left: "_Abbruch" in HARDCOPY returns at once; in
// MODUS nothing is printed, but the screen is cleared as after a print.
TEST_F(Hardcopy, CancellingPrintsNothing) {
    struct Case {
        const char* what;
        const char* script;
        int clearings;
    };
    const Case cases[] = {
        {"_Abbruch in HARDCOPY", "answer 3\n", 0},
        {"Abbruch in the 8-pin MODUS", "answer 1\nanswer 1\n", 1},
        {"Abbruch in the 24-pin MODUS", "answer 2\nanswer 1\n", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        clearings = 0;
        host.play(c.script);
        ASSERT_TRUE(run([&] { hardcopy::hardcopy(m, state, printer, count_clearing); })) << "nothing more is asked";
        EXPECT_EQ(clearings, c.clearings);
        EXPECT_TRUE(host.printed.empty());
        EXPECT_TRUE(host.jobs_ended.empty());
    }
}

// The MODUS pop-up offers the way out and then the densities of the mode
// table the printer can print, in the table's order.
TEST_F(Hardcopy, TheModusPopUpListsTheModesThePrinterCanPrint) {
    struct Case {
        int printer_pins;
        const char* popup;
    };
    const Case cases[] = {
        {8, " MODUS | Abbruch | 8x60 | 8x80 | 8x90 | 8x120 | 8x120 | 8x240 "},
        {24, " MODUS | Abbruch | 8x60 | 8x80 | 8x90 | 8x120 | 8x120 | 8x240 | 24x60 | 24x90 | 24x120 | "
             "24x180 VGA/EGA | 24x360 "},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(hardcopy::mode_popup(m, c.printer_pins), c.popup) << c.printer_pins << " pins";
    }
}

// The MODUS entries in list order, as the printer receives them.
TEST_F(Hardcopy, EachModusEntrySetsItsModeAndDensity) {
    struct Case {
        int printer_pins;
        int entry;
        int mode_m;
        int dpi;
    };
    // pins entry  m   dpi
    const Case cases[] = {
        {8,  2,  0,  60},   // 8x60
        {8,  3,  4,  80},   // 8x80
        {8,  5,  1,  120},  // the first 8x120
        {8,  6,  2,  120},  // the second
        {8,  7,  3,  240},  // 8x240
        {24, 2,  0,  60},   // the 24-pin list begins with the 8-pin modes
        {24, 8,  32, 60},   // 24x60
        {24, 9,  38, 90},   // 24x90
        {24, 11, 39, 180},  // 24x180 VGA/EGA
        {24, 12, 40, 360},  // 24x360
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.printer_pins) + " pins, entry " + std::to_string(c.entry));
        host.play("answer " + std::to_string(c.entry) + "\nanswer 1\n");
        bool chosen = false;
        ASSERT_TRUE(run([&] { chosen = hardcopy::choose_print_mode(m, printer, c.printer_pins); }));
        EXPECT_TRUE(chosen);
        EXPECT_EQ(printer.mode_m, c.mode_m);
        EXPECT_EQ(printer.dpi, c.dpi);
        EXPECT_TRUE(printer.invert) << "invertiert";
    }
}

TEST_F(Hardcopy, TheSettingsStayForTheNextHardcopy) {
    host.play("answer 2\nanswer 12\nanswer 1\nclick 10 30\nclick 20 40\n"
              "answer 1\nanswer 1\n");
    ASSERT_TRUE(run([&] { hardcopy::hardcopy(m, state, printer, count_clearing); }));
    ASSERT_TRUE(run([&] { hardcopy::hardcopy(m, state, printer, count_clearing); }));
    EXPECT_EQ(printer.mode_m, 40);
    EXPECT_EQ(printer.dpi, 360);
    EXPECT_EQ(printer.pins, 24);
    EXPECT_TRUE(printer.invert);
}

// A printer that fails takes no more of the job: the user is told, and the
// screen is cleared as after a print. So is a job the host cannot finish
// (a picture of the paper that cannot be written).
TEST_F(Hardcopy, AFailingPrinterIsReportedAndTheRestSkipped) {
    struct Case {
        const char* what;
        std::size_t fail_after;
        bool finish_ok;
        std::size_t bytes_out;
    };
    const Case cases[] = {
        {"a write fails", 100, true, 100},
        {"the job cannot be finished", SIZE_MAX, false, 4 + 3 * 300 + 10},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        host.printed.clear();
        host.printer_takes = c.fail_after;
        host.finish_fails = !c.finish_ok;
        host.jobs_ended.clear();
        host.play("answer 1\nanswer 2\nanswer 2\nclick 100 39\nclick 199 54\nanswer 1\n");
        ASSERT_TRUE(run([&] { hardcopy::hardcopy(m, state, printer, count_clearing); })) << "the message was answered";
        EXPECT_EQ(host.printed.size(), c.bytes_out);
        EXPECT_EQ(host.jobs_ended.size(), 1u);
        EXPECT_EQ(host.last_message, shell::texts(m).hardcopy.printer_failed);
        EXPECT_EQ(clearings, 1);
    }
}

TEST_F(Hardcopy, WhereTheJobWentIsShownInAMessage) {
    host.job_went_to = "kehrwelt-hardcopy-1.png";
    host.play("answer 1\nanswer 2\nanswer 2\nclick 100 39\nclick 199 54\nanswer 1\n");
    ASSERT_TRUE(run([&] { hardcopy::hardcopy(m, state, printer, count_clearing); }));
    EXPECT_EQ(host.last_message, " Hardcopy gespeichert als | kehrwelt-hardcopy-1.png ");
}

}  // namespace
