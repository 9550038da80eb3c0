// The 4:3 letterbox, the mapping of window pixels back to screen pixels, and
// the composed picture with our arrow cursor and the dotted rubber band.
#include "window/frame.h"

#include <algorithm>
#include <cstring>

#include "platform/host.h"
#include "platform/video.h"

namespace frontends::window {
namespace {

// Our arrow: 'X' outline (black), '#' body (white), '.' shows the screen.
constexpr const char* cursor_rows[cursor_height] = {
    "X.........",
    "XX........",
    "X#X.......",
    "X##X......",
    "X###X.....",
    "X####X....",
    "X#####X...",
    "X######X..",
    "X#######X.",
    "X####XXXXX",
    "X##X##X...",
    "X#X.X##X..",
    "XX..X##X..",
    ".....X##X.",
    ".....X##X.",
    "......XX..",
};

constexpr std::uint32_t opaque = 0xFF000000u;
constexpr std::uint32_t black = opaque;
constexpr std::uint32_t white = 0xFFFFFFFFu;

// The overlay is drawn only into the rows being composed again; the others
// keep the overlay they were composed with.
struct RowRange {
    std::int64_t first;
    std::int64_t last;
};

// The band has to be seen on every background, so its dots show the
// inverse of what lies beneath, as the drivers of the time drew it in XOR.
void draw_band(std::vector<std::uint32_t>& argb, int w, RowRange rows, int x0, int y0, int x1, int y1) {
    // In 64 bits, so a corner at the very end of int's range cannot overflow.
    const std::int64_t left = std::min(x0, x1);
    const std::int64_t right = std::max(x0, x1);
    const std::int64_t top = std::min(y0, y1);
    const std::int64_t bottom = std::max(y0, y1);
    // Only the part of each edge on the screen is walked: the fixed corner
    // may lie far outside it.
    const auto dot = [&](std::int64_t x, std::int64_t y) {
        if (x < 0 || y < rows.first || x >= w || y > rows.last || ((x + y) & 1) != 0) return;
        argb[static_cast<std::size_t>(y * w + x)] ^= 0x00FFFFFFu;
    };
    const std::int64_t last_x = std::min<std::int64_t>(right, w - 1);
    for (std::int64_t x = std::max<std::int64_t>(left, 0); x <= last_x; ++x) {
        dot(x, top);
        if (bottom != top) dot(x, bottom);
    }
    const std::int64_t last_y = std::min(bottom - 1, rows.last);
    for (std::int64_t y = std::max(top + 1, rows.first); y <= last_y; ++y) {
        dot(left, y);
        if (right != left) dot(right, y);
    }
}

void draw_cursor(std::vector<std::uint32_t>& argb, int w, RowRange rows, int x0, int y0) {
    if (x0 >= w || x0 <= -cursor_width) return;
    for (int row = 0; row < cursor_height; ++row) {
        const std::int64_t y = std::int64_t{y0} + row;
        if (y < rows.first || y > rows.last) continue;
        for (int col = 0; col < cursor_width; ++col) {
            const int x = x0 + col;
            const char c = cursor_rows[row][col];
            if (x < 0 || x >= w || c == '.') continue;
            argb[static_cast<std::size_t>(y) * w + x] = c == 'X' ? black : white;
        }
    }
}

}  // namespace

std::uint32_t argb_of(platform::Rgb c) {
    return opaque | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

Palette argb_palette(const platform::Machine& m) {
    Palette palette{};
    for (int c = 0; c < 256; ++c) palette[c] = argb_of(platform::shown_colour(m, c));
    return palette;
}

std::vector<std::uint32_t> screen_argb(const platform::Machine& m) {
    const Palette palette = argb_palette(m);
    const std::vector<std::uint8_t>& pixels = platform::screen_pixels(m);
    std::vector<std::uint32_t> argb(pixels.size());
    std::transform(pixels.begin(), pixels.end(), argb.begin(), [&](std::uint8_t c) { return palette[c]; });
    return argb;
}

platform::Rect letterbox(int window_w, int window_h) {
    if (window_w <= 0 || window_h <= 0) return {};
    int w = window_w;
    int h = window_h;
    // 64-bit products, so a huge window cannot overflow the comparison.
    if (std::int64_t{window_w} * 3 > std::int64_t{window_h} * 4) {
        w = static_cast<int>(std::int64_t{window_h} * 4 / 3);
    } else {
        h = static_cast<int>(std::int64_t{window_w} * 3 / 4);
    }
    return {(window_w - w) / 2, (window_h - h) / 2, w, h};
}

ScreenPoint window_to_screen(int window_x, int window_y, int window_w, int window_h,
                             int screen_w, int screen_h) {
    const platform::Rect box = letterbox(window_w, window_h);
    if (box.w <= 0 || box.h <= 0 || screen_w <= 0 || screen_h <= 0) return {};
    // The centre of the window pixel decides, as in the nearest-neighbour
    // scaling that draws the picture.
    const auto map = [](int from, int origin, int extent, int size) {
        const std::int64_t twice = 2 * (std::int64_t{from} - origin) + 1;
        const std::int64_t v = twice < 0 ? -1 : twice * size / (2 * std::int64_t{extent});
        return static_cast<int>(std::clamp<std::int64_t>(v, 0, size - 1));
    };
    return {map(window_x, box.x, box.w, screen_w), map(window_y, box.y, box.h, screen_h)};
}

RowBand FrameCache::overlay_rows(const Overlay& o, int h) {
    std::int64_t first = h;
    std::int64_t last = -1;
    if (o.cursor_shown) {
        first = o.mouse_y;
        last = std::int64_t{o.mouse_y} + cursor_height - 1;
    }
    if (o.band_shown) {
        first = std::min<std::int64_t>(first, std::min(o.band_y0, o.mouse_y));
        last = std::max<std::int64_t>(last, std::max(o.band_y0, o.mouse_y));
    }
    first = std::max<std::int64_t>(first, 0);
    last = std::min<std::int64_t>(last, h - 1);
    if (last < first) return {};
    return {static_cast<int>(first), static_cast<int>(last - first + 1)};
}

RowBand FrameCache::update(const platform::Machine& m) {
    const int w = platform::screen_width(m);
    const int h = platform::screen_height(m);
    const Palette palette = argb_palette(m);
    const platform::Overlay over = platform::overlay(m);
    const std::vector<std::uint8_t>& pixels = platform::screen_pixels(m);
    // Where the mouse is matters only while something follows it.
    Overlay overlay{over.cursor_shown, over.band_shown};
    if (over.cursor_shown || over.band_shown) {
        overlay.mouse_x = over.mouse_x;
        overlay.mouse_y = over.mouse_y;
    }
    if (over.band_shown) {
        overlay.band_x0 = over.band_x0;
        overlay.band_y0 = over.band_y0;
    }

    const std::size_t row_size = static_cast<std::size_t>(std::max(w, 0));
    const std::size_t count = row_size * static_cast<std::size_t>(std::max(h, 0));
    // Every frame compares the whole screen, so the comparison must be cheap
    // on every standard library: memcmp is, an element loop is not (the web
    // build's vector comparison costs some twenty times as much).
    const auto same_row = [&](int y) {
        const std::size_t at = static_cast<std::size_t>(y) * row_size;
        return row_size == 0 || std::memcmp(pixels.data() + at, pixels_.data() + at, row_size) == 0;
    };
    int first = h;
    int last = -1;
    const auto include = [&](RowBand rows) {
        if (rows.empty()) return;
        first = std::min(first, rows.first);
        last = std::max(last, rows.first + rows.count - 1);
    };
    if (!valid_ || w != width_ || h != height_ || palette != palette_ || pixels.size() != count) {
        pixels_.assign(count, 0);
        argb_.assign(count, black);
        include({0, h});
    } else {
        // Rows are compared from the top and from the bottom; what lies
        // between the first and the last change is composed again as a whole.
        int top = 0;
        while (top < h && same_row(top)) ++top;
        int bottom = h - 1;
        while (bottom > top && same_row(bottom)) --bottom;
        if (top < h) include({top, bottom - top + 1});
        if (overlay != overlay_) {
            include(overlay_rows(overlay_, h));
            include(overlay_rows(overlay, h));
        }
    }
    valid_ = true;
    width_ = w;
    height_ = h;
    palette_ = palette;
    overlay_ = overlay;
    if (last < first) return {};

    const std::size_t from = static_cast<std::size_t>(first) * row_size;
    const std::size_t to = std::min(static_cast<std::size_t>(last + 1) * row_size, pixels.size());
    std::copy(pixels.begin() + from, pixels.begin() + to, pixels_.begin() + from);
    for (std::size_t i = from; i < to; ++i) argb_[i] = palette_[pixels_[i]];
    const RowRange rows{first, last};
    if (overlay.band_shown) draw_band(argb_, w, rows, over.band_x0, over.band_y0, over.mouse_x, over.mouse_y);
    if (overlay.cursor_shown) draw_cursor(argb_, w, rows, over.mouse_x, over.mouse_y);
    return {first, last - first + 1};
}

}  // namespace frontends::window
