// Display set-up for the adapter at hand, the scaling of the 320 x 200
// reference layout, and the seven logical colours the pictures are drawn in,
// per screen type and for the colour or monochrome look.
#include "shell/display.h"

#include <algorithm>

#include <cstdint>

#include "platform/draw.h"
#include "platform/video.h"
#include "platform/widgets.h"
#include "platform/windows.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace shell {

namespace {

// The screen each video mode gives. Mode 13h has the pixel shape of the
// 320 x 200 CGA screen, so its circles and orbits take that screen's factor.
struct SetUp {
    int video_mode;
    ScreenType screen_type;
    double AspectFactors::*aspect;
};

// video mode               screen type            aspect factor
constexpr SetUp setups[] = {
    {platform::mode_vga,      ScreenType::vga,        &AspectFactors::vga},
    {platform::mode_ega,      ScreenType::ega,        &AspectFactors::ega},
    {platform::mode_cga_640,  ScreenType::two_colour, &AspectFactors::cga_640},
    {platform::mode_cga_320,  ScreenType::cga_320,    &AspectFactors::cga_320},
    {platform::mode_hercules, ScreenType::two_colour, &AspectFactors::hercules},
    {platform::mode_mcga,     ScreenType::fallback,   &AspectFactors::cga_320},
};

void apply_setup(platform::Machine& m, State& s, int video_mode, const AspectFactors& aspect) {
    for (const SetUp& setup : setups) {
        if (setup.video_mode != video_mode) continue;
        platform::set_video_mode(m, setup.video_mode);
        s.display.screen_type = setup.screen_type;
        s.display.aspect_factor = aspect.*(setup.aspect);
    }
}

void choose_resolution(platform::Machine& m, State& s, const AspectFactors& aspect) {
    const int item = platform::popup_list(m, texts(m).resolution_popup);
    apply_setup(m, s, item == 2 ? platform::mode_cga_320 : platform::mode_cga_640, aspect);
    platform::clear_window(m, desktop_window);
}

// A background of -1 leaves the background as it is: on the two-colour
// screen the first three logical colours change only the foreground.
constexpr int keep_background = -1;

struct ColourPair {
    int fg;
    int bg;
};

struct LogicalColour {
    ColourPair two_colour;  // screen type 1
    ColourPair cga_320;     // screen type 2, CGA palette 1
    ColourPair ega_vga;     // screen types 3 and 4, DAC entries 3 and 5 redefined
    ColourPair mono;        // colour mode "Mono", except on screen type 1
};

// Foreground on background per logical colour 1..7.
//   screen type 1         screen type 2  screen types 3, 4  Mono override
constexpr LogicalColour logical_colours[7] = {
    {{0, keep_background}, {3, 2}, {1, 3}, {0, 15}},   // 1
    {{1, keep_background}, {0, 2}, {15, 3}, {15, 0}},  // 2
    {{0, keep_background}, {2, 0}, {1, 5}, {0, 15}},   // 3
    {{1, 0}, {0, 2}, {15, 5}, {15, 0}},                // 4
    {{1, 0}, {3, 1}, {4, 15}, {15, 0}},                // 5
    {{1, 0}, {3, 1}, {15, 9}, {15, 0}},                // 6
    {{0, 1}, {3, 1}, {15, 9}, {15, 0}},                // 7
};

// The column for the screen type in force; screen type 0 has none.
const ColourPair* column_for(const State& s, const LogicalColour& colour) {
    if (s.display.screen_type == ScreenType::two_colour) return &colour.two_colour;
    if (s.display.screen_type == ScreenType::cga_320) return &colour.cga_320;
    if (s.display.screen_type == ScreenType::ega || s.display.screen_type == ScreenType::vga) return &colour.ega_vga;
    return nullptr;
}

void apply_pair(platform::Machine& m, const ColourPair& pair) {
    if (pair.bg == keep_background) {
        platform::set_foreground(m, pair.fg);
    } else {
        platform::set_colours(m, pair.fg, pair.bg);
    }
}

// Whole pixels of a reference length; v stays in 16 bits, so the product
// fits 32 bits as the layouts were computed; 64 bits keep larger v defined.
double scale(int v, int size, int reference) {
    const std::int64_t product = static_cast<std::int64_t>(v) * size;
    return static_cast<double>(product / reference);
}

}  // namespace

void setup_display(platform::Machine& m, State& s, const AspectFactors& aspect) {
    s.display.adapter = platform::installed_adapter(m);
    s.display.screen_type = ScreenType::fallback;
    const platform::AdapterInfo& adapter = platform::adapter_info(s.display.adapter);
    switch (adapter.question) {
        case platform::AdapterQuestion::nothing:
            apply_setup(m, s, adapter.modes.front(), aspect);
            break;
        case platform::AdapterQuestion::resolution:
            choose_resolution(m, s, aspect);
            break;
        case platform::AdapterQuestion::monitor: {
            // The adapter does not tell EGA from VGA, so the user names the
            // monitor; the question is asked in the EGA mode both can show.
            platform::set_video_mode(m, adapter.modes.front());
            const int item = platform::popup_list(m, texts(m).monitor_popup);
            if (item == 1) {
                apply_setup(m, s, platform::mode_ega, aspect);
            } else if (item == 2) {
                apply_setup(m, s, platform::mode_vga, aspect);
            } else {
                choose_resolution(m, s, aspect);
            }
            break;
        }
    }
    s.display.window_background = s.display.screen_type == ScreenType::two_colour ? 0 : 1;
}

void setup_scaling(platform::Machine& m, State& s) {
    s.display.screen_height = platform::screen_height(m);
    s.display.row_scale = s.display.screen_height / 200.0;
    s.display.screen_width = platform::screen_width(m);
    s.display.x_factor = s.display.screen_width / 320.0;
    set_logical_colour(m, s, 1);
    // On an EGA-or-VGA adapter the text grid keeps 25 reference rows in the
    // grid the machine gives there, not in the pixel height.
    if (s.display.adapter == platform::Adapter::ega_or_vga) s.display.row_scale = s.display.screen_type == ScreenType::vga ? 1.2 : 1.0;
}

double scale_x(const State& s, int v) { return scale(v, s.display.screen_width, 320); }

double scale_y(const State& s, int v) { return scale(v, s.display.screen_height, 200); }

void set_logical_colour(platform::Machine& m, State& s, int n) {
    if (n < 1 || n > 7) return;
    const LogicalColour& colour = logical_colours[n - 1];
    const ColourPair* pair = column_for(s, colour);
    const bool mono = s.display.colour_mode == ColourMode::mono;
    if (n == 7) {
        // Colour 7 is the picture windows' own; the demonstrations and the
        // hardcopy read its background back from window_background.
        if (pair != nullptr) {
            s.display.colour7_fg = pair->fg;
            const bool ega_vga = s.display.screen_type == ScreenType::ega || s.display.screen_type == ScreenType::vga;
            s.display.window_background = ega_vga && mono ? 0 : pair->bg;
        }
        platform::set_colours(m, s.display.colour7_fg, s.display.window_background);
    } else if (pair != nullptr) {
        apply_pair(m, *pair);
    }
    if (s.display.screen_type != ScreenType::two_colour && mono) apply_pair(m, colour.mono);
}

void choose_colour_mode(platform::Machine& m, State& s) {
    if (s.display.screen_type == ScreenType::two_colour) return;
    s.display.colour_mode = platform::popup_list(m, texts(m).colour_mode_popup) == 1 ? ColourMode::colour : ColourMode::mono;
}

bool wide_screen(const State& s) { return s.display.screen_width > 320; }

double system_divider_x(const State& s) {
    const double least = s.display.adapter == platform::Adapter::hercules ? 340.0 : 314.0;
    return std::max(scale_x(s, 158), least);
}

}  // namespace shell
