// Circles, ellipses and elliptic arcs. One quarter of the outline is worked
// out and mirrored into the other three, so every outline is symmetric about
// both axes through its centre; fills and outlines share that quarter, so a
// fill meets its outline exactly. Any pixel of the quarter can be computed on
// its own, which lets a huge ellipse be drawn by visiting only the rows and
// columns of the window.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

#include "draw_paint.h"
#include "platform/draw.h"
#include "platform/windows.h"

namespace platform {
namespace {

struct Offset {
    long long x = 0;  // from the centre, to the right
    long long y = 0;  // from the centre, upwards
    bool vertical = false;  // a wide stroke crosses here with a column, not a row
};

long long round_half_up(double v) { return static_cast<long long>(v + 0.5); }

// Smallest k in [low, high] with pred(k), or high + 1; pred is false then true.
template <class Pred>
long long first_where(long long low, long long high, Pred pred) {
    while (low <= high) {
        const long long mid = low + (high - low) / 2;
        if (pred(mid)) {
            high = mid - 1;
        } else {
            low = mid + 1;
        }
    }
    return low;
}

// The first quadrant of the outline of an ellipse with radii rx, ry > 0, as
// one list of pixels from (rx, 0) counter-clockwise to (0, ry). Where the
// curve is steep (the side) it has one pixel per row; where it is flat (the
// top) one pixel per column. Along the list x never grows and y never
// shrinks, so the pixels come in the order of their angles.
class Quarter {
public:
    Quarter(long long rx, long long ry) : rx_(rx), ry_(ry) {
        const double fx = static_cast<double>(rx);
        const double fy = static_cast<double>(ry);
        // The top takes the columns up to the point where the slope is 1.
        top_last_x_ = std::min(static_cast<long long>(fx * fx / std::hypot(fx, fy)), rx - 1);
        side_last_y_ = std::max(top_y(top_last_x_) - 1, 0LL);
        side_count_ = side_last_y_ + 1;
        count_ = side_count_ + top_last_x_ + 1;
        // Pixels on the x axis lead the list, pixels on the y axis end it.
        on_x_axis_ = first_where(0, count_ - 1, [this](long long j) { return at(j).y > 0; });
        on_y_axis_ = count_ - first_where(0, count_ - 1, [this](long long j) { return at(j).x == 0; });
    }

    long long count() const { return count_; }
    long long on_x_axis() const { return on_x_axis_; }
    long long on_y_axis() const { return on_y_axis_; }
    long long side_count() const { return side_count_; }
    long long top_last_x() const { return top_last_x_; }

    Offset at(long long j) const {
        if (j < side_count_) return {side_x(j), j, false};
        const long long x = top_last_x_ - (j - side_count_);
        return {x, top_y(x), true};
    }
    // The list index of the top pixel in column x (0 <= x <= top_last_x).
    long long top_index(long long x) const { return side_count_ + (top_last_x_ - x); }

    // Half the width of the filled ellipse in row y (0 <= y <= ry): the
    // outermost outline pixel of that row.
    long long row_extent(long long y) const {
        if (y <= side_last_y_) return side_x(y);
        return first_where(0, top_last_x_, [this, y](long long x) { return top_y(x) < y; }) - 1;
    }

private:
    long long top_y(long long x) const {
        const double across = static_cast<double>(rx_ - x) * static_cast<double>(rx_ + x);
        return round_half_up(static_cast<double>(ry_) * std::sqrt(across) / static_cast<double>(rx_));
    }
    long long side_x(long long y) const {
        const double across = static_cast<double>(ry_ - y) * static_cast<double>(ry_ + y);
        return round_half_up(static_cast<double>(rx_) * std::sqrt(across) / static_cast<double>(ry_));
    }

    long long rx_;
    long long ry_;
    long long top_last_x_ = 0;
    long long side_last_y_ = 0;
    long long side_count_ = 0;
    long long count_ = 0;
    long long on_x_axis_ = 0;
    long long on_y_axis_ = 0;
};

// Mirror signs of the four quadrants in the order of the outline: x sign, y sign.
constexpr int quadrant_sign[4][2] = {
    // x   y
    {+1, +1},  // upper right, from 0 degrees
    {-1, +1},  // upper left, from 90
    {-1, -1},  // lower left, from 180
    {+1, -1},  // lower right, from 270
};

// The whole outline as one counter-clockwise sequence from 0 degrees, each
// pixel once: a quarter pixel on an axis belongs to the quadrant that begins
// there. Positions along it give the line style its phase and arcs their
// extent.
class Outline {
public:
    Outline(long long rx, long long ry) : quarter_(rx, ry) {
        upper_right_ = quarter_.count() - quarter_.on_y_axis();
        upper_left_ = quarter_.count() - quarter_.on_x_axis();
        total_ = 2 * (upper_right_ + upper_left_);
    }

    const Quarter& quarter() const { return quarter_; }
    long long total() const { return total_; }

    // Position of quarter pixel j mirrored into quadrant q; -1 when the
    // neighbouring quadrant owns it.
    long long position(int q, long long j) const {
        const Offset p = quarter_.at(j);
        const bool even = q % 2 == 0;
        if (even ? p.x == 0 : p.y == 0) return -1;
        const long long k = quarter_.count();
        switch (q) {
            case 0: return j;
            case 1: return upper_right_ + (k - 1 - j);
            case 2: return upper_right_ + upper_left_ + j;
            default: return 2 * upper_right_ + upper_left_ + (k - 1 - j);
        }
    }

    Offset at(long long pos) const {
        const long long k = quarter_.count();
        int q = 0;
        long long j = pos;
        if (pos < upper_right_) {
            q = 0;
        } else if (pos < upper_right_ + upper_left_) {
            q = 1;
            j = k - 1 - (pos - upper_right_);
        } else if (pos < 2 * upper_right_ + upper_left_) {
            q = 2;
            j = pos - upper_right_ - upper_left_;
        } else {
            q = 3;
            j = k - 1 - (pos - 2 * upper_right_ - upper_left_);
        }
        Offset p = quarter_.at(j);
        p.x *= quadrant_sign[q][0];
        p.y *= quadrant_sign[q][1];
        return p;
    }

    // Direction of pixel pos from the centre in degrees, 0 up to below 360.
    double angle(long long pos) const {
        const Offset p = at(pos);
        double a = std::atan2(static_cast<double>(p.y), static_cast<double>(p.x)) * 180.0 / std::numbers::pi;
        if (a < 0.0) a += 360.0;
        return a;
    }
    // Pixels whose direction lies below (or at) a degrees.
    long long count_below(double a) const {
        return first_where(0, total_ - 1, [this, a](long long pos) { return angle(pos) >= a; });
    }
    long long count_up_to(double a) const {
        return first_where(0, total_ - 1, [this, a](long long pos) { return angle(pos) > a; });
    }

private:
    Quarter quarter_;
    long long upper_right_ = 0;
    long long upper_left_ = 0;
    long long total_ = 0;
};

// Calls visit(pos, screen x, screen y, vertical) for every outline pixel whose
// stroke of the given half-width can reach clip, touching only the rows of
// the side and the columns of the top that lie near the window.
template <class Visit>
void for_each_near(const Outline& outline, long long cx, long long cy, const Rect& clip, int half, Visit visit) {
    const Quarter& quarter = outline.quarter();
    const long long left = static_cast<long long>(clip.x) - half;
    const long long right = static_cast<long long>(clip.x) + clip.w - 1 + half;
    const long long top = static_cast<long long>(clip.y) - half;
    const long long bottom = static_cast<long long>(clip.y) + clip.h - 1 + half;
    const auto visit_range = [&](int q, long long from, long long to) {
        for (long long j = from; j <= to; ++j) {
            const long long pos = outline.position(q, j);
            if (pos < 0) continue;
            const Offset p = quarter.at(j);
            visit(pos, cx + quadrant_sign[q][0] * p.x, cy - quadrant_sign[q][1] * p.y, p.vertical);
        }
    };
    for (int q = 0; q < 4; ++q) {
        const long long sx = quadrant_sign[q][0];
        const long long sy = quadrant_sign[q][1];
        // Side pixel j lies in screen row cy - sy * j.
        const long long row_from = sy > 0 ? cy - bottom : top - cy;
        const long long row_to = sy > 0 ? cy - top : bottom - cy;
        visit_range(q, std::max(row_from, 0LL), std::min(row_to, quarter.side_count() - 1));
        // Top pixel in column x lies in screen column cx + sx * x.
        const long long col_from = std::max(sx > 0 ? left - cx : cx - right, 0LL);
        const long long col_to = std::min(sx > 0 ? right - cx : cx - left, quarter.top_last_x());
        if (col_from <= col_to) visit_range(q, quarter.top_index(col_to), quarter.top_index(col_from));
    }
}

bool far_from(const Rect& clip, long long cx, long long cy, long long rx, long long ry, long long margin) {
    return cx + rx + margin < clip.x || cx - rx - margin > static_cast<long long>(clip.x) + clip.w - 1 ||
           cy + ry + margin < clip.y || cy - ry - margin > static_cast<long long>(clip.y) + clip.h - 1;
}

// Every row of the filled ellipse that lies in clip, handed to span(y, x1, x2).
template <class Span>
void for_each_row(long long cx, long long cy, long long rx, long long ry, const Rect& clip, Span span) {
    const long long first = std::max<long long>(cy - ry, clip.y);
    const long long last = std::min<long long>(cy + ry, static_cast<long long>(clip.y) + clip.h - 1);
    if (first > last) return;
    if (rx == 0 || ry == 0) {
        for (long long y = first; y <= last; ++y) span(y, cx - rx, cx + rx);
        return;
    }
    const Quarter quarter(rx, ry);
    for (long long y = first; y <= last; ++y) {
        const long long extent = quarter.row_extent(std::llabs(y - cy));
        span(y, cx - extent, cx + extent);
    }
}

// The outline through `style` with the given half-width, phase 0 at 0 degrees.
void stroke_outline(Machine& m, const Rect& clip, long long cx, long long cy, long long rx, long long ry,
                    std::uint16_t style, int half) {
    if (far_from(clip, cx, cy, rx, ry, half)) return;
    if (rx == 0 || ry == 0) {
        // A flat ellipse is the segment between its ends.
        paint::stroke_line(m, clip, cx - rx, cy - ry, cx + rx, cy + ry, style, 0, half, 0, 0);
        return;
    }
    const Outline outline(rx, ry);
    for_each_near(outline, cx, cy, clip, half, [&](long long pos, long long x, long long y, bool vertical) {
        paint::run(m, clip, x, y, vertical, half, paint::style_colour(m, style, pos));
    });
}

long long magnitude(int v) { return std::llabs(static_cast<long long>(v)); }

struct Centre {
    long long x;
    long long y;
};

Centre on_screen(const Rect& r, int x, int y) {
    return {static_cast<long long>(r.x) + x, static_cast<long long>(r.y) + y};
}

// An arc of a flat ellipse: the halves of its segment whose directions
// (0, 90, 180 or 270 degrees) the arc takes in.
void flat_arc(Machine& m, const Rect& clip, Centre c, long long rx, long long ry, long long start, long long span,
              std::uint16_t style, int half) {
    const auto takes = [&](long long deg) { return ((deg - start) % 360 + 360) % 360 <= span; };
    if (rx == 0 && ry == 0) {
        paint::stroke_line(m, clip, c.x, c.y, c.x, c.y, style, 0, half, 0, 0);
        return;
    }
    const bool flat_x = ry == 0;
    const long long plus_deg = flat_x ? 0 : 90;
    const long long minus_deg = flat_x ? 180 : 270;
    // Screen offsets of the two ends: right or up, left or down.
    const long long px = flat_x ? rx : 0, py = flat_x ? 0 : -ry;
    if (takes(plus_deg)) paint::stroke_line(m, clip, c.x, c.y, c.x + px, c.y + py, style, 0, half, 0, 0);
    if (takes(minus_deg)) paint::stroke_line(m, clip, c.x, c.y, c.x - px, c.y - py, style, 0, half, 0, 0);
}

}  // namespace

void paint::disc(Machine& m, const Rect& clip, long long x, long long y, long long r, int colour) {
    for_each_row(x, y, r, r, clip,
                 [&](long long row, long long x1, long long x2) { solid_span(m, clip, row, x1, x2, colour); });
}

void draw_circle(Machine& m, int x, int y, int r) { draw_ellipse(m, x, y, r, r); }

void draw_ellipse(Machine& m, int x, int y, int rx, int ry) {
    const Rect clip = current_rect(m);
    const Centre c = on_screen(clip, x, y);
    stroke_outline(m, clip, c.x, c.y, magnitude(rx), magnitude(ry), line_style_bits[m.draw.line_style],
                   (m.draw.line_width - 1) / 2);
}

void fill_circle(Machine& m, int x, int y, int r) { fill_ellipse(m, x, y, r, r); }

void fill_ellipse(Machine& m, int x, int y, int rx, int ry) {
    const Rect clip = current_rect(m);
    const Centre c = on_screen(clip, x, y);
    const long long arx = magnitude(rx);
    const long long ary = magnitude(ry);
    if (far_from(clip, c.x, c.y, arx, ary, 0)) return;
    for_each_row(c.x, c.y, arx, ary, clip,
                 [&](long long row, long long x1, long long x2) { paint::pattern_span(m, clip, row, x1, x2); });
    if (!m.draw.outline) return;
    // The outline is solid and thin whatever the line settings, in its own colour.
    const DrawState saved = m.draw;
    m.draw.fg = m.draw.outline_colour;
    stroke_outline(m, clip, c.x, c.y, arx, ary, 0xFFFF, 0);
    m.draw = saved;
}

void draw_arc(Machine& m, int x, int y, int rx, int ry, int start_deg, int end_deg) {
    const Rect clip = current_rect(m);
    const Centre c = on_screen(clip, x, y);
    const long long arx = magnitude(rx);
    const long long ary = magnitude(ry);
    const std::uint16_t style = line_style_bits[m.draw.line_style];
    const int width = m.draw.line_width;
    const int half = (width - 1) / 2;
    // The arc runs counter-clockwise from start over `span` degrees; equal
    // angles give the pixels in that one direction, whole turns the full outline.
    const long long start = (static_cast<long long>(start_deg) % 360 + 360) % 360;
    const long long turn = static_cast<long long>(end_deg) - start_deg;
    long long span = (turn % 360 + 360) % 360;
    if (span == 0 && turn != 0) span = 360;
    if (arx == 0 || ary == 0) {
        if (!far_from(clip, c.x, c.y, arx, ary, half)) flat_arc(m, clip, c, arx, ary, start, span, style, half);
        return;
    }
    // Line ends reach beyond the outline by an arrowhead at most.
    const long long reach = half + 2LL * width + 4;
    if (far_from(clip, c.x, c.y, arx, ary, reach)) return;

    const Outline outline(arx, ary);
    const long long total = outline.total();
    const long long before = outline.count_below(static_cast<double>(start));
    const long long stop = start + span;
    long long length = stop < 360 ? outline.count_up_to(static_cast<double>(stop)) - before
                                  : total - before + outline.count_up_to(static_cast<double>(stop - 360));
    length = std::min(length, total);
    if (length <= 0) return;
    const long long first = before % total;
    const long long cut_start = m.draw.line_start_end == end_arrow ? paint::arrow_cut(width, 1.0) : 0;
    const long long cut_finish = m.draw.line_finish_end == end_arrow ? paint::arrow_cut(width, 1.0) : 0;

    for_each_near(outline, c.x, c.y, clip, half, [&](long long pos, long long px, long long py, bool vertical) {
        const long long along = (pos - first + total) % total;
        if (along < cut_start || along >= length - cut_finish) return;
        paint::run(m, clip, px, py, vertical, half, paint::style_colour(m, style, along));
    });

    // The ends point along the outline's tangent, away from the arc.
    const auto end_at = [&](long long along, int end_style, double sense) {
        const Offset p = outline.at((first + along) % total);
        // The counter-clockwise tangent, with y up, is (-y rx^2, x ry^2).
        const double fx = static_cast<double>(arx);
        const double fy = static_cast<double>(ary);
        const double tx = -static_cast<double>(p.y) * fx * fx;
        const double ty = static_cast<double>(p.x) * fy * fy;
        paint::line_end(m, clip, end_style, c.x + p.x, c.y - p.y, sense * tx, -sense * ty, width,
                        paint::style_colour(m, style, along));
    };
    end_at(0, m.draw.line_start_end, -1.0);
    end_at(length - 1, m.draw.line_finish_end, +1.0);
}

}  // namespace platform
