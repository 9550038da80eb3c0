// Turning doubles into drawing positions. Positions are truncated toward zero;
// values beyond the far bound (the image of a point near the earth's centre
// lies astronomically far away) and NaN are defined too, so no conversion
// overflows. A segment to a far point is cut at the far bound along its own
// direction, so what shows in a window is the same as for the true segment.
#pragma once

namespace platform {

// Far enough outside every screen; products of two positions fit in 64 bits.
constexpr int far_position = 1 << 20;

// trunc(v), clamped to [-far_position, far_position]; NaN gives -far_position
// (off every screen). Inline: every plotted point of a path passes here.
inline int to_position(double v) {
    if (!(v > -far_position)) return -far_position;  // NaN fails every comparison
    if (v >= far_position) return far_position;
    return static_cast<int>(v);  // truncates toward zero
}

struct Segment {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

// The segment (x1, y1)-(x2, y2) cut to the square of half-side far_position
// around the origin and truncated. False when nothing of it lies in that
// square or a coordinate is NaN or infinite; then out is unchanged.
bool to_segment(double x1, double y1, double x2, double y2, Segment& out);

}  // namespace platform
