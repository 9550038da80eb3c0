// The two pictures of kehrwelt drawn from scratch, and the picking of points:
// a click becomes a point of the system whose window it was read in, and a
// picked point is marked in its own picture and, beside it, at its image.
// Nothing of the pictures is kept; the screen is their only record.
#include "hollow/worlds.h"

#include <cmath>

#include "hollow/geometry.h"
#include "hollow/texts.h"
#include "hollow/tracers.h"
#include "hollow/world.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/position.h"
#include "platform/text.h"
#include "platform/windows.h"
#include "shell/dialogs.h"
#include "shell/display.h"
#include "shell/startup.h"
#include "shell/state.h"

namespace hollow {

namespace {

bool colour_scheme(const shell::State& s) { return s.display.colour_mode == shell::ColourMode::colour; }

// Text rows are given for the 25-row reference screen.
int text_row(const shell::State& s, int reference_row) { return platform::to_position(reference_row * s.display.row_scale); }

// The titles and the word on the earth of each picture: the text and its
// column from the table of texts, and the reference row.
struct Label {
    PictureLabel Texts::* label;
    int reference_row;
};
constexpr Label hollow_title{&Texts::hollow_title, 2};
constexpr Label hollow_earth{&Texts::hollow_earth, 22};  // below the circle, in the rock
constexpr Label normal_title{&Texts::normal_title, 2};
constexpr Label normal_earth{&Texts::normal_earth, 5};   // inside the circle, near its top

void print_label(platform::Machine& m, shell::State& s, const Label& label) {
    const PictureLabel& shown = texts(m).*label.label;
    const int column = shell::wide_screen(s) ? shown.column : shown.narrow_column;
    platform::print_at(m, column, text_row(s, label.reference_row), shown.text);
}

// On two colours logical colour 2 sets only the foreground, white, and the
// background that colour 7 left is white too: its labels are printed on
// black cells so that they can be read.
void set_label_colour_2(platform::Machine& m, shell::State& s) {
    shell::set_logical_colour(m, s, 2);
    if (s.display.screen_type == shell::ScreenType::two_colour) platform::set_background(m, 0);
}

// The earth's surface, filled through the pattern in force and outlined.
void draw_earth(platform::Machine& m, World& w) {
    platform::fill_ellipse(m, platform::to_position(w.geometry.earth_centre_x),
                           platform::to_position(w.geometry.earth_centre_y),
                           platform::to_position(w.geometry.earth_outline_rx),
                           platform::to_position(w.geometry.earth_outline_ry));
}

// The Hohlwelt picture into the current window: inside the ellipse the
// inhabited space, outside it the rock.
void draw_hollow_picture(platform::Machine& m, shell::State& s, World& w, bool with_labels) {
    fill_window_in_mono(m, s, 6);
    shell::set_logical_colour(m, s, 7);
    platform::set_fill_pattern(m, colour_scheme(s) ? 0 : 4);
    draw_earth(m, w);
    if (!with_labels) return;
    print_label(m, s, hollow_title);
    set_label_colour_2(m, s);
    print_label(m, s, hollow_earth);
}

// The Normalwelt picture into the current window: the earth a solid ball.
void draw_normal_picture(platform::Machine& m, shell::State& s, World& w, bool with_labels) {
    fill_window_in_mono(m, s, 4);
    shell::set_logical_colour(m, s, 2);
    platform::set_fill_pattern(m, colour_scheme(s) ? 0 : 6);
    draw_earth(m, w);
    if (!with_labels) return;
    set_label_colour_2(m, s);
    print_label(m, s, normal_title);
    print_label(m, s, normal_earth);
}

// A line from the centre to (x, y) in the current window.
void line_from_centre(platform::Machine& m, World& w, double x, double y) {
    draw_segment(m, w.geometry.earth_centre_x, w.geometry.earth_centre_y, x, y);
}

void filled_mark(platform::Machine& m, World& w, double x, double y, int radius) {
    if (std::isnan(x) || std::isnan(y)) return;
    platform::fill_circle(m, platform::to_position(x), platform::to_position(y), radius);
    line_from_centre(m, w, x, y);
}

void outline_mark(platform::Machine& m, World& w, double x, double y, int radius) {
    if (std::isnan(x) || std::isnan(y)) return;
    platform::draw_circle(m, platform::to_position(x), platform::to_position(y), radius);
    line_from_centre(m, w, x, y);
}

}  // namespace

void show_prompt(platform::Machine& m, const std::string& text) { shell::show_message(m, text); }

void select_system_window(platform::Machine& m, shell::Pictures system) {
    platform::select_window(m, system == system_hollow ? hollow_window : normal_window);
}

void draw_segment(platform::Machine& m, double x1, double y1, double x2, double y2) {
    platform::Segment s;
    if (platform::to_segment(x1, y1, x2, y2, s)) platform::draw_line(m, s.x1, s.y1, s.x2, s.y2);
}

void fill_window_in_mono(platform::Machine& m, shell::State& s, int pattern) {
    if (s.display.colour_mode != shell::ColourMode::mono) return;
    platform::set_fill_pattern(m, pattern);
    platform::fill_box(m, 0, 0, platform::to_position(s.layout.system_window_width),
                       platform::to_position(s.layout.system_window_height));
}

// The first clearings go through the pattern in force: the SYSTEM menu sets
// the solid pattern in Color just before, so the Hohlwelt's rock comes out
// in the foreground colour.
void show_systems(platform::Machine& m, shell::State& s, World& w, shell::Pictures view) {
    switch (view) {
        case view_hollow_only:
            w.geometry.view_mode = view_hollow_only;
            w.geometry.current_system = system_hollow;
            shell::set_logical_colour(m, s, 2);
            platform::clear_window(m, normal_window);
            platform::select_window(m, hollow_window);
            platform::clear_window(m, hollow_window);
            shell::set_logical_colour(m, s, 2);
            draw_hollow_picture(m, s, w, true);
            break;
        case view_normal_only:
            w.geometry.view_mode = view_normal_only;
            w.geometry.current_system = system_normal;
            shell::set_logical_colour(m, s, 7);
            platform::clear_window(m, hollow_window);
            platform::select_window(m, normal_window);
            // The Normalwelt's space is cleared as in the view of both
            // pictures; cleared solid in the foreground it would be white,
            // and a path traced in white would not show on it.
            platform::set_fill_pattern(m, colour_scheme(s) ? 0 : 4);
            platform::clear_window(m, normal_window);
            shell::set_logical_colour(m, s, 7);
            draw_normal_picture(m, s, w, true);
            break;
        case view_both:
            w.geometry.view_mode = view_both;
            shell::set_logical_colour(m, s, 2);
            platform::clear_window(m, normal_window);
            platform::select_window(m, hollow_window);
            platform::clear_window(m, hollow_window);
            draw_hollow_picture(m, s, w, true);
            shell::set_logical_colour(m, s, 7);
            platform::select_window(m, normal_window);
            platform::clear_window(m, normal_window);
            draw_normal_picture(m, s, w, true);
            break;
        default:
            break;
    }
}

void choose_system(platform::Machine& m, World& w) {
    platform::select_window(m, page_window);
    show_prompt(m, texts(m).choose_system);
    const Point click = wait_for_click(m);
    w.geometry.current_system = click.x > w.geometry.system_divider_x ? system_normal : system_hollow;
    select_system_window(m, w.geometry.current_system);
}

// No titles: the refilled ellipse wipes earlier drawings inside the earth,
// in Mono the box wipes the whole window.
void prepare_system_window(platform::Machine& m, shell::State& s, World& w) {
    const shell::Pictures view = w.geometry.view_mode;
    if (view == view_both) choose_system(m, w);
    const shell::Pictures system = w.geometry.current_system;
    if (view == view_hollow_only || (view == view_both && system == system_hollow)) {
        platform::select_window(m, hollow_window);
        shell::set_logical_colour(m, s, 2);
        draw_hollow_picture(m, s, w, false);
    }
    if (view == view_normal_only || (view == view_both && system == system_normal)) {
        platform::select_window(m, normal_window);
        shell::set_logical_colour(m, s, 7);
        draw_normal_picture(m, s, w, false);
    }
}

void mark_point(platform::Machine& m, World& w, Point p) {
    const auto [x, y] = p;
    platform::set_colours(m, 0, 0);
    platform::set_line_style(m, 1);
    platform::set_line_width(m, 1);
    const shell::Pictures view = w.geometry.view_mode;
    const shell::Pictures system = w.geometry.current_system;
    // At the centre the image comes out NaN, and the image's mark is left out.
    const auto [ix, iy] = view == view_both ? invert_point(w.geometry, p) : Point{};
    if (shows_hollow(view) && system == system_hollow) {
        platform::select_window(m, hollow_window);
        filled_mark(m, w, x, y, 5);
    }
    if (view == view_normal_only || (view == view_both && system == system_normal)) {
        platform::select_window(m, normal_window);
        outline_mark(m, w, x, y, 2);
    }
    if (view == view_both && system == system_hollow) {
        platform::select_window(m, normal_window);
        outline_mark(m, w, ix, iy, 3);
    }
    if (view == view_both && system == system_normal) {
        platform::select_window(m, hollow_window);
        filled_mark(m, w, ix, iy, 3);
    }
}

void draw_radial_to_surface(platform::Machine& m, World& w, Point normal, int background) {
    const double nx = normal.x;
    const double ny = normal.y;
    const Radial radial = project_to_surface(w.geometry, normal);
    w.geometry.radial_angle = radial.angle;
    const double sx = radial.surface.x;
    const double sy = radial.surface.y;
    const Point image = invert_point(w.geometry, normal);
    const double hx = image.x;
    const double hy = image.y;
    platform::set_colours(m, 5, 12);
    platform::set_line_style(m, 1);
    platform::set_line_width(m, 5);
    const shell::Pictures view = w.geometry.view_mode;
    // The surface point lies on the circle and is its own image.
    const auto normal_radial = [&] {
        platform::select_window(m, normal_window);
        draw_segment(m, nx, ny, sx, sy);
    };
    const auto hollow_radial = [&] {
        platform::select_window(m, hollow_window);
        draw_segment(m, hx, hy, sx, sy);
    };
    if (w.geometry.current_system == system_normal) {
        normal_radial();
        if (view != view_normal_only) hollow_radial();
    } else {
        hollow_radial();
        if (view != view_hollow_only) normal_radial();
    }
    platform::set_colours(m, w.tracers.trace_colour, background);
    platform::set_line_style(m, 1);
    platform::set_line_width(m, 1);
}

// The crosshair shows for about one tick in four and leaves no trace: the
// row and the column beneath it are saved first and put back after.
void crosshair_cursor(platform::Machine& m, shell::State& s, World& w) {
    if (w.geometry.view_mode == view_both) choose_system(m, w);
    const int divider = platform::to_position(w.geometry.system_divider_x);
    const int height = s.display.screen_height;
    for (;;) {
        platform::wait_ticks(m, 3);
        const platform::MouseReading at = platform::read_mouse(m);
        platform::set_colours(m, 15, s.display.window_background);
        if (at.x > 0) {
            const shell::Strips row = shell::save_strips(m, 0, at.y, divider, at.y, 1);
            const shell::Strips column = shell::save_strips(m, at.x, 0, at.x, height, 1);
            platform::draw_line(m, at.x, 0, at.x, height);
            platform::draw_line(m, 0, at.y, divider, at.y);
            platform::show_mouse_cursor(m);
            platform::wait_ticks(m, 1);
            shell::restore_strips(m, column, at.x, 0, height);
            shell::restore_strips(m, row, 0, at.y, at.y);
        }
        if (platform::read_mouse(m).buttons != 0) return;
    }
}

Point wait_for_click(platform::Machine& m) {
    for (;;) {
        const platform::MouseReading r = platform::read_mouse(m);
        if (r.buttons != 0) return {static_cast<double>(r.x), static_cast<double>(r.y)};
    }
}

}  // namespace hollow
