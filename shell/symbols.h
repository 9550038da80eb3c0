// The body symbols of sonnbahn: each body drawn once at start-up as a small
// labelled disc and kept as a saved screen block, so that the animation
// moves symbols with block copies only. A blank block of the windows'
// background, as large as a symbol, takes a symbol away.
#pragma once

#include <array>

#include "platform/blocks.h"
#include "platform/machine.h"
#include "shell/bodies.h"

namespace shell {

struct State;

struct Symbols {
    std::array<platform::Block, body_count + 1> symbol{};  // by body number; entry 0 unused
    std::array<platform::Block, body_count + 1> blank{};
};

// Draws the six symbols with half-sizes sym_dx, sym_dy (pixels) on window 0
// (the menu bar installed, the screen below it free) and gives them with the
// blank block. Leaves the desktop in 15 on 3, cleared, with the page window
// opened.
Symbols build_symbols(platform::Machine& m, State& s, double sym_dx, double sym_dy);

}  // namespace shell
