// Display set-up per adapter and pop-up answer, the scaling of reference
// units, and the logical colours per screen type and colour mode.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/draw.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/video.h"
#include "shell/display.h"
#include "support/script_host.h"
#include "shell/state.h"

namespace {

using namespace platform;

// The pop-ups' answers as script lines, in order.
std::string answers(const std::vector<int>& items) {
    std::string script;
    for (int n : items) script += "answer " + std::to_string(n) + "\n";
    return script;
}

constexpr shell::AspectFactors kehrwelt_aspect{1.2, 1.0, 0.82, 1.1, 0.93};

class Display : public ::testing::Test {
protected:
    shell::State state;  // the shell's state, fresh for each test
    void SetUp() override { state.display = {}; }
};

TEST_F(Display, SetUpChoosesModeScreenTypeAndScalingByAdapterAndAnswers) {
    struct Case {
        const char* what;
        platform::Adapter adapter;
        std::vector<int> answers;
        int mode;
        int screen_type;
        double aspect_factor;
        double row_scale;
        double x_factor;
        bool wide;
        int window_background;  // its start value
    };
    const Case cases[] = {
        {"VGA", platform::Adapter::vga, {}, mode_vga, 4, 1.2, 2.4, 2.0, true, 1},
        {"EGA-or-VGA, EGA", platform::Adapter::ega_or_vga, {1}, mode_ega, 3, 1.0, 1.0, 2.0, true, 1},
        {"EGA-or-VGA, VGA", platform::Adapter::ega_or_vga, {2}, mode_vga, 4, 1.2, 1.2, 2.0, true, 1},
        {"EGA-or-VGA, CGA 320", platform::Adapter::ega_or_vga, {3, 2}, mode_cga_320, 2, 0.82, 1.0, 1.0, false, 1},
        {"EGA-or-VGA, CGA 640", platform::Adapter::ega_or_vga, {3, 1}, mode_cga_640, 1, 1.1, 1.0, 2.0, true, 0},
        {"CGA 640", platform::Adapter::cga, {1}, mode_cga_640, 1, 1.1, 1.0, 2.0, true, 0},
        {"CGA 320", platform::Adapter::cga, {2}, mode_cga_320, 2, 0.82, 1.0, 1.0, false, 1},
        {"Hercules", platform::Adapter::hercules, {}, mode_hercules, 1, 0.93, 1.74, 2.25, true, 0},
        // Mode 13h has the CGA 320 x 200 screen's pixel shape and takes its factor.
        {"no graphics adapter", platform::Adapter::none, {}, mode_mcga, 0, 0.82, 1.0, 1.0, false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        shell::State state;
        test_support::ScriptHost host(answers(c.answers));
        Machine m(c.adapter, &host);
        ASSERT_TRUE(host.run(m, [&](Machine& mm) { shell::setup_display(mm, state, kehrwelt_aspect); }).returned)
            << "asked one pop-up too many";
        shell::setup_scaling(m, state);
        EXPECT_EQ(host.lines_left(), 0u);
        EXPECT_EQ(query_video_mode(m).mode, c.mode);
        EXPECT_EQ(static_cast<int>(state.display.screen_type), c.screen_type);
        EXPECT_DOUBLE_EQ(state.display.aspect_factor, c.aspect_factor);
        EXPECT_DOUBLE_EQ(state.display.row_scale, c.row_scale);
        EXPECT_DOUBLE_EQ(state.display.x_factor, c.x_factor);
        EXPECT_EQ(shell::wide_screen(state), c.wide);
        EXPECT_EQ(state.display.window_background, c.window_background);
    }
}

TEST_F(Display, SetUpTakesTheAspectFactorsOfTheProgram) {
    constexpr shell::AspectFactors sonnbahn_aspect{0.82, 0.82, 0.82, 0.82, 0.93};
    test_support::ScriptHost host;
    Machine m(platform::Adapter::vga, &host);
    shell::setup_display(m, state, sonnbahn_aspect);
    EXPECT_DOUBLE_EQ(state.display.aspect_factor, 0.82);
}

TEST_F(Display, ScalingTruncatesTowardZeroOnEveryScreenSize) {
    struct Case {
        int width;
        int height;
        int v;
        double x;
        double y;
    };
    constexpr Case cases[] = {
        // width height     v       scale_x  scale_y
        {640, 480, 87, 174, 208},
        {640, 350, 87, 174, 152},
        {640, 200, 87, 174, 87},
        {640, 480, 158, 316, 379},
        {320, 200, 158, 158, 158},
        {720, 348, 1, 2, 1},
        {720, 348, -1, -2, -1},  // -2.25 and -1.74 go toward zero
        {640, 350, -7, -14, -12},
        {720, 348, 199, 447, 346},
        {720, 348, 32767, 73725, 57014},
        {720, 348, -32768, -73728, -57016},
        {320, 200, 0, 0, 0},
    };
    for (const auto& c : cases) {
        state.display.screen_width = c.width;
        state.display.screen_height = c.height;
        EXPECT_EQ(shell::scale_x(state, c.v), c.x) << c.width << " wide, v " << c.v;
        EXPECT_EQ(shell::scale_y(state, c.v), c.y) << c.height << " high, v " << c.v;
    }
}

// The drawing colours and window_background that set_logical_colour(n)
// leaves, from drawing colours `fg` on `bg` and a window_background of 42.
struct Drawn {
    int fg;
    int bg;
    int window_background;
    bool operator==(const Drawn&) const = default;
};
Drawn logical_colour(shell::ScreenType type, shell::ColourMode colour_mode, int n, int fg = 6, int bg = 7) {
    shell::State state;
    state.display.screen_type = type;
    state.display.colour_mode = colour_mode;
    state.display.window_background = 42;
    Machine m(platform::Adapter::vga);
    set_colours(m, fg, bg);
    shell::set_logical_colour(m, state, n);
    return {m.draw.fg, m.draw.bg, state.display.window_background};
}

using shell::ScreenType;
constexpr ScreenType coloured_types[] = {ScreenType::cga_320, ScreenType::ega, ScreenType::vga};
constexpr shell::ColourMode not_asked = shell::ColourMode::not_asked;
constexpr shell::ColourMode colour = shell::ColourMode::colour;
constexpr shell::ColourMode mono = shell::ColourMode::mono;

// The rules the colours follow on every screen, rather than the table's
// entries one by one: each readable, colour 7 the picture windows' own, the
// Mono look two colours only, the two-colour screen keeping its background.
TEST_F(Display, LogicalColoursFollowScreenTypeAndColourMode) {
    for (const ScreenType type : {ScreenType::two_colour, ScreenType::cga_320, ScreenType::ega, ScreenType::vga}) {
        for (const shell::ColourMode mode : {not_asked, colour, mono}) {
            for (int n = 1; n <= 7; ++n) {
                SCOPED_TRACE(testing::Message() << "screen type " << static_cast<int>(type) << ", mode " << static_cast<int>(mode)
                                                << ", colour " << n);
                const Drawn drawn = logical_colour(type, mode, n);
                EXPECT_NE(drawn.fg, drawn.bg) << "no colour is drawn in its own background";
                // Only colour 7 sets window_background: to what it draws on in
                // Color, which Mono leaves as it is but on EGA and VGA, where
                // the windows turn black.
                const bool ega_vga = type == ScreenType::ega || type == ScreenType::vga;
                const int background = mode == mono && ega_vga ? 0 : logical_colour(type, colour, 7).bg;
                EXPECT_EQ(drawn.window_background, n == 7 ? background : 42);
                // Not yet asked is Color.
                if (mode == not_asked) {
                    EXPECT_EQ(drawn, logical_colour(type, colour, n));
                }
                // EGA and VGA share their colours.
                if (type == ScreenType::ega) {
                    EXPECT_EQ(drawn, logical_colour(ScreenType::vga, mode, n));
                }
            }
        }
    }
    // Mono: black on white for colours 1 and 3, white on black for the
    // others, on every screen but the two-colour one, which keeps its own.
    for (const ScreenType type : coloured_types) {
        for (int n = 1; n <= 7; ++n) {
            const Drawn drawn = logical_colour(type, mono, n);
            const bool dark_on_light = n == 1 || n == 3;
            EXPECT_EQ(drawn.fg, dark_on_light ? 0 : 15) << static_cast<int>(type) << " colour " << n;
            EXPECT_EQ(drawn.bg, dark_on_light ? 15 : 0) << static_cast<int>(type) << " colour " << n;
        }
    }
    for (int n = 1; n <= 7; ++n) {
        EXPECT_EQ(logical_colour(ScreenType::two_colour, mono, n), logical_colour(ScreenType::two_colour, colour, n));
    }
    // On two colours, colours 1 to 3 draw in 0 or 1 on the background as it
    // is; the others set both.
    for (int n = 1; n <= 7; ++n) {
        const Drawn on_black = logical_colour(ScreenType::two_colour, colour, n, 5, 0);
        const Drawn on_white = logical_colour(ScreenType::two_colour, colour, n, 5, 1);
        EXPECT_TRUE(on_black.fg == 0 || on_black.fg == 1) << "colour " << n;
        EXPECT_EQ(on_black.bg == on_white.bg, n > 3) << "colour " << n;
    }
}

// What the pictures show at start-up: on EGA and VGA kehrwelt's window 2
// is plain colour 3 (logical colour 2), the page plain colour 5 (logical
// colour 3), the picture windows plain colour 9 (logical colour 7), Mono's
// black; the CGA's picture windows are blue (1).
TEST_F(Display, LogicalColoursGiveTheStartUpPicturesTheirBackgrounds) {
    struct Case {
        ScreenType type;
        shell::ColourMode mode;
        int n;
        int bg;
    };
    constexpr Case cases[] = {
        // type                mode    n  background
        {ScreenType::vga,      colour, 2, 3},
        {ScreenType::vga,      colour, 3, 5},
        {ScreenType::vga,      colour, 7, 9},
        {ScreenType::vga,      mono,   7, 0},
        {ScreenType::cga_320,  colour, 7, 1},
        {ScreenType::two_colour, colour, 7, 1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logical_colour(c.type, c.mode, c.n).bg, c.bg)
            << "screen type " << static_cast<int>(c.type) << " mode " << static_cast<int>(c.mode) << " colour " << c.n;
    }
}

// Screen type 0 has no colours of its own; colour 7 sets the pair it
// remembers, and there is no colour 0 or 8.
TEST_F(Display, LogicalColoursOutsideTheTableLeaveTheColours) {
    struct Case {
        ScreenType type;
        shell::ColourMode mode;
        int n;
        Drawn drawn;
    };
    const Case cases[] = {
        {ScreenType::fallback, colour, 1, {6, 7, 42}},
        {ScreenType::fallback, colour, 7, {15, 42, 42}},
        {ScreenType::fallback, mono, 2, {15, 0, 42}},  // the Mono look all the same
        {ScreenType::vga, colour, 0, {6, 7, 42}},
        {ScreenType::vga, mono, 8, {6, 7, 42}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(logical_colour(c.type, c.mode, c.n), c.drawn)
            << "screen type " << static_cast<int>(c.type) << " mode " << static_cast<int>(c.mode) << " colour " << c.n;
    }
}

TEST_F(Display, ColourModeIsAskedExceptOnTheTwoColourScreen) {
    test_support::ScriptHost mono("answer 2\n");
    Machine vga(platform::Adapter::vga, &mono);
    state.display.screen_type = shell::ScreenType::vga;
    shell::choose_colour_mode(vga, state);
    EXPECT_EQ(state.display.colour_mode, shell::ColourMode::mono);

    test_support::ScriptHost none;
    Machine hercules(platform::Adapter::hercules, &none);
    state.display.screen_type = shell::ScreenType::two_colour;
    state.display.colour_mode = shell::ColourMode::not_asked;
    EXPECT_TRUE(none.run(hercules, [&](Machine& mm) { shell::choose_colour_mode(mm, state); }).returned) << "no pop-up on two colours";
    EXPECT_EQ(state.display.colour_mode, shell::ColourMode::not_asked);
}

}  // namespace
