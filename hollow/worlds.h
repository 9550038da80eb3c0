// The two pictures of kehrwelt on the screen, and how a click becomes a
// point of one of them: the views of the SYSTEM menu, the system chooser,
// the marks of a picked point and its image, the radial to the surface and
// the crosshair.
#pragma once

#include "platform/machine.h"

namespace hollow {

// Draws view 1 (Hohlwelt), 2 (Normalwelt) or 3 (both) and sets view_mode;
// any other view draws nothing and changes nothing.
void show_systems(platform::Machine& m, int view);
// Sets current_system from a click's x against the divider and makes that
// system's window current; a click outside both windows still chooses.
void choose_system(platform::Machine& m);
// Readies the current system's picture before a demonstration draws into it
// (asks for the system in view 3).
void prepare_system_window(platform::Machine& m);
// Marks a point of current_system and, in view 3, its image; the window of
// the last mark stays current.
void mark_point(platform::Machine& m, double x, double y);
// The thick radial from a Normalwelt point to the surface in each shown
// picture; sets radial_angle.
void draw_radial_to_surface(platform::Machine& m, double nx, double ny);
// The blinking crosshair of SERVICE "Maus ein", until a button is pressed.
void crosshair_cursor(platform::Machine& m);
// Reads the mouse until a button is held; the position in the current
// window's coordinates (it may lie outside the window).
void wait_for_click(platform::Machine& m, int& x, int& y);

}  // namespace hollow
