// Doubles to drawing positions, defined for every double.
#include "platform/position.h"

#include <cmath>

namespace platform {

int to_position(double v) {
    if (std::isnan(v)) return -far_position;
    if (v >= far_position) return far_position;
    if (v <= -far_position) return -far_position;
    return static_cast<int>(v);  // truncates toward zero
}

bool to_segment(double x1, double y1, double x2, double y2, Segment& out) {
    // An infinite end has no direction to keep; it is dropped like NaN.
    if (!std::isfinite(x1) || !std::isfinite(y1) || !std::isfinite(x2) || !std::isfinite(y2)) {
        return false;
    }
    // Liang-Barsky against the far square.
    const double lim = far_position;
    const double dx = x2 - x1;
    const double dy = y2 - y1;
    double t0 = 0.0;
    double t1 = 1.0;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {x1 + lim, lim - x1, y1 + lim, lim - y1};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0.0) {
            if (q[i] < 0.0) return false;
            continue;
        }
        const double r = q[i] / p[i];
        if (p[i] < 0.0) {
            if (r > t1) return false;
            if (r > t0) t0 = r;
        } else {
            if (r < t0) return false;
            if (r < t1) t1 = r;
        }
    }
    // Ends inside the square are taken as they are, so their truncation is exact.
    const double ax = t0 == 0.0 ? x1 : x1 + t0 * dx;
    const double ay = t0 == 0.0 ? y1 : y1 + t0 * dy;
    const double bx = t1 == 1.0 ? x2 : x1 + t1 * dx;
    const double by = t1 == 1.0 ? y2 : y1 + t1 * dy;
    out = {to_position(ax), to_position(ay), to_position(bx), to_position(by)};
    return true;
}

}  // namespace platform
