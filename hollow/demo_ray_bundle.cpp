// FUNKTION "Oberflächenbüschel": a fan of light rays from a point just
// outside the earth in the Normalwelt, out into space; beside it their
// images in the Hohlwelt, arcs that bend towards the earth's centre.
#include <numbers>
#include <string>

#include "hollow/demo_steps.h"
#include "hollow/demos.h"
#include "hollow/geometry.h"
#include "hollow/texts.h"
#include "hollow/tracers.h"
#include "hollow/world.h"
#include "hollow/worlds.h"
#include "platform/windows.h"
#include "shell/display.h"
#include "shell/startup.h"
#include "shell/state.h"

namespace hollow {

namespace {

// The fan runs from 90 degrees on one side of the outward radial to about
// 82 degrees on the other, in steps of 0.2 rad.
constexpr int fan_rays = 16;
constexpr double fan_first = -std::numbers::pi / 2;
constexpr double fan_step = 0.2;

}  // namespace

void demo_ray_bundle(platform::Machine& m, shell::State& s, World& w) {
    if (!begin_in_normal_world(m, w)) return;
    show_prompt(m, with_system_number(w.geometry, texts(m).bundle_start));
    // A start point in the rock is always asked for again.
    const Point start = pick_point_outside_rock(m, w, texts(m).in_rock);

    w.tracers.ray_base_angle = radial_direction(w.geometry, start);
    w.tracers.x_direction = -s.display.aspect_factor;
    for (int k = 0; k < fan_rays; ++k) trace_ray(m, s, w, start, fan_first + fan_step * k);
    show_prompt(m, texts(m).calculation_done);
}

}  // namespace hollow
