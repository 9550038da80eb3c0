// First version: text operations that draw nothing yet.
#include "platform/text.h"

namespace platform {

namespace {
const std::uint8_t* no_glyph(char32_t) { return nullptr; }
const Font font8{8, no_glyph};
const Font font14{14, no_glyph};
const Font font16{16, no_glyph};
}  // namespace

const Font& font_8x8() { return font8; }
const Font& font_8x14() { return font14; }
const Font& font_8x16() { return font16; }
const Font& graphics_font(const Machine& m) {
    return m.video.height == 480 ? font16 : (m.video.height == 350 ? font14 : font8);
}
int cell_height(const Machine& m) {
    if (m.video.mode == 0x12 && m.video.adapter_type == 3) return 16;
    if (m.video.mode == 0x10) return 14;
    return 8;
}
const Font& grid_font(const Machine& m) {
    const int h = cell_height(m);
    return h == 16 ? font16 : (h == 14 ? font14 : font8);
}
std::u32string decode_utf8(const std::string& text) {
    std::u32string out;
    for (unsigned char c : text) out.push_back(c);
    return out;
}
void draw_text(Machine&, int, int, const std::string&) {}
void set_text_cursor(Machine& m, int column, int row) {
    m.text.column = column;
    m.text.row = row;
}
void print_text(Machine& m, const std::string& text) { m.text.column += static_cast<int>(decode_utf8(text).size()); }
void new_line(Machine& m) {
    m.text.column = 1;
    ++m.text.row;
}
void print_at(Machine& m, int column, int row, const std::string& text) {
    set_text_cursor(m, column, row);
    print_text(m, text);
}
int cell_x(int column) { return (column - 1) * 8; }
int cell_y(const Machine& m, int row) { return (row - 1) * cell_height(m); }

}  // namespace platform
