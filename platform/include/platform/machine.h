// The emulated PC as one object: every service keeps its state here, and the
// service headers (video.h, windows.h, draw.h, ...) operate on it. A front end
// builds one Machine, attaches a Host and hands the machine to a program.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/adapter.h"
#include "platform/language.h"

namespace platform {

class Host;

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
};

// The writers mark where they wrote a byte for each part of 8 columns
// (1 << part shift) of a row, so a host shows only what changed without
// comparing pixels; a row holds the marks of 128 parts, enough for the widest
// mode (720 pixels). The host gathers them in blocks of 64 columns (1 <<
// block shift), a block's marks being one 64-bit word.
constexpr int written_part_shift = 3;
constexpr int written_block_shift = 6;
constexpr int written_block_width = 1 << written_block_shift;
constexpr int written_parts_per_block = written_block_width >> written_part_shift;
constexpr int written_row_shift = 7;
constexpr int written_blocks_per_row = (1 << written_row_shift) / written_parts_per_block;

struct VideoState {
    Adapter adapter = Adapter::vga;
    int mode = 0x03;           // BIOS video mode in force
    int page = 0;              // active display page (always 0 here)
    int width = 640;
    int height = 400;
    int colour_count = 16;
    bool graphics = false;     // false in the text modes the machine starts in
    int cga_palette = 1;       // 0 green/red/brown, 1 cyan/magenta/white
    std::array<std::array<std::uint8_t, 3>, 16> dac{};  // 6-bit levels per colour number
    std::vector<std::uint8_t> pixels;                  // colour number per pixel, row by row
    // What was written since the host last took it (host.h, take_damage).
    // Single pixels mark the byte of their row and part of 8 columns (1
    // written), which costs a plotted point one store; spans and rectangles
    // are kept as rectangles, which costs them nothing per row. Beyond the
    // list's room they widen the rows and the columns of their blocks instead.
    static constexpr std::size_t written_rects_kept = 64;
    std::vector<std::uint8_t> written;
    std::vector<Rect> written_rects;                           // corners included: x, y, then x2, y2 in w, h
    std::array<int, written_blocks_per_row> written_top{};     // per block, its first written row
    std::array<int, written_blocks_per_row> written_bottom{};  // and its last; below the top: none
    std::array<int, written_blocks_per_row> written_left{};    // its first written column and its last
    std::array<int, written_blocks_per_row> written_right{};   // (either may lie beyond the block)
    bool all_written = true;   // the mode or the palette changed: every pixel shows anew
};

struct WindowSlot {
    bool open = false;
    Rect rect;                 // drawing area in screen pixels
};

struct WindowState {
    std::array<WindowSlot, 5> slots{};
    int current = 0;
    int desktop_fg = 15;
    int desktop_bg = 0;
};

struct DrawState {
    int fg = 15;
    int bg = 0;
    int line_style = 1;
    int line_width = 1;
    int line_start_end = 0;    // 0 square, 1 arrow, 2 round
    int line_finish_end = 0;
    int fill_pattern = 8;
    bool outline = true;
    int outline_colour = 0;
};

// Where text-grid output goes next, in cells of the current window.
struct TextState {
    int column = 1;
    int row = 1;
};

struct MouseState {
    int x = 0;                 // screen pixels
    int y = 0;
    int buttons = 0;           // bit 0 left, bit 1 right
    bool cursor_shown = false;
    // The rubber-band rectangle, drawn over the screen by the front end like
    // the cursor, from the fixed corner to the mouse.
    bool band_shown = false;
    int band_x0 = 0;
    int band_y0 = 0;
};

struct InputState {
    static constexpr int buffer_size = 16;
    std::array<int, buffer_size> keys{};
    int key_head = 0;
    int key_count = 0;
    MouseState mouse;
    int pending_answer = 0;    // a scripted answer for the next alert or pop-up, 0 none
    int answer_choices = 0;    // buttons or items of the dialog waiting for an answer, 0 none
    bool answer_to_alert = false;  // that dialog is an alert box, not a pop-up list
    std::string answer_text;       // the alert's text or the pop-up's list, as the program gave it
    int pending_menu = 0;      // a scripted menu choice for the next poll, 0 none
    int pending_entry = 0;
    std::int64_t quiet_key_reads_until = 0;  // machine time before which key reads leave the host alone
    std::int64_t quiet_mouse_reads_until = 0;  // the same for mouse reads
    int mouse_reads_since_key_read = 0;      // counted up to 2
};

struct ClockState {
    std::int64_t units = 0;    // machine time in units of 1/273000 s
};

struct MenuBarState {
    bool installed = false;
    std::vector<std::string> entries;  // title, entries, "" per menu, final ""
};

struct PrinterState {
    bool failed = false;          // a byte of the job could not be written
    int bytes_since_request = 0;  // bytes sent since the last printer request
};

struct Machine {
    explicit Machine(Adapter adapter = Adapter::vga, Host* host = nullptr);

    VideoState video;
    WindowState windows;
    DrawState draw;
    TextState text;
    InputState input;
    ClockState clock;
    MenuBarState menu;
    PrinterState printer;
    // The language the user works in, the machine's country setting: the
    // front end sets it, the programs read it to choose their texts.
    Language language = Language::german;
    Host* host = nullptr;
};

}  // namespace platform
