// How the picture is drawn into a letterbox of any size. At a whole-number
// scale every emulated pixel becomes an exact square of its colour; at any
// other scale each window pixel takes the colours of the emulated pixels it
// covers, weighted by the area each covers, so a pixel edge is at most one
// blended window pixel wide and a fine dither stays an even tint instead of
// turning into a moiré of wide and narrow columns.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/machine.h"

namespace frontends::window {

class AreaScaler {
public:
    // A picture of source_w x source_h pixels drawn into `box`; the tables
    // are built again only when a size changes.
    void set(int source_w, int source_h, platform::Rect box);
    platform::Rect box() const { return box_; }

    // The rectangle of window pixels whose colour depends on the source
    // rectangle `r`; empty for an empty r.
    platform::Rect affected(platform::Rect r) const;

    // Draws the window pixels of `area` (window coordinates, clipped to the
    // box) from `source` (0xAARRGGBB, row by row) into `target`, a picture
    // `pitch` words wide that holds the box.
    void draw(const std::uint32_t* source, std::uint32_t* target, int pitch, platform::Rect area) const;

private:
    // The source pixels one window pixel covers along an axis: `count`
    // pixels from `first`, with their weights in 256ths at `weights[at]`.
    struct Span {
        int first = 0;
        int count = 0;
        int at = 0;
    };
    // Where every window pixel covers at most two source pixels (the
    // picture is enlarged, or kept at its size), each is a mixture of a
    // pixel and the next: `weight` 256ths of `first`, the rest of `second`
    // (`first` again where it covers one).
    struct Pair {
        int first = 0;
        int second = 0;
        std::uint32_t weight = 256;
    };
    struct Axis {
        std::vector<Span> spans;
        std::vector<std::uint16_t> weights;
        std::vector<Pair> pairs;  // empty where a window pixel covers more
        // The window pixels that depend on source pixels [from, to).
        void affected(int from, int to, int source, int& lo, int& hi) const;
    };
    static Axis build(int source, int target);
    // At a whole-number scale k x m: each source row widened into the first
    // window row it covers and copied into the others.
    void draw_whole(const std::uint32_t* source, std::uint32_t* target, int pitch, int x0, int y0, int x1,
                    int y1) const;
    // Where a window pixel covers at most two source pixels each way.
    void draw_enlarged(const std::uint32_t* source, std::uint32_t* target, int pitch, int x0, int y0, int x1,
                       int y1) const;

    int source_w_ = 0;
    int source_h_ = 0;
    platform::Rect box_{};
    // The whole-number scale across and down, 0 where it is none.
    int whole_x_ = 0;
    int whole_y_ = 0;
    Axis x_;
    Axis y_;
};

}  // namespace frontends::window
