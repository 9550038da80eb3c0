// The two pictures of kehrwelt on the screen, and how a click becomes a
// point of one of them: the views of the SYSTEM menu, the system chooser,
// the marks of a picked point and its image, the radial to the surface and
// the crosshair.
#pragma once

#include <string>

#include "hollow/world.h"
#include "platform/machine.h"
#include "shell/state.h"

namespace hollow {

// The windows the pictures live in.
using shell::page_window;
constexpr int hollow_window = shell::left_window;   // system 1, "Hohlwelt"
constexpr int normal_window = shell::right_window;  // system 2, "Normalwelt"

// Draws the Hohlwelt, the Normalwelt or both and sets view_mode; no pictures
// draws nothing and changes nothing.
void show_systems(platform::Machine& m, shell::State& s, World& w, shell::Pictures view);
// Sets current_system from a click's x against the divider and makes that
// system's window current; a click outside both windows still chooses.
void choose_system(platform::Machine& m, World& w);
// Readies the current system's picture before a demonstration draws into it
// (asks for the system in view 3).
void prepare_system_window(platform::Machine& m, shell::State& s, World& w);
// Marks a point of current_system and, in view 3, its image; the window of
// the last mark stays current. The centre has no image: a point there gets
// its own mark only.
void mark_point(platform::Machine& m, World& w, Point p);
// The thick radial from a Normalwelt point to the surface in each shown
// picture; sets radial_angle. The centre has no radial: nothing is drawn.
// Leaves the trace colour on `background`.
void draw_radial_to_surface(platform::Machine& m, World& w, Point normal, int background);
// The blinking crosshair of SERVICE "Maus ein", until a button is pressed.
void crosshair_cursor(platform::Machine& m, shell::State& s, World& w);
// Reads the mouse until a button is held; the position in the current
// window's coordinates (it may lie outside the window), whole pixels.
Point wait_for_click(platform::Machine& m);

// The one-button message box with text: the prompts and messages of the
// demonstrations.
void show_prompt(platform::Machine& m, const std::string& text);
// The window of system 1 or 2 made current.
void select_system_window(platform::Machine& m, shell::Pictures system);
// A line between two points of the current window, wherever they lie: a
// segment towards a far image is cut along its own direction, an end that
// does not exist (NaN) draws nothing.
void draw_segment(platform::Machine& m, double x1, double y1, double x2, double y2);
// In Mono the two pictures cannot differ by colour, so each gets its own
// pattern over its whole window (the current one); in Color nothing.
void fill_window_in_mono(platform::Machine& m, shell::State& s, int pattern);

}  // namespace hollow
