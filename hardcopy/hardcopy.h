// The hardcopy both programs share: the user picks the printer kind, a
// bit-image density and whether to invert, marks a rectangle of the screen
// with the mouse, and the rectangle goes to an ESC/P dot-matrix printer in
// bands of 8 or 24 dot rows, centred on an 8-inch line.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "shell/state.h"

namespace hardcopy {

// The bit-image modes the MODUS pop-up offers, in list order after "Abbruch".
struct PrintMode {
    const char* entry;
    int mode_m;  // ESC * m
    int dpi;     // dots per inch across
};

//  entry              m    dpi      ESC/P mode
constexpr PrintMode mode_table[] = {
    {"8x60",            0,   60},  // single density
    {"8x80",            4,   80},  // CRT I
    {"8x90",            6,   90},  // CRT II
    {"8x120",           1,  120},  // double density
    {"8x120",           2,  120},  // high-speed double density
    {"8x240",           3,  240},  // quadruple density
    {"24x60",          32,   60},  // 24-pin single density
    {"24x90",          38,   90},  // 24-pin CRT III
    {"24x120",         33,  120},  // 24-pin double density
    {"24x180 VGA/EGA", 39,  180},  // 24-pin triple density
    {"24x360",         40,  360},  // 24-pin hex density
};
constexpr int eight_pin_modes = 6;

// Dot row r of a byte (0 the top needle) is the bit dot_mask[r].
constexpr std::array<std::uint8_t, 8> dot_mask = {0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01};

constexpr int band_buffer_size = 12960;

// The marked rectangle in window 0's coordinates, both corners included.
struct PrintArea {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

// A program's run holds one and hands it to every hardcopy it makes.
struct Hardcopy {
    // The print settings, kept between hardcopies for the program run.
    int mode_m = 0;
    int dpi = 0;
    int pins = 0;
    bool invert = false;
};

// One print job: its rectangle and the printer bytes of the band at hand,
// counted from 1 (entry 0 is never used).
struct PrintJob {
    PrintArea area;
    std::vector<std::uint8_t> band = std::vector<std::uint8_t>(band_buffer_size + 1);
};

// The SERVICE command: the HARDCOPY pop-up, then print_area for the chosen
// printer and the program's screen clearing; "_Abbruch" returns at once and
// clears nothing.
void hardcopy(platform::Machine& m, const shell::State& s, Hardcopy& h, const std::function<void(platform::Machine& m)>& clear_screen);

// Asks for the density and the inversion, marks the rectangle and prints it
// for a printer with `printer_pins` needles (8 or 24: which densities it is
// offered). "Abbruch" in the MODUS pop-up prints nothing.
void print_area(platform::Machine& m, const shell::State& s, Hardcopy& h, int printer_pins);

// The MODUS pop-up for a printer with `printer_pins` needles: the way out,
// then the densities of mode_table that printer can print.
std::string mode_popup(const platform::Machine& m, int printer_pins);

// The MODUS and INVERSION pop-ups; sets mode_m, dpi and invert. False on
// "Abbruch", and then nothing more is asked.
bool choose_print_mode(platform::Machine& m, Hardcopy& h, int printer_pins);

// The rectangle marked with the mouse in window 0: a button pressed at one
// corner, the rubber band to the other corner, where a button is pressed
// again. The rectangle is held to window 0 and framed in the Sun's colour;
// the frame stays on the screen and is printed with the picture.
PrintArea select_print_area(platform::Machine& m, const shell::State& s);

// Reads the rows yb to yb + last_row of the job's area into its band from
// index `first_index` on, one column after another, `pins` rows a column;
// gives the index one past the last data byte.
int read_band(const platform::Machine& m, const shell::State& s, int pins, PrintJob& job, int yb, int last_row,
              int first_index);

// Sends the area to the printer with the settings in force, then ends the
// print job and tells the user where it went or that the printer failed.
void print_selected_area(platform::Machine& m, const shell::State& s, Hardcopy& h, const PrintArea& area);

}  // namespace hardcopy
