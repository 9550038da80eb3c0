// The idle step resets colours, line style and width in each window that
// shows a picture, so a demonstration that ended with a thick or dashed line
// leaves no trace in the next one.
#include "hollow/idle.h"

#include "hollow/geometry.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "shell/bodies.h"
#include "shell/display.h"

namespace hollow {

namespace {

void reset_drawing_settings(platform::Machine& m) {
    shell::set_logical_colour(m, 1);
    // On the CGA 320 screen the Sun's colour would vanish on background 15,
    // which shows as that same colour there; the Earth's black stays visible.
    const int body = shell::display.screen_type == 2 ? shell::body_earth : shell::body_sun;
    platform::set_colours(m, shell::bodies.body_colour[body], 15);
    platform::set_line_style(m, 1);
    platform::set_line_width(m, 1);
}

}  // namespace

void idle_step(platform::Machine& m) {
    const int view = geometry.view_mode;
    if (view == 1 || view == 3) {
        if (view == 3) platform::select_window(m, 2);
        reset_drawing_settings(m);
    }
    if (view == 2 || view == 3) {
        if (view == 3) platform::select_window(m, 3);
        reset_drawing_settings(m);
    }
}

}  // namespace hollow
