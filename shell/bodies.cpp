// Body colours per screen type: on EGA and VGA each body has a colour of its
// own; the four CGA colours are shared out; on two colours all are white.
#include "shell/bodies.h"

#include "shell/display.h"
#include "shell/state.h"

namespace shell {

namespace {

struct BodyColours {
    int ega_vga;     // screen types 3 and 4
    int cga_320;     // screen type 2
    int two_colour;  // screen types 1 and 0
};

// Colour per body 1..6.
//   EGA, VGA  CGA 320  two colours
constexpr BodyColours body_colour_table[body_count] = {
    {1, 0, 1},   // 1 Earth
    {2, 1, 1},   // 2 Mercury
    {3, 1, 1},   // 3 Venus
    {4, 2, 1},   // 4 Mars
    {14, 3, 1},  // 5 Jupiter
    {15, 3, 1},  // 6 Sun
};

}  // namespace

void init_body_colours(State& s) {
    for (int body = 1; body <= body_count; ++body) {
        const BodyColours& colours = body_colour_table[body - 1];
        int colour = colours.two_colour;
        if (s.display.screen_type == ScreenType::ega || s.display.screen_type == ScreenType::vga) colour = colours.ega_vga;
        if (s.display.screen_type == ScreenType::cga_320) colour = colours.cga_320;
        s.bodies.body_colour[body] = colour;
    }
}

}  // namespace shell
