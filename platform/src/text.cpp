// Text on the machine's screen: the three console fonts, UTF-8 decoding, graphics
// text at a pixel position with a transparent background, and the text grid of
// each window, whose cells are painted in the background colour.
#include "platform/text.h"

#include <algorithm>

#include "platform/draw.h"
#include "platform/position.h"
#include "platform/video.h"
#include "platform/windows.h"
#include "draw_paint.h"

namespace platform {

// Defined in the sources that fontconv writes from the console fonts.
namespace fonts {
extern const int lat15_vga8_height;
extern const int lat15_vga14_height;
extern const int lat15_vga16_height;
const std::uint8_t* lat15_vga8_glyph(char32_t code);
const std::uint8_t* lat15_vga14_glyph(char32_t code);
const std::uint8_t* lat15_vga16_glyph(char32_t code);
}  // namespace fonts

namespace {

constexpr int glyph_width = 8;
constexpr char32_t replacement = U'?';

const Font font8{fonts::lat15_vga8_height, fonts::lat15_vga8_glyph};
const Font font14{fonts::lat15_vga14_height, fonts::lat15_vga14_glyph};
const Font font16{fonts::lat15_vga16_height, fonts::lat15_vga16_glyph};

// Paints one glyph with its top-left corner at screen pixel (left, top): the
// 1-bits in fg, the 0-bits in bg unless bg is negative (left as they are).
// The corner may lie anywhere; only what falls into clip is written.
void paint_glyph(Machine& m, const Rect& clip, long long left, long long top, const Font& font,
                 char32_t code, int fg, int bg) {
    if (left >= static_cast<long long>(clip.x) + clip.w || left + glyph_width <= clip.x) return;
    if (top >= static_cast<long long>(clip.y) + clip.h || top + font.height <= clip.y) return;
    const std::uint8_t* rows = glyph_rows(font, code);
    for (int r = 0; r < font.height; ++r) {
        const int y = static_cast<int>(top + r);
        for (int c = 0; c < glyph_width; ++c) {
            const bool ink = rows != nullptr && (rows[r] & (0x80 >> c)) != 0;
            if (!ink && bg < 0) continue;
            put_clipped(m, clip, static_cast<int>(left + c), y, ink ? fg : bg);
        }
    }
}

// Whether text holds count continuation bytes (10xxxxxx) from at on.
bool continuation(const std::string& text, std::size_t at, int count) {
    if (at + count > text.size()) return false;
    for (int i = 0; i < count; ++i) {
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return false;
    }
    return true;
}

}  // namespace

const Font& font_8x8() { return font8; }
const Font& font_8x14() { return font14; }
const Font& font_8x16() { return font16; }

const Font& graphics_font(const Machine& m) {
    if (m.video.height == 480) return font16;
    if (m.video.height == 350) return font14;
    return font8;
}

int cell_height(const Machine& m) {
    if (m.video.mode == mode_vga) return adapter_info(m.video.adapter).vga_cell_height;
    if (m.video.mode == mode_ega) return 14;
    return 8;
}

const Font& grid_font(const Machine& m) {
    const int h = cell_height(m);
    return h == 16 ? font16 : (h == 14 ? font14 : font8);
}

const std::uint8_t* glyph_rows(const Font& font, char32_t code) {
    if (font.glyph == nullptr) return nullptr;
    const std::uint8_t* rows = font.glyph(code);
    return rows != nullptr ? rows : font.glyph(replacement);
}

std::u32string decode_utf8(const std::string& text) {
    std::u32string out;
    std::size_t at = 0;
    while (at < text.size()) {
        const unsigned lead = static_cast<unsigned char>(text[at]);
        int extra = 0;
        char32_t code = lead;
        char32_t smallest = 0;
        if (lead >= 0xC0 && lead < 0xE0) { extra = 1; code = lead & 0x1F; smallest = 0x80; }
        else if (lead >= 0xE0 && lead < 0xF0) { extra = 2; code = lead & 0x0F; smallest = 0x800; }
        else if (lead >= 0xF0 && lead < 0xF8) { extra = 3; code = lead & 0x07; smallest = 0x10000; }
        if (extra > 0 && continuation(text, at + 1, extra)) {
            for (int i = 1; i <= extra; ++i) code = code << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
            // Overlong forms, surrogates and values beyond Unicode are no
            // characters; their lead byte is taken as Latin-1 like any stray byte.
            if (code >= smallest && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF)) {
                out.push_back(code);
                at += 1 + extra;
                continue;
            }
        }
        out.push_back(lead);
        ++at;
    }
    return out;
}

std::string encode_utf8(const std::u32string& text) {
    std::string out;
    for (char32_t c : text) {
        if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = replacement;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (c >> 6)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (c >> 12)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (c >> 18)));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

int text_width(const std::string& text) { return glyph_width * static_cast<int>(decode_utf8(text).size()); }

void draw_text(Machine& m, int x, int y, const std::string& text) {
    const Font& font = graphics_font(m);
    const Rect clip = current_rect(m);
    long long left = static_cast<long long>(clip.x) + x;
    const long long top = static_cast<long long>(clip.y) + y - (font.height - 1);
    for (char32_t c : decode_utf8(text)) {
        if (left >= static_cast<long long>(clip.x) + clip.w) break;
        paint_glyph(m, clip, left, top, font, c, m.draw.fg, -1);
        left += glyph_width;
    }
}

void set_text_cursor(Machine& m, int column, int row) {
    m.text.column = column;
    m.text.row = row;
}

void print_text(Machine& m, const std::string& text) {
    const Font& font = grid_font(m);
    const Rect clip = current_rect(m);
    const std::u32string codes = decode_utf8(text);
    long long left = static_cast<long long>(clip.x) + cell_x(m.text.column);
    const long long top = static_cast<long long>(clip.y) + cell_y(m, m.text.row);
    for (char32_t c : codes) {
        paint_glyph(m, clip, left, top, font, c, m.draw.fg, reduce_colour(m, m.draw.bg));
        left += glyph_width;
    }
    // The cursor saturates rather than overflows on absurd columns.
    m.text.column = static_cast<int>(
        std::min<long long>(static_cast<long long>(m.text.column) + static_cast<long long>(codes.size()), far_position));
}

void new_line(Machine& m) {
    m.text.column = 1;
    if (m.text.row < far_position) ++m.text.row;
}

void print_at(Machine& m, int column, int row, const std::string& text) {
    set_text_cursor(m, column, row);
    print_text(m, text);
}

// Columns and rows far beyond any screen are held at far_position so the pixel
// position stays an int.
int cell_x(int column) { return (std::clamp(column, -far_position, far_position) - 1) * glyph_width; }

int cell_y(const Machine& m, int row) { return (std::clamp(row, -far_position, far_position) - 1) * cell_height(m); }

}  // namespace platform
