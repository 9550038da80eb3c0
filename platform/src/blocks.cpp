// Screen blocks: rectangles copied out of the screen and back, row by row.
// Only the part on the screen (saving) or in the window (putting) is copied;
// the rest of a saved block holds colour 0.
#include "platform/blocks.h"

#include <algorithm>
#include <cstring>

#include "platform/video.h"
#include "platform/windows.h"

namespace platform {

Block save_block(const Machine& m, int x1, int y1, int x2, int y2) {
    if (x1 > x2) std::swap(x1, x2);
    if (y1 > y2) std::swap(y1, y2);
    const Rect r = current_rect(m);
    const long long w = static_cast<long long>(x2) - x1 + 1;
    const long long h = static_cast<long long>(y2) - y1 + 1;
    // A block never needs to be larger than the screen it came from; what lies
    // beyond the screen is saved as colour 0 up to that size.
    Block b;
    b.w = static_cast<int>(std::min<long long>(w, 2LL * m.video.width + 1));
    b.h = static_cast<int>(std::min<long long>(h, 2LL * m.video.height + 1));
    b.pixels.assign(static_cast<std::size_t>(b.w) * b.h, 0);
    const long long left = static_cast<long long>(r.x) + x1;
    const long long from = std::max(left, 0LL);
    const long long to = std::min(left + b.w, static_cast<long long>(m.video.width));
    if (from >= to) return b;
    for (int row = 0; row < b.h; ++row) {
        const long long sy = static_cast<long long>(r.y) + y1 + row;
        if (sy < 0 || sy >= m.video.height) continue;
        std::memcpy(&b.pixels[static_cast<std::size_t>(row) * b.w + (from - left)],
                    &m.video.pixels[static_cast<std::size_t>(sy) * m.video.width + from],
                    static_cast<std::size_t>(to - from));
    }
    return b;
}

void put_block(Machine& m, const Block& b, int x, int y) {
    // A block whose pixels do not fill its size was not made by save_block;
    // copying from it would read past its end.
    if (b.empty() || b.pixels.size() < static_cast<std::size_t>(b.w) * b.h) return;
    const Rect r = current_rect(m);
    // The block's rectangle on the screen, cut to the window.
    const long long left = static_cast<long long>(r.x) + x;
    const long long top = static_cast<long long>(r.y) + y;
    const long long x1 = std::max<long long>(left, r.x);
    const long long y1 = std::max<long long>(top, r.y);
    const long long x2 = std::min<long long>(left + b.w, static_cast<long long>(r.x) + r.w);
    const long long y2 = std::min<long long>(top + b.h, static_cast<long long>(r.y) + r.h);
    if (x1 >= x2 || y1 >= y2) return;
    const std::size_t span = static_cast<std::size_t>(x2 - x1);
    for (long long sy = y1; sy < y2; ++sy) {
        const std::uint8_t* from = &b.pixels[static_cast<std::size_t>(sy - top) * b.w + (x1 - left)];
        std::uint8_t* to = &m.video.pixels[static_cast<std::size_t>(sy) * m.video.width + x1];
        std::memcpy(to, from, span);
    }
}

}  // namespace platform
