// The painting steps that the shapes share: clipped pixels, runs across a
// stroke, spans in a solid colour or the fill pattern, and the ends of lines
// and arcs. Coordinates here are screen pixels held in 64 bits, so a shape's
// parts may lie anywhere in (and beyond) the int range.
#pragma once

#include <cstdint>

#include "platform/draw.h"
#include "platform/machine.h"

namespace platform {

// Writes colour c at screen pixel (x, y) if it lies inside clip and on the
// screen; the one pixel write that all drawing ends in.
void put_clipped(Machine& m, const Rect& clip, int x, int y, int c);

}  // namespace platform

namespace platform::paint {

// The colour of step `index` of a stroke through a line style (bit 15 first).
int style_colour(const Machine& m, std::uint16_t style, long long index);

// The pixel write of every shape (draw.h's one clipped write).
inline void pixel(Machine& m, const Rect& clip, long long x, long long y, int colour) {
    detail::put_pixel(m, clip, x, y, colour);
}

// The 2 * half + 1 pixels across a stroke, centred on (x, y): a column when
// `vertical`, else a row.
void run(Machine& m, const Rect& clip, long long x, long long y, bool vertical, int half, int colour);

// Row y from x1 to x2 (both included), cut to clip.
void solid_span(Machine& m, const Rect& clip, long long y, long long x1, long long x2, int colour);
// The same through the current fill pattern in the current colours, the
// pattern fixed to the screen.
void pattern_span(Machine& m, const Rect& clip, long long y, long long x1, long long x2);

// A thin or wide straight stroke from (x1, y1) to (x2, y2) through `style`;
// step i (0 at the first end) takes the style's bit (phase + i). Steps before
// skip_first and after the last minus skip_last are left out. Only the steps
// that can reach clip are visited, whatever the length.
void stroke_line(Machine& m, const Rect& clip, long long x1, long long y1, long long x2, long long y2,
                 std::uint16_t style, long long phase, int half, long long skip_first, long long skip_last);

// The line end of the given end style at tip, for a stroke that arrives
// there travelling along (dir_x, dir_y) (screen axes). Square ends add nothing.
void line_end(Machine& m, const Rect& clip, int end_style, long long tip_x, long long tip_y, double dir_x,
              double dir_y, int width, int colour);

// How many steps of a stroke an arrow end swallows: the stroke is stopped
// where the arrowhead becomes wider than the stroke, so no square corner
// shows beside the head. `step_length` is the distance a step covers.
long long arrow_cut(int width, double step_length);

// A solid disc of radius r around (x, y) (radius 0 is one pixel).
void disc(Machine& m, const Rect& clip, long long x, long long y, long long r, int colour);

}  // namespace platform::paint
