// Drawing settings, pixels, boxes and lines. Every shape ends in put_clipped,
// the one pixel write with its bounds check; spans take fast paths only after
// they have been cut to the window. Lines are stepped only where they can
// reach the window, so a line towards a point millions of pixels away costs
// no more than one across the screen.
#include "platform/draw.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

#include "draw_paint.h"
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

// An arrowhead's half-width beyond the stroke's centre and its length, for a
// stroke of width w: wide enough to stand out from the stroke on both sides.
long long arrow_half_width(int w) { return w + 1; }
long long arrow_length(int w) { return 2LL * w + 4; }

long long clip_right(const Rect& clip) { return static_cast<long long>(clip.x) + clip.w - 1; }
long long clip_bottom(const Rect& clip) { return static_cast<long long>(clip.y) + clip.h - 1; }

// The filled triangle with corners a, b, c: every pixel whose centre lies in
// it or on its edges. Only the rows of clip are visited.
void fill_triangle(Machine& m, const Rect& clip, const double (&px)[3], const double (&py)[3], int colour) {
    constexpr double eps = 1e-6;
    const double top = std::min({py[0], py[1], py[2]});
    const double bottom = std::max({py[0], py[1], py[2]});
    const double first = std::max(std::ceil(top - eps), static_cast<double>(clip.y));
    const double last = std::min(std::floor(bottom + eps), static_cast<double>(clip_bottom(clip)));
    for (double y = first; y <= last; y += 1.0) {
        double left = HUGE_VAL;
        double right = -HUGE_VAL;
        for (int e = 0; e < 3; ++e) {
            const double ax = px[e], ay = py[e];
            const double bx = px[(e + 1) % 3], by = py[(e + 1) % 3];
            if (y < std::min(ay, by) - eps || y > std::max(ay, by) + eps) continue;
            if (std::fabs(by - ay) < eps) {
                left = std::min({left, ax, bx});
                right = std::max({right, ax, bx});
                continue;
            }
            const double t = std::clamp((y - ay) / (by - ay), 0.0, 1.0);
            const double x = ax + t * (bx - ax);
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (left > right) continue;
        const double from = std::max(std::ceil(left - eps), static_cast<double>(clip.x) - 1.0);
        const double to = std::min(std::floor(right + eps), static_cast<double>(clip_right(clip)) + 1.0);
        if (from > to) continue;
        paint::solid_span(m, clip, static_cast<long long>(y), static_cast<long long>(from),
                          static_cast<long long>(to), colour);
    }
}

}  // namespace

namespace paint {

int style_colour(const Machine& m, std::uint16_t style, long long index) {
    return (style >> (15 - (index & 15)) & 1) != 0 ? m.draw.fg : m.draw.bg;
}

void run(Machine& m, const Rect& clip, long long x, long long y, bool vertical, int half, int colour) {
    if (vertical) {
        for (int k = -half; k <= half; ++k) pixel(m, clip, x, y + k, colour);
    } else {
        solid_span(m, clip, y, x - half, x + half, colour);
    }
}

void solid_span(Machine& m, const Rect& clip, long long y, long long x1, long long x2, int colour) {
    if (y < clip.y || y > clip_bottom(clip)) return;
    x1 = std::max<long long>(x1, clip.x);
    x2 = std::min(x2, clip_right(clip));
    if (x1 > x2) return;
    if (x1 == x2) {
        pixel(m, clip, x1, y, colour);
        return;
    }
    std::uint8_t* row = &m.video.pixels[static_cast<std::size_t>(y) * m.video.width];
    std::memset(row + x1, reduce_colour(m, colour), static_cast<std::size_t>(x2 - x1 + 1));
    detail::mark_written_span(m.video, y, x1, x2);
}

void pattern_span(Machine& m, const Rect& clip, long long y, long long x1, long long x2) {
    if (y < clip.y || y > clip_bottom(clip)) return;
    x1 = std::max<long long>(x1, clip.x);
    x2 = std::min(x2, clip_right(clip));
    if (x1 > x2) return;
    const auto fg = static_cast<std::uint8_t>(reduce_colour(m, m.draw.fg));
    const auto bg = static_cast<std::uint8_t>(reduce_colour(m, m.draw.bg));
    const std::uint8_t bits = fill_pattern_row(m.draw.fill_pattern, static_cast<int>(y & 7));
    std::uint8_t* row = &m.video.pixels[static_cast<std::size_t>(y) * m.video.width];
    for (long long x = x1; x <= x2; ++x) row[x] = (bits & (0x80 >> (x & 7))) != 0 ? fg : bg;
    detail::mark_written_span(m.video, y, x1, x2);
}

void stroke_line(Machine& m, const Rect& clip, long long x1, long long y1, long long x2, long long y2,
                 std::uint16_t style, long long phase, int half, long long skip_first, long long skip_last) {
    if (clip.w <= 0 || clip.h <= 0) return;
    // Work along the major axis a and the minor axis b; pixel i lies at
    // a1 + sa * i and b1 + sb * round(i * nb / n), halves rounded away from
    // the start. The rounding is worked out exactly from i * nb = q * n + r,
    // which fits in 64 unsigned bits for any two int coordinates.
    const bool x_major = std::llabs(x2 - x1) >= std::llabs(y2 - y1);
    const long long a1 = x_major ? x1 : y1;
    const long long b1 = x_major ? y1 : x1;
    const long long da = x_major ? x2 - x1 : y2 - y1;
    const long long db = x_major ? y2 - y1 : x2 - x1;
    const long long sa = da < 0 ? -1 : 1;
    const long long sb = db < 0 ? -1 : 1;
    const unsigned long long n = static_cast<unsigned long long>(std::llabs(da));
    const unsigned long long nb = static_cast<unsigned long long>(std::llabs(db));
    const long long a_low = x_major ? clip.x : clip.y;
    const long long a_high = x_major ? clip_right(clip) : clip_bottom(clip);
    const long long b_low = (x_major ? clip.y : clip.x) - half;
    const long long b_high = (x_major ? clip_bottom(clip) : clip_right(clip)) + half;

    long long first = skip_first;
    long long last = static_cast<long long>(n) - skip_last;
    // Steps whose major coordinate lies in the window.
    if (sa > 0) {
        first = std::max(first, a_low - a1);
        last = std::min(last, a_high - a1);
    } else {
        first = std::max(first, a1 - a_high);
        last = std::min(last, a1 - a_low);
    }
    // Steps whose minor offset can bring the run into the window; estimated
    // in doubles with a step to spare on each side, the exact test is the
    // clipped write.
    const long long off_low = sb > 0 ? b_low - b1 : b1 - b_high;
    const long long off_high = sb > 0 ? b_high - b1 : b1 - b_low;
    if (nb == 0) {
        if (off_low > 0 || off_high < 0) return;
    } else {
        const double ratio = static_cast<double>(n) / static_cast<double>(nb);
        const double lo = std::floor((static_cast<double>(off_low) - 1.0) * ratio) - 1.0;
        const double hi = std::ceil((static_cast<double>(off_high) + 1.0) * ratio) + 1.0;
        const double limit = static_cast<double>(n) + 1.0;
        first = std::max(first, static_cast<long long>(std::clamp(lo, -1.0, limit)));
        last = std::min(last, static_cast<long long>(std::clamp(hi, -1.0, limit)));
    }
    if (first > last) return;

    unsigned long long q = 0;
    unsigned long long r = 0;
    if (n > 0) {
        const unsigned long long product = static_cast<unsigned long long>(first) * nb;
        q = product / n;
        r = product % n;
    }
    for (long long i = first; i <= last; ++i) {
        const long long offset = static_cast<long long>(q + (2 * r >= n && n > 0 ? 1 : 0));
        const long long a = a1 + sa * i;
        const long long b = b1 + sb * offset;
        const int colour = style_colour(m, style, phase + i);
        if (x_major) {
            run(m, clip, a, b, true, half, colour);
        } else {
            run(m, clip, b, a, false, half, colour);
        }
        r += nb;
        if (n > 0 && r >= n) {
            r -= n;
            ++q;
        }
    }
}

long long arrow_cut(int width, double step_length) {
    const int half = (width - 1) / 2;
    if (half == 0 || !(step_length > 0.0)) return 0;
    const double inside = static_cast<double>(arrow_length(width)) * half / static_cast<double>(arrow_half_width(width));
    return static_cast<long long>(std::ceil(inside / step_length));
}

void line_end(Machine& m, const Rect& clip, int end_style, long long tip_x, long long tip_y, double dir_x,
              double dir_y, int width, int colour) {
    if (end_style == end_round) {
        disc(m, clip, tip_x, tip_y, (width - 1) / 2, colour);
        return;
    }
    if (end_style != end_arrow) return;
    const double length = std::hypot(dir_x, dir_y);
    if (!(length > 0.0) || !std::isfinite(length)) return;
    const double ux = dir_x / length;
    const double uy = dir_y / length;
    const double back = static_cast<double>(arrow_length(width));
    const double side = static_cast<double>(arrow_half_width(width));
    const double tx = static_cast<double>(tip_x);
    const double ty = static_cast<double>(tip_y);
    const double bx = tx - back * ux;
    const double by = ty - back * uy;
    const double px[3] = {tx, bx - side * uy, bx + side * uy};
    const double py[3] = {ty, by + side * ux, by - side * ux};
    fill_triangle(m, clip, px, py, colour);
}

}  // namespace paint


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
    // A clip is a window's area and lies on the screen; one that does not is
    // still held to it.
    if (x < 0 || y < 0 || x >= m.video.width || y >= m.video.height) return;
    m.video.pixels[static_cast<std::size_t>(y) * m.video.width + x] =
        static_cast<std::uint8_t>(reduce_colour(m, c));
    detail::mark_written(m.video, x, y);
}


void fill_box(Machine& m, int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const Rect r = current_rect(m);
    const long long top = std::max<long long>(static_cast<long long>(r.y) + y1, r.y);
    const long long bottom = std::min(static_cast<long long>(r.y) + y2, clip_bottom(r));
    for (long long y = top; y <= bottom; ++y) {
        paint::pattern_span(m, r, y, static_cast<long long>(r.x) + x1, static_cast<long long>(r.x) + x2);
    }
}

int read_pixel(const Machine& m, int x, int y) {
    const Rect r = current_rect(m);
    const long long sx = static_cast<long long>(r.x) + x;
    const long long sy = static_cast<long long>(r.y) + y;
    if (sx < 0 || sy < 0 || sx >= m.video.width || sy >= m.video.height) return -1;
    return screen_pixel(m, static_cast<int>(sx), static_cast<int>(sy));
}

void draw_line(Machine& m, int x1, int y1, int x2, int y2) {
    const Rect r = current_rect(m);
    const long long sx1 = static_cast<long long>(r.x) + x1;
    const long long sy1 = static_cast<long long>(r.y) + y1;
    const long long sx2 = static_cast<long long>(r.x) + x2;
    const long long sy2 = static_cast<long long>(r.y) + y2;
    const std::uint16_t style = line_style_bits[m.draw.line_style];
    const int width = m.draw.line_width;
    // A one-pixel line without arrows is its stroke alone: a round end that
    // thin is the stroke's own end pixel in the stroke's own colour.
    if (width == 1 && m.draw.line_start_end != end_arrow && m.draw.line_finish_end != end_arrow) {
        paint::stroke_line(m, r, sx1, sy1, sx2, sy2, style, 0, 0, 0, 0);
        return;
    }
    const long long steps = std::max(std::llabs(sx2 - sx1), std::llabs(sy2 - sy1));
    const double dx = static_cast<double>(sx2 - sx1);
    const double dy = static_cast<double>(sy2 - sy1);
    const double step_length = steps > 0 ? std::hypot(dx, dy) / static_cast<double>(steps) : 0.0;
    const long long cut_start = m.draw.line_start_end == end_arrow ? paint::arrow_cut(width, step_length) : 0;
    const long long cut_finish = m.draw.line_finish_end == end_arrow ? paint::arrow_cut(width, step_length) : 0;
    paint::stroke_line(m, r, sx1, sy1, sx2, sy2, style, 0, (width - 1) / 2, cut_start, cut_finish);
    // The ends take the colour the style gives the line where it ends.
    paint::line_end(m, r, m.draw.line_start_end, sx1, sy1, -dx, -dy, width, paint::style_colour(m, style, 0));
    paint::line_end(m, r, m.draw.line_finish_end, sx2, sy2, dx, dy, width, paint::style_colour(m, style, steps));
}

void draw_box(Machine& m, int x1, int y1, int x2, int y2) {
    const Rect r = current_rect(m);
    const long long left = static_cast<long long>(r.x) + std::min(x1, x2);
    const long long right = static_cast<long long>(r.x) + std::max(x1, x2);
    const long long top = static_cast<long long>(r.y) + std::min(y1, y2);
    const long long bottom = static_cast<long long>(r.y) + std::max(y1, y2);
    const std::uint16_t style = line_style_bits[m.draw.line_style];
    if (left == right || top == bottom) {
        paint::stroke_line(m, r, left, top, right, bottom, style, 0, 0, 0, 0);
        return;
    }
    // Clockwise from the top-left corner, each corner once, the style running
    // on around the corners as along one line.
    const long long w = right - left;
    const long long h = bottom - top;
    paint::stroke_line(m, r, left, top, right, top, style, 0, 0, 0, 0);
    paint::stroke_line(m, r, right, top, right, bottom, style, w, 0, 1, 0);
    paint::stroke_line(m, r, right, bottom, left, bottom, style, w + h, 0, 1, 0);
    paint::stroke_line(m, r, left, bottom, left, top, style, 2 * w + h, 0, 1, 1);
}

}  // namespace platform
