// Display set-up, logical colours and scaling from the 320 x 200 reference
// layout. The screen type is decided once at start-up from the adapter (with
// pop-up questions where the adapter could be several things).
#pragma once

#include "platform/adapter.h"
#include "platform/machine.h"

namespace shell {

struct State;

// Per-program aspect factors by screen, so round things look round on each
// monitor of the time: kehrwelt multiplies the earth's x radius by its
// factor, sonnbahn its orbits' y radii. Mode 13h, the fallback screen, takes
// the CGA 320 x 200 factor.
struct AspectFactors {
    double vga = 1.0;
    double ega = 1.0;
    double cga_320 = 1.0;
    double cga_640 = 1.0;
    double hercules = 1.0;
};

// The screen the pictures are laid out for. The numbers are the columns of
// the colour tables and what the symbol sizes are computed from.
enum class ScreenType {
    fallback = 0,    // mode 13h on an adapter not recognised
    two_colour = 1,  // CGA 640 x 200 or Hercules
    cga_320 = 2,
    ega = 3,
    vga = 4,
};

// SERVICE "Farbmodus" (kehrwelt): not asked yet, "Color" or "Mono".
enum class ColourMode { not_asked, colour, mono };

struct Display {
    platform::Adapter adapter = platform::Adapter::none;
    ScreenType screen_type = ScreenType::fallback;
    double aspect_factor = 0;
    ColourMode colour_mode = ColourMode::not_asked;
    int screen_width = 0;
    int screen_height = 0;
    double x_factor = 1;
    double row_scale = 1;
    int window_background = 1;  // background of logical colour 7
    // The foreground logical colour 7 last set; screen type 0 has no column of
    // its own and draws colour 7 as this on window_background.
    int colour7_fg = 15;
};

// Sets the video mode, screen_type and aspect_factor (may ask by pop-up).
void setup_display(platform::Machine& m, State& s, const AspectFactors& aspect);
// Screen size, x_factor, row_scale; selects logical colour 1.
void setup_scaling(platform::Machine& m, State& s);
// v in reference units (16-bit range) -> whole pixels as a real:
// v * screen_width / 320 and v * screen_height / 200, truncated toward zero.
double scale_x(const State& s, int v);
double scale_y(const State& s, int v);
// Logical colours 1..7 by screen type and colour mode; others change nothing.
void set_logical_colour(platform::Machine& m, State& s, int n);
// SERVICE "Farbmodus" (kehrwelt): the " FARBMODUS | _Color | _Mono " pop-up.
void choose_colour_mode(platform::Machine& m, State& s);
// Wider than 320 pixels: long texts and prompt layouts.
bool wide_screen(const State& s);

// The page-window x where the left picture ends and the right one begins on
// the wide screens: max(scale_x(158), 314), or 340 on the Hercules adapter.
// The dialogs that cover the left picture reach to it.
double system_divider_x(const State& s);

}  // namespace shell
