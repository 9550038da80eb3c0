// The ESC/P renderer: where each dot lands for every density and both
// heads, how far each feed moves the paper, the head told by the stream or
// by the caller, and any stream at all rendered without a fault.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "escp/escp.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

void append(Bytes& out, std::initializer_list<std::uint8_t> bytes) { out.insert(out.end(), bytes); }

// ESC * m n1 n2 and the data; n is the data's columns.
void bit_image(Bytes& out, int mode_m, const Bytes& data) {
    const int per_column = mode_m < 32 ? 1 : 3;
    const int n = static_cast<int>(data.size()) / per_column;
    append(out, {0x1B, 0x2A, static_cast<std::uint8_t>(mode_m), static_cast<std::uint8_t>(n % 256),
                 static_cast<std::uint8_t>(n / 256)});
    out.insert(out.end(), data.begin(), data.end());
}

const Bytes next_band = {0x0D, 0x1B, 0x4A, 0x18};
const Bytes ending = {0x0D, 0x0A, 0x0D, 0x0A, 0x0D, 0x0A, 0x1B, 0x32, 0x0D, 0x0A};

// The leftmost inked pixel of row y at or after x, or -1.
int next_ink(const escp::Printout& p, int x, int y) {
    for (; x < p.width; ++x) {
        if (p.inked(x, y)) return x;
    }
    return -1;
}

// The first worked figure of the hardcopy: "8x60", bands 2 to 4 of rows 20
// to 35 at x 100 to 199, each band 190 blank columns, 100 of the picture
// and one more. At 360 pixels per inch a column is 6 pixels, a needle 5 and
// a band (ESC J 24, 1/9 inch) 40; three line feeds and one more are 60 each.
TEST(Escp, TheWorkedEightBySixtyFigureLandsWhereThePaperPutsIt) {
    Bytes stream = next_band;
    const std::uint8_t picture[3] = {0x0F, 0xFF, 0xF0};  // rows 20..23, 24..31, 32..35
    for (const std::uint8_t byte : picture) {
        Bytes data(190, 0x00);
        data.insert(data.end(), 100, byte);
        data.push_back(0x00);
        bit_image(stream, 0, data);
        stream.insert(stream.end(), next_band.begin(), next_band.end());
    }
    stream.insert(stream.end(), ending.begin(), ending.end());
    const escp::Printout p = escp::render(stream);
    EXPECT_EQ(p.pins, 8);
    EXPECT_EQ(p.width, 2880) << "8 inches";
    EXPECT_EQ(p.height, 4 * 40 + 4 * 60);
    EXPECT_EQ(p.skipped_bytes, 0u);
    EXPECT_EQ(p.dots_off_paper, 0u);
    // Band 2 begins 40 pixels down; its dots 4 to 7 are rows 20 to 23.
    const int left = 190 * 6;
    const int top = 40 + 4 * 5;
    const int right = left + 99 * 6 + escp::dot_px_8_pins - 1;
    const int bottom = 120 + 3 * 5 + escp::dot_px_8_pins - 1;
    for (int column = 0; column < 100; ++column) {
        for (int row = 0; row < 16; ++row) {
            const int x = left + column * 6;
            const int y = top + row * 5;
            ASSERT_TRUE(p.inked(x + 2, y + 2)) << "dot centre of column " << column << ", row " << row;
            ASSERT_FALSE(p.inked(x + 5, y + 2)) << "the gap after column " << column << ", row " << row;
        }
    }
    EXPECT_FALSE(p.inked(left - 1, top + 2));
    EXPECT_FALSE(p.inked(right + 1, top + 2));
    EXPECT_FALSE(p.inked(left + 2, top - 1));
    EXPECT_FALSE(p.inked(left + 2, bottom + 1));
    EXPECT_TRUE(p.inked(right - 2, bottom - 2));
    int inked = 0;
    for (int y = 0; y < p.height; ++y) {
        for (int x = 0; x < p.width; ++x) inked += p.inked(x, y) ? 1 : 0;
    }
    EXPECT_EQ(inked, 100 * 16 * 21) << "a 5-pixel disc is 21 pixels";
}

// Columns 0 and 10 of one image: the second dot begins 10 columns of the
// density to the right, for every mode of both heads.
TEST(Escp, EachDensityPrintsItsTrueDotSpacing) {
    struct Case {
        int mode_m;
        int ten_columns_px;  // 10 columns at the mode's dots per inch
    };
    //                    m   px        dpi
    const Case cases[] = {{0,  60},  // 60
                          {4,  45},  // 80
                          {6,  40},  // 90
                          {1,  30},  // 120
                          {2,  30},  // 120
                          {3,  15},  // 240
                          {32, 60},  // 60
                          {38, 40},  // 90
                          {33, 30},  // 120
                          {39, 20},  // 180
                          {40, 10}}; // 360
    for (const auto& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode_m));
        const int per_column = c.mode_m < 32 ? 1 : 3;
        Bytes data(static_cast<std::size_t>(11 * per_column), 0x00);
        data[0] = 0x80;
        data[static_cast<std::size_t>(10 * per_column)] = 0x80;
        Bytes stream;
        bit_image(stream, c.mode_m, data);
        const escp::Printout p = escp::render(stream);
        const int size = p.pins == 8 ? escp::dot_px_8_pins : escp::dot_px_24_pins;
        const int middle = size / 2;
        EXPECT_EQ(next_ink(p, 0, middle), 0);
        EXPECT_EQ(next_ink(p, size, middle), c.ten_columns_px);
    }
}

// Needles and feeds: the top and the bottom needle of a column, and how far
// each feed moves the paper, on both heads.
TEST(Escp, NeedlesAndFeedsMoveThePaperByTheHeadsSpacing) {
    struct Case {
        const char* what;
        int mode_m;
        escp::Head head;
        int last_needle_px;   // top of the last needle's dot below the first
        int esc_j_24_px;      // ESC J 24
    };
    const Case cases[] = {
        {"8 pins: 1/72 and 1/216 inch",              0,  escp::Head::from_stream, 7 * 5,  40},
        {"24 pins: 1/180 inch",                      39, escp::Head::from_stream, 23 * 2, 48},
        {"8-dot image on 24 pins: 1/60 inch",        0,  escp::Head::pins_24,     7 * 6,  48},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool wide = c.mode_m >= 32;
        Bytes stream = {0x1B, 0x4A, 0x18};
        bit_image(stream, c.mode_m, wide ? Bytes{0x80, 0x00, 0x01} : Bytes{0x81});
        const escp::Printout p = escp::render(stream, c.head);
        const int size = p.pins == 8 ? escp::dot_px_8_pins : escp::dot_px_24_pins;
        int first = -1;
        for (int y = 0; y < p.height && first < 0; ++y) first = p.inked(size / 2, y) ? y : -1;
        EXPECT_EQ(first, c.esc_j_24_px);
        EXPECT_EQ(p.height, c.esc_j_24_px + c.last_needle_px + size) << "the last dot's bottom";
        EXPECT_TRUE(p.inked(size / 2, c.esc_j_24_px + c.last_needle_px));
        EXPECT_FALSE(p.inked(size / 2, c.esc_j_24_px + c.last_needle_px - 1));
    }
    // Line feeds at 1/6 inch, on either head; ESC 2 keeps it.
    EXPECT_EQ(escp::render(Bytes{0x0A, 0x0A, 0x1B, 0x32, 0x0A}).height, 180);
    EXPECT_EQ(escp::render(Bytes{0x0A}, escp::Head::pins_24).height, 60);
}

// A carriage return brings the head back to the left edge; after a bit
// image without one the next image goes on to the right.
TEST(Escp, ImagesFollowOnUntilACarriageReturn) {
    Bytes stream;
    bit_image(stream, 0, {0x80});
    bit_image(stream, 0, {0x80});
    append(stream, {0x0D, 0x1B, 0x4A, 0x18});
    bit_image(stream, 0, {0x80});
    const escp::Printout p = escp::render(stream);
    EXPECT_TRUE(p.inked(2, 2));
    EXPECT_TRUE(p.inked(6 + 2, 2));
    EXPECT_TRUE(p.inked(2, 40 + 2));
    EXPECT_FALSE(p.inked(6 + 2, 40 + 2));
}

// The head comes from the stream: one 24-dot image makes the whole stream a
// 24-pin one, its earlier feeds included.
TEST(Escp, TheHeadIsToldByTheStreamOrByTheCaller) {
    Bytes eight = {0x1B, 0x4A, 0x18};
    bit_image(eight, 0, {0x80});
    Bytes twenty_four = eight;
    bit_image(twenty_four, 39, {0x80, 0x00, 0x00});
    EXPECT_EQ(escp::render(eight).pins, 8);
    EXPECT_EQ(escp::render(twenty_four).pins, 24);
    EXPECT_EQ(escp::render(eight, escp::Head::pins_24).pins, 24);
    EXPECT_TRUE(escp::render(twenty_four).inked(1, 48 + 1)) << "ESC J 24 at 1/180 inch";
    // An 8-pin printer knows no 24-dot image and skips it whole.
    const escp::Printout forced = escp::render(twenty_four, escp::Head::pins_8);
    EXPECT_EQ(forced.skipped_bytes, 8u);
    EXPECT_TRUE(forced.inked(2, 40 + 2));
}

// What the renderer does not know is skipped and counted; dots beyond the
// 8-inch line are counted and left off.
TEST(Escp, UnknownSequencesAreSkippedAndCounted) {
    struct Case {
        const char* what;
        Bytes stream;
        std::size_t skipped;
    };
    Bytes unknown_mode;
    bit_image(unknown_mode, 9, {0xFF, 0xFF});
    const Case cases[] = {
        {"text", {'H', 'a', 'l', 'l', 'o'}, 5},
        {"ESC @ and a form feed", {0x1B, 0x40, 0x0C}, 3},
        {"a lone ESC at the end", {0x0A, 0x1B}, 1},
        {"ESC J cut off", {0x1B, 0x4A}, 2},
        {"ESC * cut off in its header", {0x1B, 0x2A, 0x00, 0x05}, 4},
        {"a mode no printer has", unknown_mode, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const escp::Printout p = escp::render(c.stream);
        EXPECT_EQ(p.skipped_bytes, c.skipped);
        EXPECT_EQ(next_ink(p, 0, 2), -1);
    }
    // 641 columns at 60 dpi: 480 fit on the line.
    Bytes wide;
    bit_image(wide, 0, Bytes(641, 0x80));
    const escp::Printout p = escp::render(wide);
    EXPECT_EQ(p.dots_off_paper, 161u);
    EXPECT_TRUE(p.inked(479 * 6 + 2, 2));
    // An image cut short by the end of the stream prints what came.
    Bytes cut = {0x1B, 0x2A, 0x00, 0x10, 0x00, 0x80, 0x80};
    const escp::Printout q = escp::render(cut);
    EXPECT_TRUE(q.inked(6 + 2, 2));
    EXPECT_EQ(next_ink(q, 12, 2), -1);
}

// Any bytes at all: random streams, weighted towards the bytes the renderer
// acts on, and an endless feed, give a picture within its bounds.
TEST(Escp, RandomStreamsRenderWithinTheirBounds) {
    std::mt19937 random(20240601);
    const std::uint8_t favoured[] = {0x1B, 0x2A, 0x4A, 0x32, 0x0D, 0x0A, 0x00, 0x20, 0x27, 0x28, 0xFF};
    std::uniform_int_distribution<int> any_byte(0, 255);
    std::uniform_int_distribution<int> pick(0, static_cast<int>(sizeof favoured) - 1);
    std::uniform_int_distribution<int> length(0, 200000);
    for (int round = 0; round < 40; ++round) {
        Bytes stream(static_cast<std::size_t>(length(random)));
        for (auto& b : stream) {
            b = any_byte(random) < 128 ? favoured[pick(random)] : static_cast<std::uint8_t>(any_byte(random));
        }
        const escp::Printout p = escp::render(stream);
        ASSERT_GE(p.height, 1);
        ASSERT_LE(p.height, escp::longest_paper_inches * escp::pixels_per_inch);
        ASSERT_EQ(p.rows.size(), static_cast<std::size_t>(p.height) * p.row_bytes());
    }
    const escp::Printout endless = escp::render(Bytes(1000000, 0x0A));
    EXPECT_EQ(endless.height, escp::longest_paper_inches * escp::pixels_per_inch);
    Bytes beyond(100000, 0x0A);
    bit_image(beyond, 0, {0xFF});
    EXPECT_EQ(escp::render(beyond).dots_off_paper, 8u);
}

}  // namespace
