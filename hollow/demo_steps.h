// Steps several demonstrations share: a prompt that names the system in use,
// a point picked outside the rock, and a picked point's place in the
// Normalwelt, where the tracers run.
#pragma once

#include <string>

#include "hollow/texts.h"
#include "hollow/world.h"
#include "hollow/tracers.h"
#include "platform/machine.h"
#include "shell/state.h"

namespace hollow {

// The opening of the demonstrations whose input lies in the Normalwelt:
// with the Hohlwelt shown alone they are refused and false comes back;
// otherwise the speed hint is shown and the Normalwelt becomes the system
// of input.
bool begin_in_normal_world(platform::Machine& m, World& w);

// A prompt that ends in "System " with current_system's number after it.
std::string with_system_number(const Geometry& g, const std::string& text);

// Whether p is exactly the earth centre, which has no image.
bool at_earth_centre(const Geometry& g, Point p);

// Clicks in the window of current_system until one lies outside that
// system's rock, each refused click answered with the message refusal; the
// accepted point is marked. The centre of the Hohlwelt is refused the same
// way: its image would lie infinitely far out in the Normalwelt, and it has
// no direction to the surface.
Point pick_point_outside_rock(platform::Machine& m, World& w, const std::string& refusal);

// A line's start point clicked in the Normalwelt. A point that is misplaced
// (in the rock for a shot, outside the earth for a tunnel) is reported with
// message, and asked for again only when the last yes-or-no question was
// answered "Nein"; otherwise it is taken. The point taken is marked.
Point pick_line_start(platform::Machine& m, World& w, bool (*misplaced)(const Geometry& g, Point p),
                      const char* message);

// The direction point of a line from start in the Normalwelt:
// the pointer when a button is pressed, with a band from the start flashing
// towards it meanwhile and wiped in erase_colour. The band is left out while
// the pointer lies on the line through the start at right angles to the
// direction towards the centre; a start at the centre has no such direction,
// and there the band shows whenever the pointer is away from the start.
Point pick_direction(platform::Machine& m, World& w, Point start, int erase_colour);

// The band may have crossed the earth's outline and the line from the centre
// to the start mark: both are drawn again in the Normalwelt.
void repair_after_band(platform::Machine& m, shell::State& s, World& w, Point start);

// A straight path the user lays in the Normalwelt: a shot, or a tunnel.
// Its texts are named by their place in the table of texts.
struct StraightPath {
    const char* Texts::* start_prompt;
    bool (*misplaced)(const Geometry& g, Point p);  // a start point that pick_line_start reports
    const char* Texts::* misplaced_message;
    const char* Texts::* direction_prompt;
    int (*band_erase_colour)(const shell::State& s);             // what the direction's band is wiped in
    PathEnd (*trace)(platform::Machine& m, shell::State& s, World& w, Point start);
};

// The whole of a straight-path demonstration: the Normalwelt opening, the
// start point, the direction, the path traced to its end, "Rechnung beendet!".
void demo_straight_path(platform::Machine& m, shell::State& s, World& w, const StraightPath& path);

// The Normalwelt point of a point placed in system: its image when placed in
// the Hohlwelt, the point itself otherwise.
Point normal_point(const Geometry& g, Point p, shell::Pictures system);

}  // namespace hollow
