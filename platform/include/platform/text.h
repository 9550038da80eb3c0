// Text: graphics text at a pixel position and text on the text grid of the
// current window. All glyphs are 8 pixels wide; the height follows the screen
// (graphics text) or the grid cell (text grid). Texts are UTF-8 and cover the
// Latin-1 letters and the box-drawing bar.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine.h"

namespace platform {

struct Font {
    int height = 8;
    // Glyph rows for a code point; nullptr when the font has no glyph for it.
    const std::uint8_t* (*glyph)(char32_t code) = nullptr;
};

// The three console fonts, 8 pixels wide and 8, 14 or 16 high.
const Font& font_8x8();
const Font& font_8x14();
const Font& font_8x16();
// The font for graphics text on the current screen: 16 on 480 lines, 14 on
// 350, 8 otherwise.
const Font& graphics_font(const Machine& m);
// Text-grid cell height: 16 in mode 12h on adapter type 3, 14 in mode 10h,
// 8 everywhere else; the font of that height draws grid text.
int cell_height(const Machine& m);
const Font& grid_font(const Machine& m);

// The code points of a UTF-8 text; a malformed byte stands for itself (Latin-1).
std::u32string decode_utf8(const std::string& text);
// UTF-8 for code points; one that is no character (a surrogate, beyond
// U+10FFFF) becomes '?'.
std::string encode_utf8(const std::u32string& text);
// The width of a text in pixels: 8 per code point.
int text_width(const std::string& text);

// The rows of the glyph for code, top row first, bit 7 the leftmost pixel;
// the font's '?' when it has none.
const std::uint8_t* glyph_rows(const Font& font, char32_t code);

// Graphics text in the foreground colour, left end at x, baseline at y
// (the row below the glyphs' bottom row is y + 1). Cell backgrounds are left
// as they are. Clipped to the current window.
void draw_text(Machine& m, int x, int y, const std::string& text);

// Text-grid cursor of the current window, column and row from 1.
void set_text_cursor(Machine& m, int column, int row);
// Prints at the text cursor in the foreground colour on cells painted in the
// background colour, and moves the cursor along the row (no wrapping; clipped).
void print_text(Machine& m, const std::string& text);
// The cursor to column 1 of the next row.
void new_line(Machine& m);
// Text at a grid cell: set_text_cursor, then print_text.
void print_at(Machine& m, int column, int row, const std::string& text);

// Pixel position of grid cell (column, row) in the current window's coordinates.
int cell_x(int column);
int cell_y(const Machine& m, int row);

}  // namespace platform
