// Body symbols: filled ellipses with a two-letter label, drawn in the box
// around (100, 100) of window 0 on the plain background of the view windows
// and saved, so the corners outside the disc vanish on a view window.
#include "shell/symbols.h"

#include "platform/draw.h"
#include "platform/position.h"
#include "platform/text.h"
#include "platform/windows.h"
#include "shell/display.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace shell {

namespace {

// The view windows' background on EGA and VGA; reduced to the mode's bits
// it is the windows' background colour 1 on the other screens too.
constexpr int view_background = 9;
constexpr int box_centre = 100;
constexpr int label_x = 93;

struct SymbolColours {
    int outline;
    int label;
};

struct SymbolLook {
    SymbolColours ega_vga;     // screen types 3 and 4
    SymbolColours cga_320;     // screen type 2
    SymbolColours two_colour;  // screen types 1 and 0
};

// Outline and label colour per body 1..6; the disc is filled in the body's
// colour. White and yellow discs get black outlines and labels, the others
// red outlines and white labels; on two colours the planets are all white.
//    EGA, VGA   CGA 320   two colours
constexpr SymbolLook symbol_looks[body_count] = {
    {{4, 15}, {3, 1}, {1, 1}},  // 1 Earth
    {{4, 15}, {0, 0}, {1, 1}},  // 2 Mercury
    {{4, 15}, {0, 0}, {1, 1}},  // 3 Venus
    {{4, 15}, {0, 0}, {1, 1}},  // 4 Mars
    {{0, 0}, {0, 0}, {1, 0}},   // 5 Jupiter
    {{0, 0}, {0, 0}, {1, 0}},   // 6 Sun
};

// The labels' baseline by screen type 0..4, for the graphics font of each
// screen (8, 8, 8, 14 and 16 pixels high).
constexpr int label_baseline[] = {103, 103, 103, 106, 107};

SymbolColours colours_of(const State& s, int body) {
    const SymbolLook& look = symbol_looks[body - 1];
    if (s.display.screen_type == ScreenType::ega || s.display.screen_type == ScreenType::vga) return look.ega_vga;
    if (s.display.screen_type == ScreenType::cga_320) return look.cga_320;
    return look.two_colour;
}

// The Earth's colour on the CGA 320 screen is the tracks' black, which would
// leave only its outline; its disc is filled in colour 1.
int fill_of(const State& s, int body) {
    if (s.display.screen_type == ScreenType::cga_320 && body == body_earth) return 1;
    return s.bodies.body_colour[static_cast<std::size_t>(body)];
}

// The label's cells are painted in this colour where it differs from the
// disc: the Earth's cyan label on the CGA 320 screen stands on black, as its
// disc is cyan too. The machine's graphics text leaves cell backgrounds alone.
int label_background_of(const State& s, int body) {
    if (s.display.screen_type == ScreenType::cga_320 && body == body_earth) return 0;
    return fill_of(s, body);
}

int baseline(const State& s) {
    const int type = static_cast<int>(s.display.screen_type);
    return type >= 0 && type <= 4 ? label_baseline[type] : label_baseline[0];
}

}  // namespace

Symbols build_symbols(platform::Machine& m, State& s, double sym_dx, double sym_dy) {
    Symbols symbols;
    platform::select_window(m, desktop_window);
    platform::set_desktop_colours(m, 15, view_background);
    platform::clear_window(m, desktop_window);
    const int x1 = platform::to_position(box_centre - sym_dx);
    const int y1 = platform::to_position(box_centre - sym_dy);
    const int x2 = platform::to_position(box_centre + sym_dx);
    const int y2 = platform::to_position(box_centre + sym_dy);
    const platform::Block background = platform::save_block(m, x1, y1, x2, y2);
    platform::set_fill_pattern(m, 0);
    for (int body = 1; body <= body_count; ++body) {
        platform::put_block(m, background, x1, y1);
        const SymbolColours colours = colours_of(s, body);
        const char* label = texts(m).body_labels[static_cast<std::size_t>(body - 1)];
        // With fill pattern 0 the disc takes the background colour.
        platform::set_colours(m, colours.label, fill_of(s, body));
        platform::set_outline(m, true, colours.outline);
        platform::fill_ellipse(m, box_centre, box_centre, platform::to_position(sym_dx), platform::to_position(sym_dy));
        const int label_background = label_background_of(s, body);
        if (label_background != fill_of(s, body)) {
            const int top = baseline(s) - platform::graphics_font(m).height + 1;
            platform::set_background(m, label_background);
            platform::fill_box(m, label_x, top, label_x + platform::text_width(label) - 1, baseline(s));
        }
        platform::draw_text(m, label_x, baseline(s), label);
        symbols.symbol[static_cast<std::size_t>(body)] = platform::save_block(m, x1, y1, x2, y2);
    }
    platform::put_block(m, background, x1, y1);
    for (int body = 1; body <= body_count; ++body) symbols.blank[static_cast<std::size_t>(body)] = background;
    open_desktop_page(m, s);
    return symbols;
}

}  // namespace shell
