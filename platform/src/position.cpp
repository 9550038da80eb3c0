// Doubles to drawing positions, defined for every double: single values are
// truncated and clamped, segments are cut to the far square along their own
// direction before they are truncated.
#include "platform/position.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace platform {

namespace {

// The far square's edges in the order of the clipping steps: left, right, top, bottom.
void put_on_edge(int edge, double& x, double& y) {
    constexpr double lim = far_position;
    switch (edge) {
        case 0: x = -lim; break;
        case 1: x = lim; break;
        case 2: y = -lim; break;
        case 3: y = lim; break;
        default: break;
    }
}

}  // namespace

bool to_segment(double x1, double y1, double x2, double y2, Segment& out) {
    // An infinite end has no direction to keep; it is dropped like NaN.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
        return false;
    }
    // A cut point is worked out from the end nearer the origin: stepping from
    // a far end would lose the near part of the segment in that end's rounding.
    const bool reversed = std::max(std::fabs(x1), std::fabs(y1)) > std::max(std::fabs(x2), std::fabs(y2));
    if (reversed) {
        std::swap(x1, x2);
        std::swap(y1, y2);
    }
    // Liang-Barsky against the far square, in halved coordinates: halving is
    // exact, and the difference of two halved doubles cannot overflow.
    const double lim = 0.5 * far_position;
    const double hx = 0.5 * x1;
    const double hy = 0.5 * y1;
    const double dx = 0.5 * x2 - hx;
    const double dy = 0.5 * y2 - hy;
    double t0 = 0.0;
    double t1 = 1.0;
    int enter_edge = -1;
    int leave_edge = -1;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {hx + lim, lim - hx, hy + lim, lim - hy};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0) {
            if (r > t1) return false;
            if (r > t0) {
                t0 = r;
                enter_edge = i;
            }
        } else {
            if (r < t0) return false;
            if (r < t1) {
                t1 = r;
                leave_edge = i;
            }
        }
    }
    // Ends inside the square are taken as they are, so their truncation is
    // exact; a cut end lies on the edge that cut it, exactly, whatever the
    // rounding of the step towards it.
    double ax = t0 == 0.0 ? x1 : 2.0 * (hx + t0 * dx);
    double ay = t0 == 0.0 ? y1 : 2.0 * (hy + t0 * dy);
    double bx = t1 == 1.0 ? x2 : 2.0 * (hx + t1 * dx);
    double by = t1 == 1.0 ? y2 : 2.0 * (hy + t1 * dy);
    put_on_edge(enter_edge, ax, ay);
    put_on_edge(leave_edge, bx, by);
    if (reversed) {
        out = {to_position(bx), to_position(by), to_position(ax), to_position(ay)};
    } else {
        out = {to_position(ax), to_position(ay), to_position(bx), to_position(by)};
    }
    return true;
}

}  // namespace platform
