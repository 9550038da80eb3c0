// Screen blocks: a saved rectangle of the screen that can be put back anywhere.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/machine.h"

namespace platform {

struct Block {
    int w = 0;
    int h = 0;
    std::vector<std::uint8_t> pixels;  // colour numbers, row by row
    // Where the kept pixels begin inside the saved rectangle: a rectangle that
    // reaches far beyond the screen keeps only the part near it.
    int x_offset = 0;
    int y_offset = 0;
    bool empty() const { return w <= 0 || h <= 0; }
};

// Copies the rectangle with corners (x1, y1), (x2, y2), both included, of the
// current window (corners in either order). Pixels off the screen are saved
// as colour 0; nothing is clipped to the window, so a block may reach beyond
// it. Of a rectangle reaching more than a screen's size beyond the screen
// only the part within that distance is kept; the rest puts nothing.
Block save_block(const Machine& m, int x1, int y1, int x2, int y2);
// The same into b, in the storage b already has: a block saved again at a
// size it has held before allocates nothing.
void save_block_into(const Machine& m, Block& b, int x1, int y1, int x2, int y2);

// Copies b with its top-left corner at (x, y) of the current window,
// replacing what is there, clipped to the window. An empty block puts nothing.
void put_block(Machine& m, const Block& b, int x, int y);

}  // namespace platform
