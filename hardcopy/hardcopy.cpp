// The printer dump: pop-ups for printer, density and inversion, the marked
// rectangle, and the ESC/P byte stream, band by band, through the machine's
// printer port.
#include "hardcopy/hardcopy.h"

#include <algorithm>
#include <initializer_list>
#include <string>

#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/input.h"
#include "platform/printer.h"
#include "platform/widgets.h"
#include "platform/windows.h"
#include "shell/bodies.h"
#include "shell/dialogs.h"
#include "shell/display.h"
#include "shell/texts.h"

namespace hardcopy {

namespace {

constexpr std::uint8_t cr = 0x0D;
constexpr std::uint8_t lf = 0x0A;
constexpr std::uint8_t esc = 0x1B;
// Carriage return, then ESC J 24: one band of paper feed, 24/216 inch on
// 8-pin printers and 24/180 inch on 24-pin ones.
constexpr std::initializer_list<std::uint8_t> next_band = {cr, esc, 'J', 0x18};

// Blocks of bytes stop at the first one the printer fails on.
bool send(platform::Machine& m, std::initializer_list<std::uint8_t> bytes) {
    for (const std::uint8_t b : bytes) {
        if (!platform::printer_send(m, b)) return false;
    }
    return true;
}

// The rubber band follows a held left button and returns at its release. A
// band that returned after a single reading of the mouse saw no button; one
// that took more followed a press, and that press marks the second corner.
// The band is always on view between the corners, and a press is never
// missed by falling between two readings.
platform::Size follow_to_second_corner(platform::Machine& m, int screen_x0, int screen_y0) {
    // The first corner's own button is let go first.
    platform::Size size = platform::rubber_band(m, screen_x0, screen_y0);
    for (;;) {
        const std::int64_t before = platform::machine_units(m);
        size = platform::rubber_band(m, screen_x0, screen_y0);
        if (platform::machine_units(m) - before > platform::units_per_input_read) return size;
    }
}

// Mouse positions from a script may lie anywhere; the rectangle is held to
// window 0, so every column read lies on the screen and a band's bytes always
// fit a print job's band.
int held_to(int v, int last) { return std::clamp(v, 0, std::max(last, 0)); }

// The 24-pin printer is offered every density, the 8-pin one its own.
int offered_modes(int printer_pins) { return printer_pins == 24 ? static_cast<int>(std::size(mode_table)) : eight_pin_modes; }

}  // namespace

void hardcopy(platform::Machine& m, const shell::State& s, Hardcopy& h, const std::function<void(platform::Machine& m)>& clear_screen) {
    const int printer = platform::popup_list(m, shell::texts(m).hardcopy.printer_popup);
    if (printer != 1 && printer != 2) return;
    print_area(m, s, h, printer == 1 ? 8 : 24);
    clear_screen(m);
}

void print_area(platform::Machine& m, const shell::State& s, Hardcopy& h, int printer_pins) {
    platform::show_mouse_cursor(m);
    if (!choose_print_mode(m, h, printer_pins)) return;
    const PrintArea area = select_print_area(m, s);
    print_selected_area(m, s, h, area);
}

std::string mode_popup(const platform::Machine& m, int printer_pins) {
    const shell::HardcopyTexts& texts = shell::texts(m).hardcopy;
    std::string popup = std::string(" ") + texts.mode_title + " | " + texts.cancel + " ";
    for (int k = 0; k < offered_modes(printer_pins); ++k) popup += std::string("| ") + mode_table[k].entry + " ";
    return popup;
}

bool choose_print_mode(platform::Machine& m, Hardcopy& h, int printer_pins) {
    const int modes = offered_modes(printer_pins);
    const std::string popup = mode_popup(m, printer_pins);
    int entry = 0;
    do {
        entry = platform::popup_list(m, popup);
    } while (entry < 1 || entry > modes + 1);
    if (entry == 1) return false;
    auto& settings = h;
    settings.invert = platform::popup_list(m, shell::texts(m).hardcopy.inversion_popup) == 1;
    const PrintMode& mode = mode_table[entry - 2];
    settings.mode_m = mode.mode_m;
    settings.dpi = mode.dpi;
    return true;
}

PrintArea select_print_area(platform::Machine& m, const shell::State& s) {
    platform::select_window(m, shell::desktop_window);
    platform::set_foreground(m, s.bodies.body_colour[shell::body_sun]);
    platform::show_mouse_cursor(m);
    // The click that chose the entry is over before a corner is taken.
    platform::wait_ticks(m, 20);
    platform::MouseReading first;
    do {
        first = platform::read_mouse(m);
    } while (first.buttons == 0);
    // The band works in screen pixels, the corners in window 0's.
    const platform::Rect zero = platform::window_rect(m, shell::desktop_window);
    const platform::Size size = follow_to_second_corner(m, zero.x + first.x, zero.y + first.y);
    const int x_end = first.x + size.w;
    const int y_end = first.y + size.h;
    PrintArea a;
    a.x1 = held_to(std::min(first.x, x_end), zero.w - 1);
    a.x2 = held_to(std::max(first.x, x_end), zero.w - 1);
    a.y1 = held_to(std::min(first.y, y_end), zero.h - 1);
    a.y2 = held_to(std::max(first.y, y_end), zero.h - 1);
    platform::draw_box(m, a.x1, a.y1, a.x2, a.y2);
    return a;
}

int read_band(const platform::Machine& m, const shell::State& s, int pins, PrintJob& job, int yb, int last_row,
              int first_index) {
    std::fill(job.band.begin(), job.band.end(), 0);
    const int bytes_per_col = pins / 8;
    const int background = s.display.window_background;
    int k = first_index;
    for (int x = job.area.x1; x <= job.area.x2; ++x) {
        if (k + bytes_per_col > band_buffer_size) break;
        for (int r = 0; r <= last_row; ++r) {
            const int colour = platform::read_pixel(m, x, yb + r);
            if (colour >= 0 && colour != background) {
                job.band[static_cast<std::size_t>(k + r / 8)] |= dot_mask[r % 8];
            }
        }
        k += bytes_per_col;
    }
    return k;
}

void print_selected_area(platform::Machine& m, const shell::State& s, Hardcopy& h, const PrintArea& area) {
    auto& state = h;
    PrintJob job;
    job.area = area;
    const PrintArea& a = job.area;
    state.pins = state.mode_m < 32 ? 8 : 24;
    const int pins = state.pins;
    const int max_col = state.dpi * 8 - 1;
    const int bytes_per_col = pins / 8;
    const int first_band = a.y1 / pins;
    // The last band may begin below the screen: its rows print no dots, and
    // every dot when inverted.
    const int last_band = (a.y2 + pins / 2) / pins;
    // Centred on the 8-inch line, or from its left edge when wider.
    const int margin = (max_col - a.x2 + a.x1) / 2;
    const int first_data = std::max(margin * bytes_per_col + 1, 1);

    platform::select_window(m, shell::desktop_window);
    platform::printer_reset(m);
    bool ok = send(m, next_band);
    for (int b = first_band; ok && b <= last_band; ++b) {
        const int yb = b * pins;
        const int last_row = a.y2 >= yb ? pins - 1 : a.y2 % pins;
        const int end = read_band(m, s, pins, job, yb, last_row, first_data);
        const int n = end / bytes_per_col;
        ok = send(m, {esc, '*', static_cast<std::uint8_t>(state.mode_m), static_cast<std::uint8_t>(n % 256),
                      static_cast<std::uint8_t>(n / 256)});
        // The 8-pin line carries one column more than the picture.
        const int last_index = pins == 8 ? end : 3 * n;
        for (int i = 1; ok && i <= last_index; ++i) {
            std::uint8_t byte = job.band[static_cast<std::size_t>(i)];
            if (state.invert && i >= first_data) byte = static_cast<std::uint8_t>(~byte);
            ok = platform::printer_send(m, byte);
        }
        ok = ok && send(m, next_band);
    }
    // Three lines of paper, then ESC 2: line spacing back to 1/6 inch.
    ok = ok && send(m, {cr, lf, cr, lf, cr, lf, esc, '2', cr, lf});

    const platform::PrintOutcome outcome = platform::printer_end_job(m);
    if (!outcome.printed) {
        shell::show_message(m, shell::texts(m).hardcopy.printer_failed);
    } else if (!outcome.where.empty()) {
        shell::show_message(m, std::string(shell::texts(m).hardcopy.saved_as) + "| " + outcome.where + " ");
    }
}

}  // namespace hardcopy
