// Screen blocks: rectangles copied out of the screen and back, row by row.
// Only the part on the screen (saving) or in the window (putting) is copied;
// the rest of a saved block holds colour 0.
#include "platform/blocks.h"

#include <algorithm>
#include <cstring>

#include "platform/draw.h"
#include "platform/video.h"
#include "platform/windows.h"

namespace platform {

namespace {

// One row between a block and the screen (never overlapping). Most rows are a
// symbol's width, a few dozen pixels, for which a call to memcpy costs more
// than the copy: two overlapping copies of a fixed size, which the compiler
// makes a load and a store each, cover every length from that size to
// twice it.
inline void copy_row(std::uint8_t* to, const std::uint8_t* from, std::size_t n) {
    if (n >= 16 && n <= 32) {
        std::memcpy(to, from, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8 && n < 16) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else {
        std::memcpy(to, from, n);
    }
}

}  // namespace

Block save_block(const Machine& m, int x1, int y1, int x2, int y2) {
    Block b;
    save_block_into(m, b, x1, y1, x2, y2);
    return b;
}

void save_block_into(const Machine& m, Block& b, int x1, int y1, int x2, int y2) {
    b.w = 0;
    b.h = 0;
    b.x_offset = 0;
    b.y_offset = 0;
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const Rect r = current_rect(m);
    const long long width = m.video.width;
    const long long height = m.video.height;
    // The rectangle in screen pixels, cut to the screen and one screen's size
    // around it: a block never needs more, and its part on the screen stays.
    const long long left = static_cast<long long>(r.x) + x1;
    const long long top = static_cast<long long>(r.y) + y1;
    const long long kept_left = std::max(left, -width);
    const long long kept_top = std::max(top, -height);
    const long long kept_right = std::min(static_cast<long long>(r.x) + x2, 2 * width - 1);
    const long long kept_bottom = std::min(static_cast<long long>(r.y) + y2, 2 * height - 1);
    if (kept_left > kept_right || kept_top > kept_bottom) {
        b.pixels.clear();
        return;
    }
    b.w = static_cast<int>(kept_right - kept_left + 1);
    b.h = static_cast<int>(kept_bottom - kept_top + 1);
    b.x_offset = static_cast<int>(kept_left - left);
    b.y_offset = static_cast<int>(kept_top - top);
    // Every pixel is written once, copied from the screen or colour 0 where
    // the rectangle lies off it: storage of the same size is not filled first.
    b.pixels.resize(static_cast<std::size_t>(b.w) * b.h);
    const auto row_size = static_cast<std::size_t>(b.w);
    const long long from = std::clamp(kept_left, 0LL, width);
    const long long to = std::clamp(kept_right + 1, from, width);
    // The rows on the screen, and in them the columns on the screen.
    const long long first_row = std::clamp(-kept_top, 0LL, static_cast<long long>(b.h));
    const long long end_row = std::clamp(height - kept_top, first_row, static_cast<long long>(b.h));
    const auto before = static_cast<std::size_t>(from - kept_left);
    const auto on_screen = static_cast<std::size_t>(to - from);
    std::uint8_t* out = b.pixels.data();
    std::uint8_t* const end = out + row_size * b.h;
    if (on_screen == 0) {
        std::memset(out, 0, row_size * b.h);
        return;
    }
    if (first_row > 0) std::memset(out, 0, row_size * static_cast<std::size_t>(first_row));
    out += row_size * static_cast<std::size_t>(first_row);
    const std::size_t after = row_size - before - on_screen;
    const auto screen_row = static_cast<std::size_t>(m.video.width);
    const std::uint8_t* in = m.video.pixels.data() + static_cast<std::size_t>(kept_top + first_row) * screen_row +
                             static_cast<std::size_t>(from);
    if (before == 0 && after == 0) {
        // The whole row lies on the screen: the common case, a plain copy.
        for (long long row = first_row; row < end_row; ++row, out += row_size, in += screen_row) {
            copy_row(out, in, row_size);
        }
    } else {
        for (long long row = first_row; row < end_row; ++row, out += row_size, in += screen_row) {
            if (before > 0) std::memset(out, 0, before);
            copy_row(out + before, in, on_screen);
            if (after > 0) std::memset(out + before + on_screen, 0, after);
        }
    }
    if (out < end) std::memset(out, 0, static_cast<std::size_t>(end - out));
}

void put_block(Machine& m, const Block& b, int x, int y) {
    // A block whose pixels do not fill its size was not made by save_block;
    // copying from it would read past its end.
    if (b.empty() || b.pixels.size() < static_cast<std::size_t>(b.w) * b.h) return;
    const Rect r = current_rect(m);
    // The block's rectangle on the screen, cut to the window.
    const long long left = static_cast<long long>(r.x) + x + b.x_offset;
    const long long top = static_cast<long long>(r.y) + y + b.y_offset;
    const long long x1 = std::max<long long>(left, r.x);
    const long long y1 = std::max<long long>(top, r.y);
    const long long x2 = std::min<long long>(left + b.w, static_cast<long long>(r.x) + r.w);
    const long long y2 = std::min<long long>(top + b.h, static_cast<long long>(r.y) + r.h);
    if (x1 >= x2 || y1 >= y2) return;
    const std::size_t span = static_cast<std::size_t>(x2 - x1);
    const auto block_row = static_cast<std::size_t>(b.w);
    const auto screen_row = static_cast<std::size_t>(m.video.width);
    const std::uint8_t* from = b.pixels.data() + static_cast<std::size_t>(y1 - top) * block_row +
                               static_cast<std::size_t>(x1 - left);
    std::uint8_t* to = m.video.pixels.data() + static_cast<std::size_t>(y1) * screen_row + static_cast<std::size_t>(x1);
    for (long long sy = y1; sy < y2; ++sy, from += block_row, to += screen_row) copy_row(to, from, span);
    detail::mark_written_rect(m.video, x1, y1, x2 - 1, y2 - 1);
}

}  // namespace platform
