// "Horizont": an observer and a sail stand on masts above the earth, placed
// in either world. From the top of the sail a cone of rays goes down towards
// the earth; whether any reaches the observer's mast shows why the sail
// sinks below the horizon, with straight rays in the Normalwelt and arcs
// through the centre in the Hohlwelt. The observer stays for each new sail.
#include <numbers>

#include "hollow/demo_steps.h"
#include "hollow/demos.h"
#include "hollow/geometry.h"
#include "hollow/texts.h"
#include "hollow/tracers.h"
#include "hollow/world.h"
#include "hollow/worlds.h"
#include "platform/widgets.h"
#include "shell/display.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace hollow {

namespace {

constexpr double pi = std::numbers::pi;

// Rays on each side of the line from the sail down to the centre, 0.1 rad
// apart; the central ray is traced from both sides.
constexpr int rays_per_side = 12;

void trace_cone(platform::Machine& m, shell::State& s, World& w, Point sail) {
    for (int k = 0; k < rays_per_side; ++k) trace_ray(m, s, w, sail, -pi + 0.1 * k);
    for (int k = 0; k < rays_per_side; ++k) trace_ray(m, s, w, sail, pi - 0.1 * k);
}

}  // namespace

void demo_horizon(platform::Machine& m, shell::State& s, World& w) {
    show_prompt(m, texts(m).faster_hint);
    prepare_system_window(m, s, w);
    const shell::Pictures system = w.geometry.current_system;

    show_prompt(m, with_system_number(w.geometry, texts(m).place_observer));
    const Point observer = pick_point_outside_rock(m, w, with_system_number(w.geometry, texts(m).observer_in_rock));
    const Point observer_normal = normal_point(w.geometry, observer, system);

    for (;;) {
        draw_radial_to_surface(m, w, observer_normal, horizon_end_mark_background);
        mark_point(m, w, observer);

        select_system_window(m, w.geometry.current_system);
        show_prompt(m, with_system_number(w.geometry, texts(m).place_sail));
        const Point sail = pick_point_outside_rock(m, w, with_system_number(w.geometry, texts(m).sail_in_rock));
        // A point and its image lie on the same ray from the centre.
        w.tracers.ray_base_angle = radial_direction(w.geometry, sail);
        w.tracers.x_direction = -s.display.aspect_factor;
        const Point sail_normal = normal_point(w.geometry, sail, system);
        draw_radial_to_surface(m, w, sail_normal, horizon_end_mark_background);

        w.tracers.marker_mode = Marker::point;
        show_prompt(m, texts(m).rays_next);
        trace_cone(m, s, w, sail_normal);
        show_prompt(m, texts(m).calculation_done);

        w.tracers.yes_no_answer = yes_no_of_button(platform::alert_box(m, 1, texts(m).new_position, 1, shell::texts(m).buttons.yes_no_mixed));
        show_systems(m, s, w, w.geometry.view_mode);
        if (w.tracers.yes_no_answer != YesNo::yes) return;
    }
}

}  // namespace hollow
