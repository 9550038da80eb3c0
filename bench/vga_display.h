// The VGA screen as the programs' display set-up leaves it on a VGA machine,
// for the benchmarks that draw the pictures: mode 12h, the VGA screen type
// with the program's aspect factor there, and the scaling.
#pragma once

#include "platform/machine.h"
#include "shell/display.h"
#include "shell/state.h"

inline void set_up_vga_display(platform::Machine& m, shell::State& s, double vga_aspect_factor) {
    shell::AspectFactors aspect;
    aspect.vga = vga_aspect_factor;
    shell::setup_display(m, s, aspect);
    shell::setup_scaling(m, s);
}
