// Drawing into the current window: colours, line style and width, line ends,
// fill patterns, the outline of filled shapes, and the shapes themselves.
// Every operation takes whole-number coordinates relative to the current
// window and is clipped to it; everything ends in one clipped pixel write.
// Coordinates may lie anywhere in the int range: shapes far outside are
// clipped geometrically, never wrapped.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/machine.h"

namespace platform {

// Line styles: 16-bit patterns along a line, 1-bits foreground, 0-bits background.
constexpr std::uint16_t line_style_bits[] = {
    // 0       1       2       3       4       5       6
    0x0000, 0xFFFF, 0xF0F0, 0xAAAA, 0xFAFA, 0xFF00, 0xFF66,
};
constexpr int line_style_count = 7;

// Line ends.
constexpr int end_square = 0;
constexpr int end_arrow = 1;
constexpr int end_round = 2;

constexpr int fill_pattern_count = 13;

// The setters and plot are inline: a traced path calls them for every point.
inline void set_colours(Machine& m, int fg, int bg) {
    m.draw.fg = fg;
    m.draw.bg = bg;
}
inline void set_foreground(Machine& m, int fg) { m.draw.fg = fg; }
inline void set_background(Machine& m, int bg) { m.draw.bg = bg; }
// Line style 0..6 (others are ignored).
inline void set_line_style(Machine& m, int style) {
    if (style >= 0 && style < line_style_count) m.draw.line_style = style;
}
// Line width in pixels; even widths are made the next odd one, below 1 is 1,
// above 99 is 99.
void set_line_width(Machine& m, int width);
// End styles at the start and at the end of lines and arcs.
void set_line_ends(Machine& m, int start_style, int finish_style);
// Fill pattern 0..12 (others are ignored): 0 all background, 4 rows AA/55,
// 6 rows AA/FF, 8 all foreground; the rest are ours (hatches and greys).
void set_fill_pattern(Machine& m, int n);
// Row r (0..7) of fill pattern n; bit 7 is the leftmost pixel.
std::uint8_t fill_pattern_row(int n, int r);
// Whether filled circles and ellipses get an outline, and in which colour.
void set_outline(Machine& m, bool on, int colour);

// Every drawing setting above at once: a procedure that draws in its own
// colours and patterns saves them first and gives them back at its end.
inline DrawState save_drawing_state(const Machine& m) { return m.draw; }
inline void restore_drawing_state(Machine& m, const DrawState& saved) { m.draw = saved; }

namespace detail {
// Where a writer wrote, for the host (machine.h, VideoState::written): the
// mark of screen pixel (x, y), and the marks of row y from x1 to x2.
inline std::uint8_t* written_row(VideoState& v, long long y) {
    return v.written.data() + (static_cast<std::size_t>(y) << written_row_shift);
}
inline void mark_written(VideoState& v, long long x, long long y) {
    written_row(v, y)[static_cast<std::size_t>(x) >> written_part_shift] = 1;
}
// The marks of the rectangle from (x1, y1) to (x2, y2), both included.
inline void mark_written_rect(VideoState& v, long long x1, long long y1, long long x2, long long y2) {
    if (v.written_rects.size() < VideoState::written_rects_kept) {
        v.written_rects.push_back({static_cast<int>(x1), static_cast<int>(y1), static_cast<int>(x2), static_cast<int>(y2)});
        return;
    }
    const int top = static_cast<int>(y1);
    const int bottom = static_cast<int>(y2);
    for (std::size_t b = static_cast<std::size_t>(x1) >> written_block_shift;
         b <= static_cast<std::size_t>(x2) >> written_block_shift; ++b) {
        if (top < v.written_top[b]) v.written_top[b] = top;
        if (bottom > v.written_bottom[b]) v.written_bottom[b] = bottom;
        if (x1 < v.written_left[b]) v.written_left[b] = static_cast<int>(x1);
        if (x2 > v.written_right[b]) v.written_right[b] = static_cast<int>(x2);
    }
}
// A span that continues the last rectangle one row further down, as the
// rows of a fill do, grows it.
inline void mark_written_span(VideoState& v, long long y, long long x1, long long x2) {
    if (!v.written_rects.empty()) {
        Rect& last = v.written_rects.back();
        if (last.x == x1 && last.w == x2 && last.h + 1 == y) {
            last.h = static_cast<int>(y);
            return;
        }
    }
    mark_written_rect(v, x1, y, x2, y);
}

// The clip test, store and mark of every pixel, in a clip's own coordinates:
// the clip is w by h pixels with its top-left pixel at `origin`, in rows
// `width` pixels apart; `marks` is the written row of the clip's top row and
// `left` the clip's left column on the screen. The value is a colour already
// reduced to the mode's bits.
inline void store_clipped(std::uint8_t* origin, std::size_t width, std::uint8_t* marks, int left, int w, int h,
                          long long x, long long y, std::uint8_t value) {
    if (static_cast<unsigned long long>(x) >= static_cast<unsigned long long>(w) ||
        static_cast<unsigned long long>(y) >= static_cast<unsigned long long>(h)) {
        return;
    }
    // Both places first: a store through a byte pointer may alias anything,
    // so what is read after it would be read again.
    std::uint8_t* const pixel = origin + static_cast<std::size_t>(y) * width + static_cast<std::size_t>(x);
    std::uint8_t* const mark =
        marks + (static_cast<std::size_t>(y) << written_row_shift) + (static_cast<std::size_t>(x + left) >> written_part_shift);
    *pixel = value;
    *mark = 1;
}

// Where a clip's top-left pixel lies: a clip is a window's area, which lies
// on the screen (windows are cut to it when opened).
inline std::uint8_t* clip_origin(Machine& m, const Rect& clip) {
    return m.video.pixels.data() + static_cast<std::size_t>(clip.y) * static_cast<std::size_t>(m.video.width) +
           static_cast<std::size_t>(clip.x);
}

// The pixel write of every shape at screen pixel (x, y), with its one clip
// test. The colour is reduced to the mode's bits.
inline void put_pixel(Machine& m, const Rect& clip, long long x, long long y, int colour) {
    if (static_cast<unsigned long long>(x - clip.x) >= static_cast<unsigned long long>(clip.w) ||
        static_cast<unsigned long long>(y - clip.y) >= static_cast<unsigned long long>(clip.h)) {
        return;
    }
    m.video.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(m.video.width) + static_cast<std::size_t>(x)] =
        static_cast<std::uint8_t>(colour & (m.video.colour_count - 1));
    mark_written(m.video, x, y);
}
}  // namespace detail

// One pixel in the foreground colour.
inline void plot(Machine& m, int x, int y) {
    const Rect& r = m.windows.slots[static_cast<std::size_t>(m.windows.current)].rect;
    detail::put_pixel(m, r, static_cast<long long>(r.x) + x, static_cast<long long>(r.y) + y, m.draw.fg);
}
// Single points in one window and one colour, for a path that plots many in
// a row: each lands where plot puts it with that window current and that
// foreground colour, but neither is selected nor set, and the machine is not
// read again for each point (a pixel store may alias all of it). A window
// that is not open takes no points. Valid until a window is opened, closed or
// moved or the video mode is set; the host's feed changes none of them.
class WindowPen {
public:
    WindowPen(Machine& m, int window, int colour)
        : clip_(static_cast<std::size_t>(window) < m.windows.slots.size() && m.windows.slots[static_cast<std::size_t>(window)].open
                    ? m.windows.slots[static_cast<std::size_t>(window)].rect
                    : Rect{}),
          origin_(detail::clip_origin(m, clip_)),
          width_(static_cast<std::size_t>(m.video.width)),
          marks_(detail::written_row(m.video, clip_.y)),
          value_(static_cast<std::uint8_t>(colour & (m.video.colour_count - 1))) {}
    void plot(int x, int y) const {
        detail::store_clipped(origin_, width_, marks_, clip_.x, clip_.w, clip_.h, x, y, value_);
    }
    // The point (x, y) not yet turned into a position: it goes where
    // plot(to_position(x), to_position(y)) puts it. A truncated value lies
    // in [0, n) exactly when the value lies in (-1, n), so the clip test
    // needs no conversion and rejects NaN and the far values by itself.
    void plot_at(double x, double y) const {
        if (!(x > -1.0 && x < clip_w_ && y > -1.0 && y < clip_h_)) return;
        const auto px = static_cast<std::size_t>(static_cast<int>(x));
        const auto py = static_cast<std::size_t>(static_cast<int>(y));
        std::uint8_t* const pixel = origin_ + py * width_ + px;
        std::uint8_t* const mark = marks_ + (py << written_row_shift) +
                                   ((px + left_) >> written_part_shift);
        *pixel = value_;
        *mark = 1;
    }

private:
    Rect clip_;
    double clip_w_ = clip_.w;
    double clip_h_ = clip_.h;
    std::size_t left_ = static_cast<std::size_t>(clip_.x);  // a window lies on the screen
    std::uint8_t* origin_;
    std::size_t width_;
    std::uint8_t* marks_;
    std::uint8_t value_;
};

// A line through the line style (bit 15 at the start pixel, repeating every
// 16 pixels; 1-bits foreground, 0-bits background), with the line width (that
// many pixels across, centred on the thin line) and the line ends: square
// stops flush, arrow puts a filled head with its tip on the end point, round
// a disc as wide as the line. An end takes the colour the style gives the
// line's pixel there. Only the part in the window is stepped through; the
// style keeps the phase of the whole line.
void draw_line(Machine& m, int x1, int y1, int x2, int y2);
// The outline of the box with corners (x1, y1), (x2, y2), through the line
// style, one pixel wide, each corner once, the style running on clockwise
// from the top-left corner; no line ends.
void draw_box(Machine& m, int x1, int y1, int x2, int y2);
// The box with both corners included, filled with the fill pattern.
void fill_box(Machine& m, int x1, int y1, int x2, int y2);
// Outlines through the line style (counter-clockwise from the rightmost
// pixel) and width, symmetric about the centre's row and column. Negative
// radii count as their magnitude; radius 0 is a single point.
void draw_circle(Machine& m, int x, int y, int r);
void draw_ellipse(Machine& m, int x, int y, int rx, int ry);
// Filled with the fill pattern in the current colours (fixed to the screen,
// as fill_box), then outlined in the outline colour, solid and one pixel
// wide, when the outline setting is on. The fill alone covers the same pixels.
void fill_circle(Machine& m, int x, int y, int r);
void fill_ellipse(Machine& m, int x, int y, int rx, int ry);
// An elliptic arc from start_deg to end_deg, counter-clockwise from the
// positive x axis with 90 degrees straight up: the outline's pixels whose
// direction from the centre lies in that range (equal angles: that one
// direction; a whole turn: the full outline). Through the line style (from
// the arc's start) and width, with the line ends at both ends of the arc,
// pointing along the outline.
void draw_arc(Machine& m, int x, int y, int rx, int ry, int start_deg, int end_deg);

// The colour number at (x, y) of the current window; -1 off the screen.
// Points outside the window but on the screen are read.
int read_pixel(const Machine& m, int x, int y);

}  // namespace platform
