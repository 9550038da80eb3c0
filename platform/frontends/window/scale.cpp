#include "window/scale.h"

#include <algorithm>

namespace frontends::window {

// Window pixel d covers [d * source, (d + 1) * source) and source pixel i
// covers [i * target, (i + 1) * target), in units of 1 / (source * target)
// of the whole axis, so every overlap is an exact integer.
AreaScaler::Axis AreaScaler::build(int source, int target) {
    Axis axis;
    if (source <= 0 || target <= 0) return axis;
    axis.spans.resize(static_cast<std::size_t>(target));
    const std::int64_t s = source;
    const std::int64_t t = target;
    for (std::int64_t d = 0; d < t; ++d) {
        const std::int64_t lo = d * s;
        const std::int64_t hi = lo + s;
        Span& span = axis.spans[static_cast<std::size_t>(d)];
        span.first = static_cast<int>(lo / t);
        const int last = static_cast<int>((hi - 1) / t);
        span.count = last - span.first + 1;
        span.at = static_cast<int>(axis.weights.size());
        int total = 0;
        int heaviest = span.at;
        for (int i = span.first; i <= last; ++i) {
            const std::int64_t overlap = std::min(hi, (i + 1) * t) - std::max(lo, i * t);
            const auto w = static_cast<std::uint16_t>((overlap * 256 + s / 2) / s);
            axis.weights.push_back(w);
            total += w;
            if (w > axis.weights[static_cast<std::size_t>(heaviest)]) heaviest = static_cast<int>(axis.weights.size()) - 1;
        }
        // Rounding must not brighten or darken a flat area.
        axis.weights[static_cast<std::size_t>(heaviest)] =
            static_cast<std::uint16_t>(axis.weights[static_cast<std::size_t>(heaviest)] + 256 - total);
    }
    return axis;
}

void AreaScaler::set(int source_w, int source_h, platform::Rect box) {
    if (source_w != source_w_ || box.w != box_.w) x_ = build(source_w, box.w);
    if (source_h != source_h_ || box.h != box_.h) y_ = build(source_h, box.h);
    source_w_ = source_w;
    source_h_ = source_h;
    box_ = box;
}

void AreaScaler::Axis::affected(int from, int to, int source, int& lo, int& hi) const {
    const std::int64_t t = static_cast<std::int64_t>(spans.size());
    // d depends on [from, to) when d * source < to * t and (d + 1) * source > from * t.
    lo = static_cast<int>(std::int64_t{from} * t / source);
    hi = static_cast<int>((std::int64_t{to} * t + source - 1) / source);
    lo = std::clamp<int>(lo, 0, static_cast<int>(t));
    hi = std::clamp<int>(hi, lo, static_cast<int>(t));
}

platform::Rect AreaScaler::affected(platform::Rect r) const {
    if (r.w <= 0 || r.h <= 0 || source_w_ <= 0 || source_h_ <= 0 || x_.spans.empty() || y_.spans.empty()) return {};
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    x_.affected(r.x, r.x + r.w, source_w_, x0, x1);
    y_.affected(r.y, r.y + r.h, source_h_, y0, y1);
    if (x1 <= x0 || y1 <= y0) return {};
    return {box_.x + x0, box_.y + y0, x1 - x0, y1 - y0};
}

void AreaScaler::draw(const std::uint32_t* source, std::uint32_t* target, int pitch, platform::Rect area) const {
    const int x0 = std::max(area.x, box_.x) - box_.x;
    const int y0 = std::max(area.y, box_.y) - box_.y;
    const int x1 = std::min(area.x + area.w, box_.x + box_.w) - box_.x;
    const int y1 = std::min(area.y + area.h, box_.y + box_.h) - box_.y;
    if (x1 <= x0 || y1 <= y0 || x_.spans.empty() || y_.spans.empty()) return;
    const Span* previous = nullptr;
    for (int dy = y0; dy < y1; ++dy) {
        const Span& sy = y_.spans[static_cast<std::size_t>(dy)];
        std::uint32_t* out = target + static_cast<std::size_t>(box_.y + dy) * pitch + box_.x;
        // A window row that takes the same one source row as the row above
        // it (every row but the first of a pixel scaled up) is a copy of it.
        if (previous != nullptr && sy.count == 1 && previous->count == 1 && sy.first == previous->first) {
            std::copy(out - pitch + x0, out - pitch + x1, out + x0);
            continue;
        }
        previous = &sy;
        for (int dx = x0; dx < x1; ++dx) {
            const Span& sx = x_.spans[static_cast<std::size_t>(dx)];
            if (sx.count == 1 && sy.count == 1) {
                out[dx] = source[static_cast<std::size_t>(sy.first) * source_w_ + sx.first];
                continue;
            }
            std::uint32_t r = 0, g = 0, b = 0;
            for (int j = 0; j < sy.count; ++j) {
                const std::uint32_t wy = y_.weights[static_cast<std::size_t>(sy.at + j)];
                const std::uint32_t* row = source + static_cast<std::size_t>(sy.first + j) * source_w_ + sx.first;
                for (int i = 0; i < sx.count; ++i) {
                    const std::uint32_t w = wy * x_.weights[static_cast<std::size_t>(sx.at + i)];
                    const std::uint32_t c = row[i];
                    r += ((c >> 16) & 0xFF) * w;
                    g += ((c >> 8) & 0xFF) * w;
                    b += (c & 0xFF) * w;
                }
            }
            // The weights of a pixel sum to 256 * 256.
            out[dx] = 0xFF000000u | (((r + 32768) >> 16) << 16) | (((g + 32768) >> 16) << 8) | ((b + 32768) >> 16);
        }
    }
}

}  // namespace frontends::window
