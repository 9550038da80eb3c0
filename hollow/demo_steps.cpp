// The small steps several demonstrations take in the same way: prompting
// with the system's number, picking a point, finding its Normalwelt place.
#include "hollow/demo_steps.h"

#include "hollow/geometry.h"
#include "hollow/worlds.h"

namespace hollow {

std::string with_system_number(const std::string& text) {
    return text + std::to_string(geometry.current_system);
}

bool at_earth_centre(double x, double y) {
    return x == geometry.earth_centre_x && y == geometry.earth_centre_y;
}

void pick_point_outside_rock(platform::Machine& m, const std::string& refusal, double& x, double& y) {
    const int system = geometry.current_system;
    for (;;) {
        select_system_window(m, system);
        int click_x = 0;
        int click_y = 0;
        wait_for_click(m, click_x, click_y);
        x = click_x;
        y = click_y;
        const bool hollow_centre = system == 1 && at_earth_centre(x, y);
        if (!in_earth(x, y, system) && !hollow_centre) break;
        show_prompt(m, refusal);
    }
    mark_point(m, x, y);
}

void normal_point(double x, double y, int system, double& nx, double& ny) {
    if (system == 1) {
        invert_point(x, y, nx, ny);
    } else {
        nx = x;
        ny = y;
    }
}

}  // namespace hollow
