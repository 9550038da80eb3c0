// Adapters, BIOS-style video modes and palettes. A pixel holds a colour number;
// what it shows depends on the mode's palette (the 16-colour palette through the
// DAC, the CGA palettes, two colours, or the 256-colour VGA palette).
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace platform {

// Mode numbers. Hercules graphics has no BIOS number; 0x08 is ours for it.
constexpr int mode_cga_320 = 0x04;
constexpr int mode_cga_640 = 0x06;
constexpr int mode_hercules = 0x08;
constexpr int mode_ega = 0x10;
constexpr int mode_vga = 0x12;
constexpr int mode_mcga = 0x13;
constexpr int mode_text = 0x03;      // the colour text mode a machine starts in
constexpr int mode_mono_text = 0x07; // the same on Hercules and unrecognised adapters

struct ModeQuery {
    int mode = 0;
    int page = 0;
};

struct Rgb {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
};

// The adapter the machine has (platform/adapter.h).
Adapter installed_adapter(const Machine& m);

// Sets a mode the adapter offers: clears the screen to colour 0, resets the
// palette, closes windows 1 to 4 (window 0 is the whole screen again, and
// current), puts the text cursor home and takes down the menu bar. Drawing
// settings stay. A mode the adapter does not offer changes nothing; the result
// tells which happened. The text modes may always be set.
bool set_video_mode(Machine& m, int mode);

// The mode in force and the active page.
ModeQuery query_video_mode(const Machine& m);

int screen_width(const Machine& m);
int screen_height(const Machine& m);
// Colours the mode can show: 2, 4, 16 or 256.
int colour_count(const Machine& m);

// DAC entry n (0..15) := 6-bit levels (clamped to 0..63). Only on adapters
// with a DAC (EGA-or-VGA and VGA) in the 16-colour modes; elsewhere nothing
// happens.
void set_dac_entry(Machine& m, int n, int red, int green, int blue);

// CGA 4-colour palette: the lowest bit of n chooses 0 (green, red, brown) or
// 1 (cyan, magenta, white). Kept and shown in mode 04h only.
void select_cga_palette(Machine& m, int n);

// What colour number c shows on the screen now (c reduced to the mode's bits).
Rgb shown_colour(const Machine& m, int c);

// The colour number at screen pixel (x, y); -1 outside the screen.
int screen_pixel(const Machine& m, int x, int y);

// Reduces a colour number to the mode's bits (n & (count - 1)).
int reduce_colour(const Machine& m, int c);

}  // namespace platform
