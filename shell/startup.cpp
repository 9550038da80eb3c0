// The life of both programs: the start-up from the first graphics mode to the
// open picture windows, the main loop that polls the menu bar and runs the
// program's step, and the end that gives the screen back as it was found.
#include "shell/startup.h"

#include <algorithm>

#include "platform/draw.h"
#include "platform/input.h"
#include "platform/position.h"
#include "platform/video.h"
#include "platform/widgets.h"
#include "platform/windows.h"
#include "shell/bodies.h"
#include "shell/dialogs.h"
#include "shell/display.h"
#include "shell/menu.h"
#include "shell/state.h"

namespace shell {

namespace {

void remember_video_mode(platform::Machine& m, State& s) {
    const platform::ModeQuery query = platform::query_video_mode(m);
    s.loop.saved_video_mode = query.mode & 0x7F;
    s.loop.saved_video_page = query.page;
}

// The two redefined colours give the page its pink and the left picture
// window its light blue on EGA and VGA.
void redefine_colours(platform::Machine& m) {
    platform::set_dac_entry(m, 3, 5, 40, 53);
    platform::set_dac_entry(m, 5, 63, 10, 52);
}

void init_layout(const platform::Machine& m, State& s) {
    // The machine's own value, so the layout and the bar always agree.
    s.layout.menu_bar_height = platform::menu_bar_height(m);
    s.layout.window2_x = scale_x(s, 5);
    s.layout.window3_x = scale_x(s, 161);
    s.layout.window_top = scale_y(s, 1);
    s.layout.system_window_width = scale_x(s, 154);
    // On EGA and VGA the windows reach down by the bar's height as well; on
    // EGA ten rows less keep them inside the page.
    double height = scale_y(s, 173);
    if (s.display.screen_type == ScreenType::ega || s.display.screen_type == ScreenType::vga) height += s.layout.menu_bar_height;
    if (s.display.screen_type == ScreenType::ega) height -= 10;
    s.layout.system_window_height = height;
}

void open_picture_window(platform::Machine& m, State& s, int n, int logical_colour) {
    platform::select_window(m, desktop_window);
    platform::open_window(m, n, picture_window_rect(s, n));
    set_logical_colour(m, s, logical_colour);
    platform::clear_window(m, n);
}

}  // namespace

platform::Rect picture_window_rect(const State& s, int n) {
    if (n != left_window && n != right_window) return {};
    const double x = n == left_window ? s.layout.window2_x : s.layout.window3_x;
    // The vertical scaling is taken twice, once of the top value and once of
    // that plus 5; the windows' place on every screen depends on it.
    const int y = platform::to_position(scale_y(s, platform::to_position(s.layout.window_top + 5))) + s.layout.menu_bar_height;
    return {platform::to_position(x), y, platform::to_position(s.layout.system_window_width), platform::to_position(s.layout.system_window_height)};
}

void open_page_window(platform::Machine& m, State& s) {
    platform::select_window(m, desktop_window);
    // The page begins below the bar and ends where the layout has it. Only
    // on mode 13h, whose bar has 19 rows on a 200-line screen, does the
    // layout's top (12) lie inside the bar; there the page starts lower.
    const int layout_top = platform::to_position(scale_y(s, 12));
    const int top = std::max(layout_top, s.layout.menu_bar_height);
    const int height = platform::to_position(scale_y(s, 186)) - (top - layout_top);
    platform::open_window(m, page_window, {4, top, platform::to_position(scale_x(s, 316)), height});
    if (s.display.screen_type < ScreenType::ega) {
        // Without the redefined colours the page stands apart as a checkerboard.
        set_logical_colour(m, s, 2);
        platform::set_fill_pattern(m, 4);
    } else {
        set_logical_colour(m, s, 3);
        platform::set_fill_pattern(m, 0);
    }
    platform::clear_window(m, page_window);
    platform::fill_box(m, platform::to_position(scale_x(s, 1)), 0, platform::to_position(scale_x(s, 319)), platform::to_position(scale_y(s, 186)));
}

void open_desktop_page(platform::Machine& m, State& s) {
    platform::set_desktop_colours(m, 15, 3);
    platform::clear_window(m, desktop_window);
    open_page_window(m, s);
}

void startup_sequence(platform::Machine& m, State& s, const Program& program) {
    // The mode is remembered before the first mode is set, so the end gives
    // back the mode the program was started in, not its own first one.
    remember_video_mode(m, s);
    platform::set_video_mode(m, platform::mode_vga);
    platform::clear_window(m, desktop_window);
    setup_display(m, s, program.aspect);
    platform::show_mouse_cursor(m);
    redefine_colours(m);
    setup_scaling(m, s);

    init_layout(m, s);
    init_body_colours(s);
    if (program.init_model != nullptr) program.init_model(m, s);

    platform::clear_window(m, desktop_window);
    if (s.display.screen_type == ScreenType::cga_320) {
        // The title page is shown in green, red and brown.
        platform::select_cga_palette(m, 2);
        set_logical_colour(m, s, 2);
    }
    show_title_page(m, s, program);
    build_menu(m, s, program);
    program.prepare_page(m, s);

    open_picture_window(m, s, left_window, program.window2_start_colour);
    open_picture_window(m, s, right_window, 7);
    platform::select_window(m, page_window);
    read_info_text(m, s, program);
    if (s.display.screen_type == ScreenType::cga_320) {
        platform::select_cga_palette(m, 1);
        set_logical_colour(m, s, 2);
    }
    platform::select_window(m, right_window);
}

void main_loop(platform::Machine& m, State& s, const Program& program) {
    for (;;) {
        const platform::MenuChoice choice = platform::poll_menu(m);
        if (choice.chosen()) on_menu_choice(m, s, program, choice.menu, choice.entry);
        program.step(m, s);
        if (s.loop.quit_requested) return;
    }
}

void program_end(platform::Machine& m, State& s, const Program& program) {
    platform::show_mouse_cursor(m);
    platform::set_video_mode(m, s.loop.saved_video_mode);
    if (program.at_end != nullptr) program.at_end(m, s);
}

int run(platform::Machine& m, State& s, const Program& program) {
    startup_sequence(m, s, program);
    main_loop(m, s, program);
    program_end(m, s, program);
    return 0;
}

}  // namespace shell
