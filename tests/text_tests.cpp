// The console fonts, UTF-8, graphics text (baseline, transparency, clipping)
// and the text grid with its cell heights per mode.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <vector>

#include "platform/draw.h"
#include "platform/text.h"
#include "platform/video.h"
#include "platform/windows.h"

namespace {

using namespace platform;

// The getter is held as a function pointer, so building the table calls no font code; a font is
// fetched when a test runs get().
struct NamedFont {
    const char* name;
    const Font& (*get)();
    int height;
};
const NamedFont all_fonts[] = {
    {"8x8", font_8x8, 8},
    {"8x14", font_8x14, 14},
    {"8x16", font_8x16, 16},
};

// Compares one byte per pixel row, height bytes in all. Both pointers must be non-null and come
// from f, because memcmp would read past a shorter glyph.
bool same_rows(const Font& f, const std::uint8_t* a, const std::uint8_t* b) {
    return std::memcmp(a, b, static_cast<std::size_t>(f.height)) == 0;
}

TEST(Fonts, EachFontHasItsHeight) {
    for (const auto& nf : all_fonts) EXPECT_EQ(nf.get().height, nf.height) << nf.name;
}

TEST(Fonts, GermanLettersAndTheBarHaveTheirOwnGlyphs) {
    // The accented letters and │ come first, their plain look-alikes after them. Comparing each
    // glyph with those before it covers every pair once: 16 characters give 120 pairs per font.
    const std::u32string wanted = U"äöüÄÖÜß│aAoOuUs|";
    for (const auto& nf : all_fonts) {
        const Font& f = nf.get();
        const std::uint8_t* question = f.glyph(U'?');
        ASSERT_NE(question, nullptr) << nf.name;
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            const std::uint8_t* g = f.glyph(wanted[i]);
            // Must stop the test here, since the comparisons below would read through the null
            // pointer. It also guarantees that the earlier glyphs fetched again in the inner loop
            // are there.
            ASSERT_NE(g, nullptr) << nf.name << " U+" << std::hex << static_cast<unsigned>(wanted[i]);
            EXPECT_FALSE(same_rows(f, g, question)) << nf.name << " glyph " << i;
            // Umlauts must not fall back to their base letters, nor │ to |.
            for (std::size_t k = 0; k < i; ++k) {
                EXPECT_FALSE(same_rows(f, g, f.glyph(wanted[k]))) << nf.name << " glyphs " << k << " and " << i;
            }
        }
    }
}

TEST(Fonts, ACodePointWithoutAGlyphShowsTheQuestionMark) {
    for (const auto& nf : all_fonts) {
        const Font& f = nf.get();
        // glyph() reports a missing character with null, while glyph_rows() puts the question mark
        // in its place. The next checks compare pointers, so the fallback has to be the font's own
        // '?' rows, not a copy.
        EXPECT_EQ(f.glyph(U'\u4E00'), nullptr) << nf.name;
        EXPECT_EQ(glyph_rows(f, U'\u4E00'), f.glyph(U'?')) << nf.name;
        EXPECT_EQ(glyph_rows(f, U'ß'), f.glyph(U'ß')) << nf.name;
    }
}

TEST(Utf8, DecodesCharactersAndTakesMalformedBytesAsLatin1) {
    struct Case {
        const char* text;
        std::u32string codes;
    };
    // A malformed sequence yields one code per byte, with the byte's own value: E2 94 78 gives
    // U+00E2, U+0094 and 'x'. In new cases, a hex escape swallows all hex digits after it, so the
    // letter following one must not be a to f.
    const Case cases[] = {
        {"Größe", U"Größe"},
        {"a│b", U"a│b"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xE4rger", U"ärger"},                       // a Latin-1 byte on its own
        {"\xC3", U"\u00C3"},                          // cut-off sequence at the end
        {"\xE2\x94x", U"\u00E2\u0094x"},              // cut-off sequence before a letter
        {"\xC0\xAF", U"\u00C0\u00AF"},                // overlong '/'
        {"\xED\xA0\x80", U"\u00ED\u00A0\u0080"},      // a surrogate
        {"\xF4\x90\x80\x80", U"\u00F4\u0090\u0080\u0080"},  // beyond U+10FFFF
    };
    for (const auto& c : cases) EXPECT_EQ(decode_utf8(c.text), c.codes) << c.text;
}

TEST(Utf8, EncodingIsTheReverseOfDecoding) {
    const std::u32string text = U"Maß │ é \U0001F600 z";
    // The text mixes characters of one, two, three and four UTF-8 bytes: M, ß, │ and U+1F600.
    EXPECT_EQ(decode_utf8(encode_utf8(text)), text);
    EXPECT_EQ(encode_utf8(U"ä"), "ä");
    // Built from a number because a string literal may not name a surrogate. It has no UTF-8 form
    // and comes out as a question mark.
    EXPECT_EQ(encode_utf8(std::u32string(1, char32_t{0xD800})), "?");
    // Five characters of 8 pixels make 40; counting the seven bytes would give 56.
    EXPECT_EQ(text_width("Größe"), 40);
}

// The whole screen is painted in 4 before window 2 opens over x 100 to 299 and y 50 to 149. Text
// is then 15 on 1, so a pixel still showing 4 was not drawn on, and a 1 would betray a painted
// background.
class GraphicsText : public ::testing::Test {
protected:
    void SetUp() override {
        set_video_mode(m, mode_vga);
        set_fill_pattern(m, 8);
        set_colours(m, 4, 4);
        fill_box(m, 0, 0, 639, 479);
        open_window(m, 2, {100, 50, 200, 100});
        set_colours(m, 15, 1);
    }
    Machine m{platform::Adapter::vga};
};

TEST_F(GraphicsText, TheGlyphsBottomRowLiesOnTheBaselineAndTheBackgroundShowsThrough) {
    draw_text(m, 10, 20, "Äg");
    const Font& f = font_8x16();
    for (int i = 0; i < 2; ++i) {
        const std::uint8_t* rows = f.glyph(i == 0 ? U'Ä' : U'g');
        for (int r = 0; r < 16; ++r) {
            for (int c = 0; c < 8; ++c) {
                // The top bit of a row byte is its leftmost pixel.
                const bool ink = (rows[r] & (0x80 >> c)) != 0;
                // Window (100, 50) + (10, 20): the bottom row r = 15 is screen row 70.
                EXPECT_EQ(screen_pixel(m, 110 + 8 * i + c, 55 + r), ink ? 15 : 4) << i << " " << r << " " << c;
            }
        }
    }
    // Rows 54 and 71 border the glyphs' rows 55 to 70, so a baseline off by one shows here.
    for (int x = 100; x < 140; ++x) {
        EXPECT_EQ(screen_pixel(m, x, 54), 4);
        EXPECT_EQ(screen_pixel(m, x, 71), 4);
    }
}

TEST_F(GraphicsText, TextIsClippedToTheCurrentWindow) {
    // "││││" from x -4 to 27 and y 5 in window 2, whose top is y 0: the bars
    // reach above the window and out of its left side.
    draw_text(m, -4, 5, "││││");
    // The first bar's cell covers screen x 296 to 303 and is cut after 299; the second starts at
    // 304, wholly outside.
    draw_text(m, 196, 50, "││");
    for (int y = 35; y < 160; ++y) {
        for (int x = 80; x < 100; ++x) ASSERT_EQ(screen_pixel(m, x, y), 4) << x << " " << y;
        for (int x = 300; x < 330; ++x) ASSERT_EQ(screen_pixel(m, x, y), 4) << x << " " << y;
    }
    for (int x = 100; x < 300; ++x) ASSERT_EQ(screen_pixel(m, x, 49), 4);
    // Without this count the test would also pass if nothing were drawn at all.
    int inside = 0;
    for (int y = 50; y < 56; ++y) {
        for (int x = 100; x < 124; ++x) inside += screen_pixel(m, x, y) == 15;
    }
    EXPECT_GT(inside, 0) << "the part inside the window is drawn";
}

// Adding a window origin or a glyph offset to INT_MAX overflows a signed int, which is undefined
// in C++. The whole pixel buffer is compared, so a wrapped position landing anywhere on the screen
// is noticed.
TEST_F(GraphicsText, FarAwayPositionsDrawNothingAndStayDefined) {
    const std::vector<std::uint8_t> before = m.video.pixels;
    draw_text(m, INT_MAX, INT_MAX, "ÄÖÜ");
    draw_text(m, INT_MIN, INT_MIN, "ÄÖÜ");
    print_at(m, INT_MAX, INT_MIN, "ÄÖÜ");
    print_at(m, INT_MIN, INT_MAX, "ÄÖÜ");
    EXPECT_EQ(m.video.pixels, before);
}

TEST(TextFonts, GraphicsTextAndGridCellsFollowTheMode) {
    struct Case {
        platform::Adapter adapter;
        int mode;
        int graphics_height;
        int cell;
    };
    // adapter mode            graphics font  grid cell
    constexpr Case cases[] = {
        {platform::Adapter::ega_or_vga, mode_vga,      16, 16},
        {platform::Adapter::vga, mode_vga,      16, 8},
        {platform::Adapter::ega_or_vga, mode_ega,      14, 14},
        {platform::Adapter::vga, mode_ega,      14, 14},
        {platform::Adapter::cga, mode_cga_320,   8, 8},
        {platform::Adapter::cga, mode_cga_640,   8, 8},
        {platform::Adapter::hercules, mode_hercules,  8, 8},
        {platform::Adapter::none, mode_mcga,      8, 8},
    };
    for (const auto& c : cases) {
        // A new machine per case keeps the previous mode's font and cells out of the result.
        Machine m(c.adapter);
        ASSERT_TRUE(set_video_mode(m, c.mode));
        EXPECT_EQ(graphics_font(m).height, c.graphics_height) << adapter_info(c.adapter).name << " " << c.mode;
        EXPECT_EQ(cell_height(m), c.cell) << adapter_info(c.adapter).name << " " << c.mode;
        EXPECT_EQ(grid_font(m).height, c.cell) << adapter_info(c.adapter).name << " " << c.mode;
        // Rows count from 1, so row 3 starts two cells down: 28 for 14-pixel cells, 16 for 8-pixel
        // ones.
        EXPECT_EQ(cell_y(m, 3), 2 * c.cell);
    }
}

// The window covers x 40 to 119 and y 30 to 129 on a screen filled with 4, which is neither text
// colour, so untouched pixels stand out.
class GridText : public ::testing::Test {
protected:
    void SetUp() override {
        set_video_mode(m, mode_ega);
        set_fill_pattern(m, 8);
        set_colours(m, 4, 4);
        fill_box(m, 0, 0, 639, 349);
        open_window(m, 1, {40, 30, 80, 100});
        set_colours(m, 14, 1);
    }
    // Every pixel of grid cell (column, row) of window 1 shows the glyph of
    // code in fg on bg.
    void expect_cell(int column, int row, char32_t code, int fg, int bg) {
        const std::uint8_t* rows = font_8x14().glyph(code);
        for (int r = 0; r < 14; ++r) {
            for (int c = 0; c < 8; ++c) {
                const bool ink = (rows[r] & (0x80 >> c)) != 0;
                // Columns and rows count from 1: cell (3, 2) starts at screen x 56, y 44. A
                // failure here leaves just this helper, and the calling test runs on.
                ASSERT_EQ(screen_pixel(m, 40 + (column - 1) * 8 + c, 30 + (row - 1) * 14 + r), ink ? fg : bg)
                    << column << " " << row << " " << r << " " << c;
            }
        }
    }
    Machine m{platform::Adapter::ega_or_vga};
};

TEST_F(GridText, PrintingPaintsWholeCellsAndMovesTheCursorAlong) {
    print_at(m, 3, 2, "Aß");
    expect_cell(3, 2, U'A', 14, 1);
    expect_cell(4, 2, U'ß', 14, 1);
    // The cursor moves by characters, not bytes: ß takes two bytes but one column, so 3 becomes 5.
    EXPECT_EQ(m.text.column, 5);
    EXPECT_EQ(m.text.row, 2);
    print_text(m, " ");
    expect_cell(5, 2, U' ', 14, 1);
    EXPECT_EQ(screen_pixel(m, 40 + 5 * 8, 30 + 14), 4) << "the next cell is untouched";
    new_line(m);
    EXPECT_EQ(m.text.column, 1);
    EXPECT_EQ(m.text.row, 3);
}

TEST_F(GridText, TextRunningOutOfTheWindowIsCutAtItsEdge) {
    // Window 1 is 10 columns wide; its 14-pixel row 8 starts 2 pixels above
    // its bottom edge (screen row 130).
    print_at(m, 8, 8, "│││││");
    // Columns 8 to 10 cover x 96 to 119. Ink or background will do here, as both differ from 4.
    for (int x = 96; x < 120; ++x) {
        EXPECT_NE(screen_pixel(m, x, 128), 4) << x;
        EXPECT_NE(screen_pixel(m, x, 129), 4) << x;
    }
    // Uncut, the five bars would reach x 135 and y 141; this strip and the one below take in both
    // overruns.
    for (int y = 0; y < 350; ++y) {
        for (int x = 120; x < 160; ++x) ASSERT_EQ(screen_pixel(m, x, y), 4) << x << " " << y;
    }
    for (int y = 130; y < 150; ++y) {
        for (int x = 0; x < 640; ++x) ASSERT_EQ(screen_pixel(m, x, y), 4) << x << " " << y;
    }
    EXPECT_EQ(m.text.column, 13) << "the cursor moves on past the edge";
}

}  // namespace
