/*
 * Scans each touched rectangle row by row against a kept copy and updates that copy in the same
 * pass; until take has set a size, changed finds nothing.
 */
#include "web/shown_screen.h"

#include <algorithm>

namespace frontends::web {

void ShownScreen::take(const std::uint32_t* screen, int width, int height) {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    shown_.assign(screen, screen + static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_));
}

platform::Rect ShownScreen::changed(const std::uint32_t* screen, platform::Rect r) {
    const int x0 = std::max(r.x, 0);
    const int y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + std::max(r.w, 0), width_);
    const int y1 = std::min(r.y + std::max(r.h, 0), height_);
    if (x1 <= x0 || y1 <= y0) return {};
    // The bounds start inside out, so the first differing row sets them, and with none bottom
    // stays at y0, above top.
    int left = x1;
    int right = x0;
    int top = y1;
    int bottom = y0;
    for (int y = y0; y < y1; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        const std::uint32_t* now = screen + row;
        std::uint32_t* drawn = shown_.data() + row;
        int first = x0;
        while (first < x1 && now[first] == drawn[first]) ++first;
        if (first == x1) continue;
        // This scan needs no bound, as the pixel at first differs and stops it.
        int last = x1 - 1;
        while (now[last] == drawn[last]) --last;
        // Differences at columns 3 and 7 copy 3 to 7 and give right 8, one past the last.
        std::copy(now + first, now + last + 1, drawn + first);
        left = std::min(left, first);
        right = std::max(right, last + 1);
        top = std::min(top, y);
        bottom = y + 1;
    }
    if (bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

}  // namespace frontends::web
