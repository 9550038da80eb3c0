// The graphics adapters a machine can have, one row each: the name a user
// gives it, its type number, the modes it offers and what a program has to
// ask the user because the adapter cannot tell it. The command line, scenes,
// the video memory, the programs' display set-up and the page's screen menu
// all read this one table.
#pragma once

#include <span>
#include <string_view>

namespace platform {

enum class Adapter {
    none,        // no graphics adapter recognised
    hercules,
    cga,
    ega_or_vga,  // EGA or VGA, not told apart
    vga,
};

// What a program's display set-up asks where the adapter leaves a choice.
enum class AdapterQuestion {
    nothing,     // the adapter's first mode is the one to take
    resolution,  // which of the adapter's resolutions
    monitor,     // which monitor is attached, asked in the adapter's first mode
};

struct AdapterInfo {
    Adapter adapter;
    const char* name;            // --adapter NAME, and in a scene's first line
    const char* label;           // what the page's screen menu shows
    bool on_page;                // offered in the page's screen menu
    int type;                    // the adapter type number
    int text_mode;               // the mode a machine starts in
    std::span<const int> modes;  // the graphics modes it offers, its own first
    bool dac;                    // DAC entries settable in the 16-colour modes
    int vga_cell_height;         // text-grid cell height in mode 12h
    AdapterQuestion question;
};

// Every adapter, in the order the command line's usage names them.
std::span<const AdapterInfo> adapters();
const AdapterInfo& adapter_info(Adapter adapter);
// The adapter of that --adapter name, or nullptr.
const AdapterInfo* find_adapter(std::string_view name);

}  // namespace platform
