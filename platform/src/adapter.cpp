// The adapter table. In mode 12h the text grid's cells are 16 lines on an
// EGA-or-VGA adapter and 8 on a VGA, so that the programs' 25 reference rows,
// times the row factor each set-up takes there, fill the screen.
#include "platform/adapter.h"

#include "platform/video.h"

namespace platform {
namespace {

constexpr int no_modes[] = {platform::mode_mcga};
constexpr int hercules_modes[] = {platform::mode_hercules};
constexpr int cga_modes[] = {platform::mode_cga_640, platform::mode_cga_320};
constexpr int ega_or_vga_modes[] = {platform::mode_ega, platform::mode_vga, platform::mode_cga_320,
                                    platform::mode_cga_640, platform::mode_mcga};
constexpr int vga_modes[] = {platform::mode_vga, platform::mode_ega, platform::mode_cga_320,
                             platform::mode_cga_640, platform::mode_mcga};

// adapter              name        label       on page type text mode       modes             DAC    12h cell  question
constexpr AdapterInfo adapter_table[] = {
    {Adapter::vga,        "vga",      "VGA",      true,  4, mode_text,      vga_modes,        true,  8,  AdapterQuestion::nothing},
    {Adapter::ega_or_vga, "ega",      "EGA",      true,  3, mode_text,      ega_or_vga_modes, true,  16, AdapterQuestion::monitor},
    {Adapter::cga,        "cga",      "CGA",      true,  2, mode_text,      cga_modes,        false, 8,  AdapterQuestion::resolution},
    {Adapter::hercules,   "hercules", "Hercules", true,  1, mode_mono_text, hercules_modes,   false, 8,  AdapterQuestion::nothing},
    {Adapter::none,       "none",     "",         false, 0, mode_mono_text, no_modes,         false, 8,  AdapterQuestion::nothing},
};

}  // namespace

std::span<const AdapterInfo> adapters() { return adapter_table; }

const AdapterInfo& adapter_info(Adapter adapter) {
    for (const auto& info : adapter_table) {
        if (info.adapter == adapter) return info;
    }
    return adapter_table[0];
}

const AdapterInfo* find_adapter(std::string_view name) {
    for (const auto& info : adapter_table) {
        if (name == info.name) return &info;
    }
    return nullptr;
}

}  // namespace platform
