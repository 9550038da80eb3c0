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
    if (std::all_of(axis.spans.begin(), axis.spans.end(), [](const Span& span) { return span.count <= 2; })) {
        axis.pairs.reserve(axis.spans.size());
        for (const Span& span : axis.spans) {
            const bool two = span.count == 2;
            axis.pairs.push_back({span.first, two ? span.first + 1 : span.first,
                                  two ? axis.weights[static_cast<std::size_t>(span.at)] : 256u});
        }
    }
    return axis;
}

void AreaScaler::set(int source_w, int source_h, platform::Rect box) {
    if (source_w != source_w_ || box.w != box_.w) x_ = build(source_w, box.w);
    if (source_h != source_h_ || box.h != box_.h) y_ = build(source_h, box.h);
    source_w_ = source_w;
    source_h_ = source_h;
    box_ = box;
    whole_x_ = source_w > 0 && box.w > 0 && box.w % source_w == 0 ? box.w / source_w : 0;
    whole_y_ = source_h > 0 && box.h > 0 && box.h % source_h == 0 ? box.h / source_h : 0;
}

void AreaScaler::draw_whole(const std::uint32_t* source, std::uint32_t* target, int pitch, int x0, int y0, int x1,
                            int y1) const {
    const std::size_t n = static_cast<std::size_t>(x1 - x0);
    for (int dy = y0; dy < y1; ++dy) {
        std::uint32_t* out = target + static_cast<std::size_t>(box_.y + dy) * pitch + box_.x + x0;
        if (dy > y0 && dy % whole_y_ != 0) {
            std::copy(out - pitch, out - pitch + n, out);
            continue;
        }
        const std::uint32_t* in = source + static_cast<std::size_t>(dy / whole_y_) * source_w_ + x0 / whole_x_;
        // The square the area starts in, whole squares, the square it ends in.
        std::uint32_t* o = out;
        std::uint32_t* const end = out + n;
        for (int left = std::min(whole_x_ - x0 % whole_x_, x1 - x0); left > 0; --left) *o++ = *in;
        ++in;
        if (whole_x_ == 2) {
            for (; end - o >= 2; o += 2, ++in) o[0] = o[1] = *in;
        } else {
            for (; end - o >= whole_x_; ++in) {
                for (int j = 0; j < whole_x_; ++j) *o++ = *in;
            }
        }
        while (o < end) *o++ = *in;
    }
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

namespace {

constexpr std::uint32_t opaque = 0xFF000000u;

// Two colours' worth of arithmetic in one word: red and blue 16 bits apart,
// green alone, each times a weight of at most 256.
struct Sum {
    std::uint32_t rb = 0;
    std::uint32_t g = 0;
    void add(std::uint32_t c, std::uint32_t w) {
        rb += (c & 0x00FF00FFu) * w;
        g += (c & 0x0000FF00u) * w;
    }
    // The weights added up to 256.
    std::uint32_t colour() const {
        return opaque | (((rb + 0x00800080u) >> 8) & 0x00FF00FFu) | (((g + 0x00008000u) >> 8) & 0x0000FF00u);
    }
};

// `weight` 256ths of a and the rest of b, as a Sum of the two gives it.
// Two pixels of one colour mix into that colour, and most of a picture is
// flat: that is the one question asked.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t weight) {
    if (a == b) return a | opaque;
    Sum sum;
    sum.add(a, weight);
    sum.add(b, 256 - weight);
    return sum.colour();
}

}  // namespace

// Every window pixel mixes at most two source pixels across and two rows
// down. The source rows are taken in order, each scaled across once, and
// only the two a window row mixes are kept: the upper and the lower.
void AreaScaler::draw_enlarged(const std::uint32_t* source, std::uint32_t* target, int pitch, int x0, int y0, int x1,
                               int y1) const {
    const std::size_t n = static_cast<std::size_t>(x1 - x0);
    std::vector<std::uint32_t> rows(2 * n);
    std::uint32_t* upper = rows.data();
    std::uint32_t* lower = upper + n;
    int upper_row = -1;
    int lower_row = -1;
    const Pair* across = x_.pairs.data() + x0;
    const auto scale_across = [&](int row, std::uint32_t* out) {
        const std::uint32_t* in = source + static_cast<std::size_t>(row) * source_w_;
        for (std::size_t i = 0; i < n; ++i) out[i] = mix(in[across[i].first], in[across[i].second], across[i].weight);
    };
    for (int dy = y0; dy < y1; ++dy) {
        const Pair& down = y_.pairs[static_cast<std::size_t>(dy)];
        if (down.first != upper_row) {
            if (down.first == lower_row) {
                std::swap(upper, lower);
                std::swap(upper_row, lower_row);
            } else {
                scale_across(down.first, upper);
                upper_row = down.first;
            }
        }
        std::uint32_t* out = target + static_cast<std::size_t>(box_.y + dy) * pitch + box_.x + x0;
        if (down.second == down.first) {
            std::copy(upper, upper + n, out);
            continue;
        }
        if (down.second != lower_row) {
            scale_across(down.second, lower);
            lower_row = down.second;
        }
        for (std::size_t i = 0; i < n; ++i) out[i] = mix(upper[i], lower[i], down.weight);
    }
}

void AreaScaler::draw(const std::uint32_t* source, std::uint32_t* target, int pitch, platform::Rect area) const {
    const int x0 = std::max(area.x, box_.x) - box_.x;
    const int y0 = std::max(area.y, box_.y) - box_.y;
    const int x1 = std::min(area.x + area.w, box_.x + box_.w) - box_.x;
    const int y1 = std::min(area.y + area.h, box_.y + box_.h) - box_.y;
    if (x1 <= x0 || y1 <= y0 || x_.spans.empty() || y_.spans.empty()) return;
    if (whole_x_ > 0 && whole_y_ > 0) {
        draw_whole(source, target, pitch, x0, y0, x1, y1);
        return;
    }
    if (!x_.pairs.empty() && !y_.pairs.empty()) {
        draw_enlarged(source, target, pitch, x0, y0, x1, y1);
        return;
    }
    // First across, then down: each source row is scaled across once into
    // one of a few rows kept here, and a window row mixes the rows it
    // covers. Neighbouring window rows mostly share their source rows.
    const std::size_t n = static_cast<std::size_t>(x1 - x0);
    struct Across {
        int row = -1;
        std::vector<std::uint32_t> pixels;
    };
    Across kept[4];
    int next = 0;
    // `busy_from` and `busy_to` are the rows the window row under way needs,
    // which must stay.
    const auto across = [&](int row, int busy_from, int busy_to) -> const std::uint32_t* {
        for (const Across& a : kept) {
            if (a.row == row) return a.pixels.data();
        }
        while (kept[next].row >= busy_from && kept[next].row < busy_to) next = (next + 1) % 4;
        Across& a = kept[next];
        next = (next + 1) % 4;
        a.row = row;
        a.pixels.resize(n);
        const std::uint32_t* in = source + static_cast<std::size_t>(row) * source_w_;
        if (!x_.pairs.empty()) {
            const Pair* pair = x_.pairs.data() + x0;
            for (std::size_t i = 0; i < n; ++i) a.pixels[i] = mix(in[pair[i].first], in[pair[i].second], pair[i].weight);
            return a.pixels.data();
        }
        for (int dx = x0; dx < x1; ++dx) {
            const Span& sx = x_.spans[static_cast<std::size_t>(dx)];
            std::uint32_t& out = a.pixels[static_cast<std::size_t>(dx - x0)];
            const std::uint32_t* covered = in + sx.first;
            if (sx.count == 1) {
                out = covered[0];
                continue;
            }
            // Two pixels of one colour mix into that colour: most of a
            // picture is flat.
            if (sx.count == 2 && covered[0] == covered[1]) {
                out = covered[0] | opaque;
                continue;
            }
            Sum sum;
            for (int i = 0; i < sx.count; ++i) sum.add(covered[i], x_.weights[static_cast<std::size_t>(sx.at + i)]);
            out = sum.colour();
        }
        return a.pixels.data();
    };
    for (int dy = y0; dy < y1; ++dy) {
        const Span& sy = y_.spans[static_cast<std::size_t>(dy)];
        std::uint32_t* out = target + static_cast<std::size_t>(box_.y + dy) * pitch + box_.x + x0;
        if (sy.count == 1) {
            const std::uint32_t* row = across(sy.first, sy.first, sy.first + 1);
            std::copy(row, row + n, out);
            continue;
        }
        // A window row covers at most a few source rows, unless the picture
        // is shrunk a lot; the kept rows hold four.
        const std::uint32_t* rows[4];
        const int count = std::min(sy.count, 4);
        std::uint32_t weights[4] = {};
        for (int j = 0; j < sy.count; ++j) weights[std::min(j, 3)] += y_.weights[static_cast<std::size_t>(sy.at + j)];
        for (int j = 0; j < count; ++j) rows[j] = across(sy.first + j, sy.first, sy.first + count);
        if (count == 2) {
            for (std::size_t i = 0; i < n; ++i) out[i] = mix(rows[0][i], rows[1][i], weights[0]);
            continue;
        }
        for (std::size_t i = 0; i < n; ++i) {
            Sum sum;
            for (int j = 0; j < count; ++j) sum.add(rows[j][i], weights[j]);
            out[i] = sum.colour();
        }
    }
}

}  // namespace frontends::window
