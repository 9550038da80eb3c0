// A place in a picture window, in pixels from its top-left corner, y
// downwards: what both programs' models compute with before the machine's
// whole-number drawing positions.
#pragma once

namespace shell {

struct Point {
    double x = 0;
    double y = 0;
};

}  // namespace shell
