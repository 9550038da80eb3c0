// The screen as the page's picture at the box's size was last drawn from it.
// The machine says which rectangles its writers touched; a planet moved
// across a column block touches the whole block's rows, while only the
// planet's pixels differ. Held against this copy, each rectangle shrinks to
// the pixels that really changed, and only the picture over those is scaled
// and put on the canvas again. Nothing here needs a browser, so it is built
// and tested on the host as well.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/machine.h"

namespace frontends::web {

class ShownScreen {
public:
    // The whole screen, `width` x `height` words, row by row, as drawn now.
    void take(const std::uint32_t* screen, int width, int height);

    // The smallest rectangle within `r` (clipped to the screen) that holds
    // every pixel of `screen` that differs from the one drawn, empty when
    // none does; those pixels count as drawn from now on. The screen is the
    // size last taken.
    platform::Rect changed(const std::uint32_t* screen, platform::Rect r);

private:
    std::vector<std::uint32_t> shown_;
    int width_ = 0;
    int height_ = 0;
};

}  // namespace frontends::web
