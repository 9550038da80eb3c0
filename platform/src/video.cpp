// Video modes and palettes of the adapters the programs meet: Hercules, CGA,
// EGA and VGA. The tables give the sizes and colour counts per mode and the
// colours each palette shows.
#include "platform/video.h"

#include <algorithm>
#include <array>

#include "platform/windows.h"
#include "services.h"

namespace platform {
namespace {

struct ModeInfo {
    int mode;
    int width;
    int height;
    int colours;
    bool graphics;
};

// mode            width height colours graphics
constexpr ModeInfo mode_table[] = {
    {mode_cga_320,   320, 200,   4,  true},
    {mode_cga_640,   640, 200,   2,  true},
    {mode_hercules,  720, 348,   2,  true},
    {mode_ega,       640, 350,  16,  true},
    {mode_vga,       640, 480,  16,  true},
    {mode_mcga,      320, 200, 256,  true},
    {mode_text,      640, 400,  16, false},
    {mode_mono_text, 720, 350,   2, false},
};

// The standard EGA/VGA 16-colour palette as 6-bit DAC levels.
//                                       red green blue
constexpr std::uint8_t ega_levels[16][3] = {
    { 0,  0,  0}, { 0,  0, 42}, { 0, 42,  0}, { 0, 42, 42},  // black blue green cyan
    {42,  0,  0}, {42,  0, 42}, {42, 21,  0}, {42, 42, 42},  // red magenta brown grey
    {21, 21, 21}, {21, 21, 63}, {21, 63, 21}, {21, 63, 63},  // dark grey, light b g c
    {63, 21, 21}, {63, 21, 63}, {63, 63, 21}, {63, 63, 63},  // light r m, yellow, white
};

// CGA 4-colour palettes, background black, as EGA colour numbers: palette 0
// in low intensity (so the third colour is brown), palette 1 in high
// intensity (so the third colour is white), the names the programs use.
constexpr int cga_palettes[2][4] = {
    {0, 2, 4, 6},     // palette 0: green, red, brown
    {0, 11, 13, 15},  // palette 1: cyan, magenta, white
};

const ModeInfo* find_mode(int mode) {
    for (const auto& info : mode_table) {
        if (info.mode == mode) return &info;
    }
    return nullptr;
}

bool adapter_offers(Adapter adapter, int mode) {
    if (mode == mode_text || mode == mode_mono_text) return true;
    const std::span<const int> modes = adapter_info(adapter).modes;
    return std::find(modes.begin(), modes.end(), mode) != modes.end();
}

std::uint8_t six_to_eight(int level) { return static_cast<std::uint8_t>(level * 255 / 63); }

Rgb from_levels(const std::uint8_t levels[3]) {
    return {six_to_eight(levels[0]), six_to_eight(levels[1]), six_to_eight(levels[2])};
}

// The VGA's default 256-colour palette: the 16 EGA colours, a grey ramp, then
// nine groups of 24 hues (three brightnesses times three saturations), then black.
Rgb vga256_colour(int c) {
    if (c < 16) return from_levels(ega_levels[c]);
    if (c < 32) {
        constexpr int greys[16] = {0, 5, 8, 11, 14, 17, 20, 24, 28, 32, 36, 40, 45, 50, 56, 63};
        const auto g = six_to_eight(greys[c - 16]);
        return {g, g, g};
    }
    if (c >= 248) return {0, 0, 0};
    // Each group's five levels from the least to the most of a component.
    constexpr int group_levels[9][5] = {
        {0, 16, 31, 47, 63}, {31, 39, 47, 55, 63}, {45, 49, 54, 58, 63},
        {0, 7, 14, 21, 28},  {14, 17, 21, 24, 28}, {20, 22, 24, 26, 28},
        {0, 4, 8, 12, 16},   {8, 10, 12, 14, 16},  {11, 12, 13, 15, 16},
    };
    const int group = (c - 32) / 24;
    const int hue = (c - 32) % 24;
    const int* v = group_levels[group];
    // Around the colour wheel from blue: red rises, blue falls, green rises,
    // red falls, blue rises, green falls; four steps each.
    int r = 0, g = 0, b = 0;
    const int step = hue % 4;
    switch (hue / 4) {
        case 0: r = v[step]; g = v[0]; b = v[4]; break;
        case 1: r = v[4]; g = v[0]; b = v[4 - step]; break;
        case 2: r = v[4]; g = v[step]; b = v[0]; break;
        case 3: r = v[4 - step]; g = v[4]; b = v[0]; break;
        case 4: r = v[0]; g = v[4]; b = v[step]; break;
        default: r = v[0]; g = v[4 - step]; b = v[4]; break;
    }
    return {six_to_eight(r), six_to_eight(g), six_to_eight(b)};
}

}  // namespace

Adapter installed_adapter(const Machine& m) { return m.video.adapter; }

bool set_video_mode(Machine& m, int mode) {
    const ModeInfo* info = find_mode(mode);
    if (info == nullptr || !adapter_offers(m.video.adapter, mode)) return false;
    auto& v = m.video;
    v.mode = mode;
    v.page = 0;
    v.width = info->width;
    v.height = info->height;
    v.colour_count = info->colours;
    v.graphics = info->graphics;
    v.cga_palette = 1;
    for (int i = 0; i < 16; ++i) {
        for (int k = 0; k < 3; ++k) v.dac[i][k] = ega_levels[i][k];
    }
    v.pixels.assign(static_cast<std::size_t>(v.width) * v.height, 0);
    v.written.assign(static_cast<std::size_t>(v.height) << written_row_shift, 0);
    v.written_rects.clear();
    v.written_top.fill(v.height);
    v.written_bottom.fill(-1);
    v.written_left.fill(v.width);
    v.written_right.fill(-1);
    v.all_written = true;
    m.menu.installed = false;
    m.windows.slots = {};
    m.windows.current = 0;
    reset_window_zero(m);
    m.text = {};
    return true;
}

ModeQuery query_video_mode(const Machine& m) { return {m.video.mode, m.video.page}; }

int screen_width(const Machine& m) { return m.video.width; }
int screen_height(const Machine& m) { return m.video.height; }
int colour_count(const Machine& m) { return m.video.colour_count; }

void set_dac_entry(Machine& m, int n, int red, int green, int blue) {
    if (!adapter_info(m.video.adapter).dac || m.video.colour_count != 16 || n < 0 || n > 15) return;
    const auto clamp6 = [](int level) { return static_cast<std::uint8_t>(std::clamp(level, 0, 63)); };
    const std::array<std::uint8_t, 3> levels{clamp6(red), clamp6(green), clamp6(blue)};
    if (m.video.dac[n] == levels) return;
    m.video.dac[n] = levels;
    m.video.all_written = true;
}

void select_cga_palette(Machine& m, int n) {
    if (m.video.mode != mode_cga_320 || m.video.cga_palette == (n & 1)) return;
    m.video.cga_palette = n & 1;
    m.video.all_written = true;
}

int reduce_colour(const Machine& m, int c) { return c & (m.video.colour_count - 1); }

Rgb shown_colour(const Machine& m, int c) {
    c = reduce_colour(m, c);
    const auto& v = m.video;
    switch (v.colour_count) {
        case 2: return c == 0 ? Rgb{0, 0, 0} : Rgb{255, 255, 255};
        case 4: return from_levels(ega_levels[cga_palettes[v.cga_palette][c]]);
        case 16: return from_levels(v.dac[c].data());
        default: return vga256_colour(c);
    }
}

int screen_pixel(const Machine& m, int x, int y) {
    if (x < 0 || y < 0 || x >= m.video.width || y >= m.video.height) return -1;
    return m.video.pixels[static_cast<std::size_t>(y) * m.video.width + x];
}

}  // namespace platform
