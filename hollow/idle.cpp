// The idle step resets colours, line style and width in each window that
// shows a picture, so a demonstration that ended with a thick or dashed line
// leaves no trace in the next one.
#include "hollow/idle.h"

#include "hollow/geometry.h"
#include "hollow/world.h"
#include "hollow/worlds.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "shell/bodies.h"
#include "shell/display.h"
#include "shell/state.h"

namespace hollow {

namespace {

void reset_drawing_settings(platform::Machine& m, shell::State& s) {
    shell::set_logical_colour(m, s, 1);
    // On the CGA 320 screen the Sun's colour would vanish on background 15,
    // which shows as that same colour there; the Earth's black stays visible.
    const int body = s.display.screen_type == shell::ScreenType::cga_320 ? shell::body_earth : shell::body_sun;
    platform::set_colours(m, s.bodies.body_colour[body], 15);
    platform::set_line_style(m, 1);
    platform::set_line_width(m, 1);
}

}  // namespace

void idle_step(platform::Machine& m, shell::State& s, World& w) {
    const shell::Pictures view = w.geometry.view_mode;
    if (shows_hollow(view)) {
        if (view == view_both) platform::select_window(m, hollow_window);
        reset_drawing_settings(m, s);
    }
    if (shows_normal(view)) {
        if (view == view_both) platform::select_window(m, normal_window);
        reset_drawing_settings(m, s);
    }
}

}  // namespace hollow
