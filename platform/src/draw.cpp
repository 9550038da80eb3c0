// Drawing settings and the simple shapes. Every shape ends in put_clipped, the
// one pixel write with its bounds check; spans and blocks take fast paths only
// after their rectangle has been clipped.
#include "platform/draw.h"

#include <algorithm>

#include "platform/video.h"
#include "platform/windows.h"

namespace platform {
namespace {

// Fill patterns, eight rows each, bit 7 the leftmost pixel.
constexpr std::uint8_t fill_patterns[fill_pattern_count][8] = {
    {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},  // 0 all background
    {0x88, 0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00},  // 1 sparse dots
    {0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22},  // 2 dots
    {0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00, 0xAA, 0x00},  // 3 quarter grey
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},  // 4 checkerboard
    {0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB, 0xEE, 0xBB},  // 5 dense dots
    {0xAA, 0xFF, 0xAA, 0xFF, 0xAA, 0xFF, 0xAA, 0xFF},  // 6 three quarters
    {0xFF, 0xDD, 0xFF, 0x77, 0xFF, 0xDD, 0xFF, 0x77},  // 7 nearly solid
    {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},  // 8 all foreground
    {0xFF, 0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00},  // 9 horizontal hatch
    {0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88},  // 10 vertical hatch
    {0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80},  // 11 diagonal hatch
    {0xFF, 0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88},  // 12 grid
};

}  // namespace

void set_colours(Machine& m, int fg, int bg) {
    m.draw.fg = fg;
    m.draw.bg = bg;
}
void set_foreground(Machine& m, int fg) { m.draw.fg = fg; }
void set_background(Machine& m, int bg) { m.draw.bg = bg; }

void set_line_style(Machine& m, int style) {
    if (style >= 0 && style < line_style_count) m.draw.line_style = style;
}

void set_line_width(Machine& m, int width) {
    if (width < 1) width = 1;
    if (width > 99) width = 99;
    m.draw.line_width = width | 1;
}

void set_line_ends(Machine& m, int start_style, int finish_style) {
    const auto valid = [](int s) { return s >= end_square && s <= end_round ? s : end_square; };
    m.draw.line_start_end = valid(start_style);
    m.draw.line_finish_end = valid(finish_style);
}

void set_fill_pattern(Machine& m, int n) {
    if (n >= 0 && n < fill_pattern_count) m.draw.fill_pattern = n;
}

std::uint8_t fill_pattern_row(int n, int r) {
    if (n < 0 || n >= fill_pattern_count) n = 0;
    return fill_patterns[n][r & 7];
}

void set_outline(Machine& m, bool on, int colour) {
    m.draw.outline = on;
    m.draw.outline_colour = colour;
}

void put_clipped(Machine& m, const Rect& clip, int x, int y, int c) {
    if (x < clip.x || y < clip.y || x >= clip.x + clip.w || y >= clip.y + clip.h) return;
    m.video.pixels[static_cast<std::size_t>(y) * m.video.width + x] =
        static_cast<std::uint8_t>(reduce_colour(m, c));
}

void plot(Machine& m, int x, int y) {
    const Rect r = current_rect(m);
    put_clipped(m, r, static_cast<int>(std::clamp<long long>(static_cast<long long>(r.x) + x, -1, m.video.width)),
                static_cast<int>(std::clamp<long long>(static_cast<long long>(r.y) + y, -1, m.video.height)),
                m.draw.fg);
}

void fill_box(Machine& m, int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const Rect r = current_rect(m);
    const long long sx1 = std::max<long long>(static_cast<long long>(r.x) + x1, r.x);
    const long long sy1 = std::max<long long>(static_cast<long long>(r.y) + y1, r.y);
    const long long sx2 = std::min<long long>(static_cast<long long>(r.x) + x2, static_cast<long long>(r.x) + r.w - 1);
    const long long sy2 = std::min<long long>(static_cast<long long>(r.y) + y2, static_cast<long long>(r.y) + r.h - 1);
    if (sx1 > sx2 || sy1 > sy2) return;
    const auto fg = static_cast<std::uint8_t>(reduce_colour(m, m.draw.fg));
    const auto bg = static_cast<std::uint8_t>(reduce_colour(m, m.draw.bg));
    // The pattern is fixed to the screen, so neighbouring fills meet seamlessly.
    for (long long y = sy1; y <= sy2; ++y) {
        const std::uint8_t bits = fill_pattern_row(m.draw.fill_pattern, static_cast<int>(y));
        std::uint8_t* row = &m.video.pixels[static_cast<std::size_t>(y) * m.video.width];
        for (long long x = sx1; x <= sx2; ++x) {
            row[x] = (bits & (0x80 >> (x & 7))) != 0 ? fg : bg;
        }
    }
}

int read_pixel(const Machine& m, int x, int y) {
    const Rect r = current_rect(m);
    const long long sx = static_cast<long long>(r.x) + x;
    const long long sy = static_cast<long long>(r.y) + y;
    if (sx < 0 || sy < 0 || sx >= m.video.width || sy >= m.video.height) return -1;
    return screen_pixel(m, static_cast<int>(sx), static_cast<int>(sy));
}

// The shapes below are simple first versions; the line, circle, ellipse and
// arc drawing with styles, widths and ends replaces them.
void draw_line(Machine& m, int x1, int y1, int x2, int y2) { (void)m; (void)x1; (void)y1; (void)x2; (void)y2; }
void draw_box(Machine& m, int x1, int y1, int x2, int y2) {
    draw_line(m, x1, y1, x2, y1);
    draw_line(m, x2, y1, x2, y2);
    draw_line(m, x2, y2, x1, y2);
    draw_line(m, x1, y2, x1, y1);
}
void draw_circle(Machine& m, int x, int y, int r) { draw_ellipse(m, x, y, r, r); }
void draw_ellipse(Machine& m, int x, int y, int rx, int ry) { (void)m; (void)x; (void)y; (void)rx; (void)ry; }
void fill_circle(Machine& m, int x, int y, int r) { fill_ellipse(m, x, y, r, r); }
void fill_ellipse(Machine& m, int x, int y, int rx, int ry) { (void)m; (void)x; (void)y; (void)rx; (void)ry; }
void draw_arc(Machine& m, int x, int y, int rx, int ry, int start_deg, int end_deg) {
    (void)m; (void)x; (void)y; (void)rx; (void)ry; (void)start_deg; (void)end_deg;
}

}  // namespace platform
