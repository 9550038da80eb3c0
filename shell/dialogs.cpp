// The dialogue pieces both programs share: the title page and its "Weiter ?"
// prompt, the one-button message box, the author box, the information page,
// saving and restoring screen rectangles in strips, and the number entry box.
#include "shell/dialogs.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/position.h"
#include "platform/text.h"
#include "platform/video.h"
#include "platform/widgets.h"
#include "platform/windows.h"
#include "shell/display.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace shell {

namespace {

// Highest text number the information page can hold (text 0 is unused).
constexpr int info_capacity = static_cast<int>(std::tuple_size_v<decltype(Dialogs::info_lines)>) - 1;

constexpr int info_page_strips = 40;
constexpr int entry_box_strips = 20;

bool screen_type_is(const State& s, ScreenType t) { return s.display.screen_type == t; }

// Reference row number -> text-grid row of the current screen.
int text_row(const State& s, double reference_row) { return platform::to_position(reference_row * s.display.row_scale); }

int text_length(const std::string& text) { return static_cast<int>(platform::decode_utf8(text).size()); }

std::string padded(const std::string& text, int width) {
    return text + std::string(static_cast<std::size_t>(std::max(width - text_length(text), 0)), ' ');
}

// Border i of n strips between y1 and y2; the product is taken wide so no
// window height can overflow it.
int strip_border(int y1, int y2, int i, int n) {
    return y1 + static_cast<int>(static_cast<long long>(i) * (static_cast<long long>(y2) - y1) / n);
}

// The band of the left picture that the entry box saves and puts back, in
// window 2's coordinates.
struct Band {
    int x1;
    int y1;
    int x2;
    int y2;
};

Band entry_box_band(const State& s) {
    const double bottom = scale_y(s, 120);
    return {0, platform::to_position(bottom / 20), platform::to_position(system_divider_x(s) + 5), platform::to_position(bottom)};
}

// A number the way a BASIC of the time reads one: optional sign, digits,
// optional fraction, optional exponent. Returns the count of characters that
// form it, 0 when the text does not begin with a number.
std::size_t number_prefix_length(const std::string& text, std::size_t start) {
    const auto digit = [&](std::size_t i) { return i < text.size() && text[i] >= '0' && text[i] <= '9'; };
    std::size_t i = start;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (digit(i)) ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (digit(i)) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        std::size_t k = i + 1;
        if (k < text.size() && (text[k] == '+' || text[k] == '-')) ++k;
        if (digit(k)) {
            while (digit(k)) ++k;
            i = k;
        }
    }
    return i - start;
}

// The "Weiter ?" prompt on a row of the text grid, then the wait for a key
// or a held button.
void prompt_and_wait(platform::Machine& m, State& s, int grid_row) {
    if (wide_screen(s)) {
        platform::print_at(m, 19, grid_row, texts(m).continue_wide);
    } else {
        platform::print_at(m, 2, grid_row, texts(m).continue_narrow);
    }
    // The mouse is read first, so a button still held from the last click
    // goes on at once, without a look at the keyboard.
    for (;;) {
        if (platform::read_mouse(m).buttons != 0) return;
        if (platform::take_key(m) != platform::key_none) return;
    }
}

// Which text-grid rows of the page hold a text that shows (a blank text
// leaves its row free), by row from 1.
using PageRows = std::array<bool, info_capacity + 1>;

PageRows print_info_lines(platform::Machine& m, State& s, const Program& program, bool leave_out_20_and_21) {
    const bool leave_out_blanks = program.info_skips_blank_lines && !screen_type_is(s, ScreenType::vga);
    PageRows taken{};
    int row = 1;
    platform::set_text_cursor(m, 1, 1);
    for (int n = 1; n <= s.dialogs.info_line_count; ++n) {
        if (leave_out_blanks && (n == 8 || n == 10)) continue;
        if (leave_out_20_and_21 && (n == 20 || n == 21)) continue;
        const std::string& text = s.dialogs.info_lines[static_cast<std::size_t>(n)];
        platform::print_text(m, text);
        platform::new_line(m);
        taken[static_cast<std::size_t>(row++)] = text.find_first_not_of(' ') != std::string::npos;
    }
    return taken;
}

// The prompt of the page goes on its own row unless a text stands there or
// the window shows that row only in part (or not at all); then on the first
// free row below it that the window shows whole, or, when the page is full
// to its foot, on the nearest free row above, so that the prompt never
// covers a text and is always read whole.
int page_prompt_row(const platform::Machine& m, const PageRows& taken, int row) {
    const auto is_taken = [&](int r) {
        return r >= 1 && r < static_cast<int>(taken.size()) && taken[static_cast<std::size_t>(r)];
    };
    const int last_row = platform::current_rect(m).h / platform::cell_height(m);
    if (!is_taken(row) && row <= last_row) return row;
    for (int r = row + 1; r <= last_row; ++r) {
        if (!is_taken(r)) return r;
    }
    for (int r = std::min(row, last_row + 1) - 1; r >= 1; --r) {
        if (!is_taken(r)) return r;
    }
    return std::min(row, last_row);
}

// On the 320-pixel screen the left picture is 19 columns wide, too narrow
// for the texts' 37, so the page is printed across both pictures in window 4.
// That paints over the strip of page between the pictures, which then gets
// its page pattern back (the pattern is fixed to the screen, so it joins up).
void show_info_across_pictures(platform::Machine& m, State& s, const Program& program) {
    const platform::Rect left = platform::window_rect(m, left_window);
    const platform::Rect right = platform::window_rect(m, right_window);
    platform::open_window(m, across_window, {left.x, left.y, right.x + right.w - left.x, left.h});
    platform::clear_window(m, across_window);
    const PageRows taken = print_info_lines(m, s, program, true);
    platform::wait_ticks(m, 20);
    prompt_and_wait(m, s, page_prompt_row(m, taken, text_row(s, 21)));
    platform::close_window(m, across_window);

    const platform::DrawState drawing = platform::save_drawing_state(m);
    platform::select_window(m, desktop_window);
    const int top = platform::window_rect(m, desktop_window).y;
    set_logical_colour(m, s, 2);
    platform::set_fill_pattern(m, 4);
    platform::fill_box(m, left.x + left.w, left.y - top, right.x - 1, left.y + left.h - 1 - top);
    platform::restore_drawing_state(m, drawing);
    platform::select_window(m, left_window);
}

// The screens whose left picture is saved under the information page.
bool info_page_saves_picture(const State& s) { return screen_type_is(s, ScreenType::fallback) || screen_type_is(s, ScreenType::cga_320) || screen_type_is(s, ScreenType::ega); }

}  // namespace

std::string format_number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

double leading_number(const std::string& text) {
    const std::size_t start = std::min(text.find_first_not_of(' '), text.size());
    const std::size_t length = number_prefix_length(text, start);
    if (length == 0) return 0;
    const double value = std::strtod(text.substr(start, length).c_str(), nullptr);
    // A number too large for a double reads as no number at all, so callers
    // refuse it as they refuse any other nonsense.
    return std::isfinite(value) ? value : 0;
}

void read_info_text(const platform::Machine& m, State& s, const Program& program) {
    const std::span<const char* const> table = program.texts(m.language).info_lines;
    int n = 0;
    while (n < info_capacity && n < static_cast<int>(table.size())) {
        ++n;
        s.dialogs.info_lines[static_cast<std::size_t>(n)] = table[static_cast<std::size_t>(n - 1)];
    }
    s.dialogs.info_line_count = n;
}

void show_title_page(platform::Machine& m, State& s, const Program& program) {
    const TitleTexts& title = program.texts(m.language).title;
    const bool wide = wide_screen(s);
    if (screen_type_is(s, ScreenType::two_colour)) {
        // White on blue cannot be told apart with two colours (both reduce
        // to white), so the two-colour screen shows the page white on black.
        platform::set_desktop_colours(m, 1, 0);
        platform::set_colours(m, 1, 0);
    } else if (wide) {
        platform::set_desktop_colours(m, 15, 1);
        platform::set_colours(m, 15, 1);
    } else {
        platform::set_desktop_colours(m, 3, 2);
        platform::set_colours(m, 7, 2);
    }
    platform::clear_window(m, desktop_window);
    // Only y is scaled: on the wide screens the title fills the left half and
    // leaves the right half to the address.
    const int bottom = platform::to_position(scale_y(s, 199));
    platform::draw_box(m, 0, 0, 319, bottom);
    for (const TitleLine& line : title.lines) {
        platform::draw_text(m, title.x, platform::to_position(scale_y(s, line.y_reference)), line.text);
    }
    platform::draw_text(m, 65, platform::to_position(scale_y(s, 165)), title.author_line);
    if (wide) {
        platform::draw_box(m, 325, 0, 639, bottom);
        platform::print_at(m, 55, text_row(s, 8), texts(m).author_heading);
        // name, school, town, street
        constexpr int columns[] = {55, 52, 52, 52};
        constexpr int rows[] = {12, 14, 18, 16};
        for (int i = 0; i < 4; ++i) platform::print_at(m, columns[i], text_row(s, rows[i]), title.address[i]);
        if (title.credit != nullptr) platform::print_at(m, 52, text_row(s, 21), title.credit);
    }
    wait_for_continue(m, s, 23);
    platform::clear_window(m, desktop_window);
    set_logical_colour(m, s, 2);
}

void wait_for_continue(platform::Machine& m, State& s, int row) { prompt_and_wait(m, s, text_row(s, row)); }

void show_message(platform::Machine& m, const std::string& text) {
    platform::alert_box(m, 1, text, 1, texts(m).buttons.ok);
}

void show_author_box(platform::Machine& m, State& s, const Program& program) {
    const TitleTexts& title = program.texts(m.language).title;
    int width = 0;
    for (int i = 0; i < 4; ++i) width = std::max(width, text_length(title.address[i]));
    width += 2;
    std::string text = std::string(texts(m).author_box_heading) + "|";
    for (int i = 0; i < 4; ++i) text += "|" + padded(title.address[i], width);
    if (title.credit != nullptr) text += "||" + padded(title.credit, width);
    // The box is drawn in the CGA palette of the title page, whose colours
    // the alert box was laid out for.
    if (screen_type_is(s, ScreenType::cga_320)) platform::select_cga_palette(m, 2);
    platform::alert_box(m, 1, text, 1, texts(m).buttons.ok);
    if (screen_type_is(s, ScreenType::cga_320)) platform::select_cga_palette(m, 1);
}

void show_info_page(platform::Machine& m, State& s, const Program& program) {
    const int saved_right = platform::to_position(system_divider_x(s) + 4);
    const int saved_bottom = platform::to_position(scale_y(s, 195));
    platform::select_window(m, left_window);
    const Strips picture = info_page_saves_picture(s) ? save_strips(m, 0, 0, saved_right, saved_bottom, info_page_strips) : Strips{};
    set_logical_colour(m, s, 2);
    // On two colours logical colour 2 sets only the foreground, white, and
    // the background left by colour 7 is white too: the page is drawn white
    // on black so that it can be read.
    if (screen_type_is(s, ScreenType::two_colour)) platform::set_background(m, 0);
    if (screen_type_is(s, ScreenType::cga_320)) {
        show_info_across_pictures(m, s, program);
    } else {
        platform::clear_window(m, left_window);
        if (wide_screen(s)) {
            const PageRows taken = print_info_lines(m, s, program, false);
            prompt_and_wait(m, s, page_prompt_row(m, taken, text_row(s, 22)));
        } else {
            platform::wait_ticks(m, 20);
            wait_for_continue(m, s, 21);
        }
    }
    set_logical_colour(m, s, 7);
    platform::clear_window(m, left_window);
    platform::clear_window(m, right_window);
    const Pictures view = program.current_view();
    if (view == Pictures::left) platform::select_window(m, left_window);
    if (view == Pictures::right) platform::select_window(m, right_window);
    if (info_page_saves_picture(s)) {
        restore_strips(m, picture, 0, 0, saved_bottom);
    } else {
        platform::clear_window(m, platform::current_window(m));
    }
}

Strips save_strips(const platform::Machine& m, int x1, int y1, int x2, int y2, int n) {
    Strips strips;
    for (int i = 0; i < n; ++i) {
        strips.push_back(platform::save_block(m, x1, strip_border(y1, y2, i, n), x2, strip_border(y1, y2, i + 1, n)));
    }
    return strips;
}

void restore_strips(platform::Machine& m, const Strips& strips, int x1, int y1, int y2) {
    const int n = static_cast<int>(strips.size());
    for (int i = 0; i < n; ++i) platform::put_block(m, strips[static_cast<std::size_t>(i)], x1, strip_border(y1, y2, i, n));
}

void open_entry_box(platform::Machine& m, State& s) {
    platform::select_window(m, left_window);
    const bool two_colours = screen_type_is(s, ScreenType::two_colour);
    const int fg = two_colours ? 0 : 5;
    const int bg = two_colours ? 1 : 3;
    s.display.window_background = fg;
    if (s.display.screen_type < ScreenType::vga) {
        const Band band = entry_box_band(s);
        s.dialogs.under_entry_box = save_strips(m, band.x1, band.y1, band.x2, band.y2, entry_box_strips);
    }
    platform::open_window(m, entry_box_window,
                          {10, platform::to_position(scale_y(s, 40)), platform::to_position(system_divider_x(s) - 10), platform::to_position(scale_y(s, 10))});
    platform::set_colours(m, fg, bg);
    if (two_colours) {
        platform::set_desktop_colours(m, 1, 0);
    } else {
        platform::set_desktop_colours(m, 3, 5);
    }
    platform::clear_window(m, entry_box_window);
}

double ask_number(platform::Machine& m, State& s, double default_value, const std::string& prompt, double row,
                  double column) {
    const int grid_row = text_row(s, row);
    const int field_column = platform::to_position(column + text_length(prompt));
    // The field, from the first of the four spaces to the window's right
    // edge, as it was before the default: it comes back once the answer is
    // read, so a number asked again shows its default alone, not beside the
    // digits of the answer it replaces.
    const int field_x = platform::cell_x(field_column);
    const int field_y = platform::cell_y(m, grid_row);
    const int field_right = std::max(platform::current_rect(m).w - 1, field_x);
    const platform::Block field =
        platform::save_block(m, field_x, field_y, field_right, field_y + platform::cell_height(m) - 1);
    platform::print_at(m, platform::to_position(column), grid_row, prompt + "    " + format_number(default_value));
    platform::set_text_cursor(m, field_column, grid_row);
    const std::string answer = platform::read_line(m);
    platform::put_block(m, field, field_x, field_y);
    return answer.empty() ? default_value : leading_number(answer);
}

void close_entry_box(platform::Machine& m, State& s) {
    platform::close_window(m, entry_box_window);
    set_logical_colour(m, s, 7);
    platform::clear_window(m, left_window);
    platform::clear_window(m, right_window);
    platform::select_window(m, desktop_window);
    platform::open_window(m, right_window, picture_window_rect(s, right_window));
    platform::open_window(m, left_window, picture_window_rect(s, left_window));
    if (s.display.screen_type < ScreenType::vga) {
        const Band band = entry_box_band(s);
        restore_strips(m, s.dialogs.under_entry_box, band.x1, band.y1, band.y2);
    } else {
        platform::clear_window(m, left_window);
    }
}

}  // namespace shell
