// The screens kehrwelt runs on and how it lays its pictures out on each:
// the start-up answers that choose the screen, the display values start-up
// leaves, the picture windows' top-left corners on the screen, the earth
// centre C and radius R (window pixels), and what the trace colour 15 shows
// as. One table for the unit tests and the end-to-end runs alike.
#pragma once

#include "shell/display.h"

namespace test_support {

struct KehrweltScreen {
    const char* name;
    const char* adapter;  // the --adapter option
    const char* setup;    // script lines before the title page
    platform::Adapter adapter_type;
    shell::ScreenType screen_type;
    int width, height;
    double aspect_factor;
    int hollow_x, normal_x, top;
    int cx, cy, r;
    int trace_colour;
};

using shell::ScreenType;

// name             adapter     set-up        type  screen type               size       aspect  hollow normal top  C        R   15 as
inline constexpr KehrweltScreen kehrwelt_vga{
    "VGA", "vga", "", platform::Adapter::vga, ScreenType::vga, 640, 480, 1.2, 10, 322, 35, 152, 208, 144, 15};
inline constexpr KehrweltScreen kehrwelt_ega{
    "EGA", "ega", "answer 1\n", platform::Adapter::ega_or_vga, ScreenType::ega, 640, 350, 1.0, 10, 322, 29, 152, 152, 105, 15};
inline constexpr KehrweltScreen kehrwelt_cga_640{
    "CGA 640", "cga", "answer 1\n", platform::Adapter::cga, ScreenType::two_colour, 640, 200, 1.1, 10, 322, 18, 152, 87, 60, 1};
inline constexpr KehrweltScreen kehrwelt_cga_320{
    "CGA 320", "cga", "answer 2\n", platform::Adapter::cga, ScreenType::cga_320, 320, 200, 0.82, 5, 161, 18, 76, 87, 60, 3};
inline constexpr KehrweltScreen kehrwelt_hercules{
    "Hercules", "hercules", "", platform::Adapter::hercules, ScreenType::two_colour, 720, 348, 0.93, 11, 362, 22, 171, 151, 104, 1};

inline constexpr KehrweltScreen kehrwelt_graphics_screens[] = {kehrwelt_vga, kehrwelt_ega, kehrwelt_cga_640,
                                                              kehrwelt_cga_320, kehrwelt_hercules};

}  // namespace test_support
