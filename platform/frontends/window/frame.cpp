// The 4:3 letterbox, the mapping of window pixels back to screen pixels, and
// the composed picture with our arrow cursor and the dotted rubber band.
#include "window/frame.h"

#include <algorithm>
#include <array>
#include <limits>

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

// The overlay is drawn only into the parts being composed again; the others
// keep the overlay they were composed with (the band's dots invert, so a
// second drawing would undo the first).
struct Clip {
    std::int64_t left;
    std::int64_t top;
    std::int64_t right;   // inclusive
    std::int64_t bottom;  // inclusive
    bool holds(std::int64_t x, std::int64_t y) const {
        return x >= left && x <= right && y >= top && y <= bottom;
    }
};

Clip clip_of(const platform::Rect& r) {
    return {r.x, r.y, std::int64_t{r.x} + r.w - 1, std::int64_t{r.y} + r.h - 1};
}

// The band has to be seen on every background, so its dots show the
// inverse of what lies beneath, as the drivers of the time drew it in XOR.
void draw_band(std::vector<std::uint32_t>& argb, int w, Clip clip, int x0, int y0, int x1, int y1) {
    // In 64 bits, so a corner at the very end of int's range cannot overflow.
    const std::int64_t left = std::min(x0, x1);
    const std::int64_t right = std::max(x0, x1);
    const std::int64_t top = std::min(y0, y1);
    const std::int64_t bottom = std::max(y0, y1);
    // Only the part of each edge inside the clip is walked: the fixed corner
    // may lie far outside the screen.
    const auto dot = [&](std::int64_t x, std::int64_t y) {
        if (!clip.holds(x, y) || ((x + y) & 1) != 0) return;
        argb[static_cast<std::size_t>(y * w + x)] ^= 0x00FFFFFFu;
    };
    const std::int64_t last_x = std::min(right, clip.right);
    for (std::int64_t x = std::max(left, clip.left); x <= last_x; ++x) {
        dot(x, top);
        if (bottom != top) dot(x, bottom);
    }
    const std::int64_t last_y = std::min(bottom - 1, clip.bottom);
    for (std::int64_t y = std::max(top + 1, clip.top); y <= last_y; ++y) {
        dot(left, y);
        if (right != left) dot(right, y);
    }
}

void draw_cursor(std::vector<std::uint32_t>& argb, int w, Clip clip, int x0, int y0) {
    for (int row = 0; row < cursor_height; ++row) {
        const std::int64_t y = std::int64_t{y0} + row;
        for (int col = 0; col < cursor_width; ++col) {
            const std::int64_t x = std::int64_t{x0} + col;
            const char c = cursor_rows[row][col];
            if (c == '.' || !clip.holds(x, y)) continue;
            argb[static_cast<std::size_t>(y * w + x)] = c == 'X' ? black : white;
        }
    }
}

// The rectangle from (left, top) to (right, bottom) inclusive, clipped to a
// w x h screen; empty when nothing of it is on the screen.
platform::Rect clipped(std::int64_t left, std::int64_t top, std::int64_t right, std::int64_t bottom,
                       int w, int h) {
    left = std::max<std::int64_t>(left, 0);
    top = std::max<std::int64_t>(top, 0);
    right = std::min<std::int64_t>(right, w - 1);
    bottom = std::min<std::int64_t>(bottom, h - 1);
    if (right < left || bottom < top) return {};
    return {static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left + 1),
            static_cast<int>(bottom - top + 1)};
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

RowBand Damage::rows() const {
    int first = std::numeric_limits<int>::max();
    int last = -1;
    for (const platform::Rect& r : rects) {
        first = std::min(first, r.y);
        last = std::max(last, r.y + r.h - 1);
    }
    if (last < 0) return {};
    return {first, last - first + 1};
}

platform::Rect FrameCache::overlay_area(const platform::Overlay& o, int w, int h) {
    if (!o.cursor_shown && !o.band_shown) return {};
    std::int64_t left = std::numeric_limits<std::int64_t>::max();
    std::int64_t top = left;
    std::int64_t right = std::numeric_limits<std::int64_t>::min();
    std::int64_t bottom = right;
    if (o.cursor_shown) {
        left = o.mouse_x;
        top = o.mouse_y;
        right = std::int64_t{o.mouse_x} + cursor_width - 1;
        bottom = std::int64_t{o.mouse_y} + cursor_height - 1;
    }
    if (o.band_shown) {
        left = std::min<std::int64_t>(left, std::min(o.band_x0, o.mouse_x));
        top = std::min<std::int64_t>(top, std::min(o.band_y0, o.mouse_y));
        right = std::max<std::int64_t>(right, std::max(o.band_x0, o.mouse_x));
        bottom = std::max<std::int64_t>(bottom, std::max(o.band_y0, o.mouse_y));
    }
    return clipped(left, top, right, bottom, w, h);
}

Damage FrameCache::update(platform::Machine& m) {
    const int w = platform::screen_width(m);
    const int h = platform::screen_height(m);
    // The machine says what its writers touched; nothing here compares pixels.
    platform::ScreenDamage written = platform::take_damage(m);
    const platform::Overlay over = platform::overlay(m);
    const std::vector<std::uint8_t>& pixels = platform::screen_pixels(m);
    // Where the mouse is matters only while something follows it; the
    // buttons held show nowhere.
    platform::Overlay overlay;
    overlay.cursor_shown = over.cursor_shown;
    overlay.band_shown = over.band_shown;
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
    // As many blocks as the machine marks a row in (its widest mode has
    // fewer), so the overlay's are kept on the stack.
    const int blocks = std::min((w + damage_block_width - 1) / damage_block_width, platform::written_blocks_per_row);
    // The overlay's old and new places, in the rows and columns of each
    // column block it covers.
    std::array<int, platform::written_blocks_per_row> first;
    std::array<int, platform::written_blocks_per_row> last;
    std::array<int, platform::written_blocks_per_row> left;
    std::array<int, platform::written_blocks_per_row> right;
    first.fill(h);
    last.fill(-1);
    left.fill(w);
    right.fill(-1);
    const auto include = [&](const platform::Rect& r) {
        if (r.w <= 0 || r.h <= 0) return;
        for (int b = r.x / damage_block_width; b <= std::min((r.x + r.w - 1) / damage_block_width, blocks - 1); ++b) {
            first[b] = std::min(first[b], r.y);
            last[b] = std::max(last[b], r.y + r.h - 1);
            left[b] = std::min(left[b], std::max(r.x, b * damage_block_width));
            right[b] = std::max(right[b], std::min(r.x + r.w, (b + 1) * damage_block_width) - 1);
        }
    };
    Damage damage;
    const bool anew = !valid_ || written.all || w != width_ || h != height_ || pixels.size() != count;
    if (anew) {
        palette_ = argb_palette(m);
        if (order_ == Order::canvas_rgba) {
            for (std::uint32_t& c : palette_) c = (c & 0xFF00FF00u) | ((c >> 16) & 0xFFu) | ((c & 0xFFu) << 16);
        }
        argb_.assign(count, black);
        if (w > 0 && h > 0) damage.rects.push_back({0, 0, w, h});
    } else {
        damage.rects = std::move(written.rects);
        if (overlay != overlay_) {
            include(overlay_area(overlay_, w, h));
            include(overlay_area(overlay, w, h));
        }
    }
    valid_ = true;
    width_ = w;
    height_ = h;
    overlay_ = overlay;

    // Neighbouring blocks the overlay changed in the same rows, across their
    // common edge, make one rectangle; it may overlap what the machine
    // wrote, which is only composed twice.
    bool widens = false;  // the last rectangle is the overlay's, in the block before
    for (int b = 0; b < blocks && !anew; ++b) {
        if (last[b] < first[b]) {
            widens = false;
            continue;
        }
        const platform::Rect r{left[b], first[b], right[b] - left[b] + 1, last[b] - first[b] + 1};
        platform::Rect* previous = widens ? &damage.rects.back() : nullptr;
        if (previous != nullptr && previous->x + previous->w == r.x && previous->y == r.y && previous->h == r.h) {
            previous->w += r.w;
        } else {
            damage.rects.push_back(r);
        }
        widens = true;
    }
    for (const platform::Rect& r : damage.rects) {
        for (int y = r.y; y < r.y + r.h; ++y) {
            const std::size_t from = static_cast<std::size_t>(y) * row_size + r.x;
            const std::size_t to = from + static_cast<std::size_t>(r.w);
            for (std::size_t i = from; i < to; ++i) argb_[i] = palette_[pixels[i]];
        }
        const Clip clip = clip_of(r);
        if (overlay.band_shown) draw_band(argb_, w, clip, over.band_x0, over.band_y0, over.mouse_x, over.mouse_y);
        if (overlay.cursor_shown) draw_cursor(argb_, w, clip, over.mouse_x, over.mouse_y);
    }
    return damage;
}

}  // namespace frontends::window
