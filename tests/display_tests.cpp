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

TEST_F(Display, LogicalColoursFollowScreenTypeAndColourMode) {
    struct Case {
        int screen_type;
        shell::ColourMode colour_mode;
        int n;
        int fg;
        int bg;
        int window_background;
    };
    // Every case starts from drawing colours 6 on 7 and window_background 42.
    constexpr Case cases[] = {
        // type mode  n   fg  bg  window_background
        {4, shell::ColourMode::not_asked, 1, 1, 3, 42},
        {4, shell::ColourMode::colour, 2, 15, 3, 42},
        {4, shell::ColourMode::not_asked, 3, 1, 5, 42},
        {3, shell::ColourMode::not_asked, 4, 15, 5, 42},
        {4, shell::ColourMode::not_asked, 5, 4, 15, 42},
        {3, shell::ColourMode::colour, 6, 15, 9, 42},
        {4, shell::ColourMode::not_asked, 7, 15, 9, 9},
        {4, shell::ColourMode::mono, 1, 0, 15, 42},  // Mono: black on white
        {4, shell::ColourMode::mono, 3, 0, 15, 42},
        {3, shell::ColourMode::mono, 5, 15, 0, 42},  // Mono: white on black
        {4, shell::ColourMode::mono, 7, 15, 0, 0},
        {2, shell::ColourMode::not_asked, 1, 3, 2, 42},
        {2, shell::ColourMode::not_asked, 3, 2, 0, 42},
        {2, shell::ColourMode::not_asked, 7, 3, 1, 1},
        {2, shell::ColourMode::mono, 7, 15, 0, 1},   // the override leaves window_background as colour 7 set it
        {1, shell::ColourMode::not_asked, 1, 0, 7, 42},   // colours 1 to 3 keep the background on two colours
        {1, shell::ColourMode::not_asked, 2, 1, 7, 42},
        {1, shell::ColourMode::not_asked, 3, 0, 7, 42},
        {1, shell::ColourMode::not_asked, 4, 1, 0, 42},
        {1, shell::ColourMode::not_asked, 7, 0, 1, 1},
        {1, shell::ColourMode::mono, 1, 0, 7, 42},   // no Mono override on two colours
        {0, shell::ColourMode::not_asked, 1, 6, 7, 42},   // screen type 0 has no colours of its own
        {0, shell::ColourMode::not_asked, 7, 15, 42, 42}, // ... but colour 7 sets its remembered pair
        {0, shell::ColourMode::mono, 2, 15, 0, 42},
        {4, shell::ColourMode::not_asked, 0, 6, 7, 42},   // no logical colour 0 or 8
        {4, shell::ColourMode::mono, 8, 6, 7, 42},
    };
    for (const auto& c : cases) {
        shell::State state;
        state.display.screen_type = static_cast<shell::ScreenType>(c.screen_type);
        state.display.colour_mode = c.colour_mode;
        state.display.window_background = 42;
        Machine m(platform::Adapter::vga);
        set_colours(m, 6, 7);
        shell::set_logical_colour(m, state, c.n);
        EXPECT_EQ(m.draw.fg, c.fg) << "screen type " << c.screen_type << " mode " << static_cast<int>(c.colour_mode) << " n " << c.n;
        EXPECT_EQ(m.draw.bg, c.bg) << "screen type " << c.screen_type << " mode " << static_cast<int>(c.colour_mode) << " n " << c.n;
        EXPECT_EQ(state.display.window_background, c.window_background)
            << "screen type " << c.screen_type << " mode " << static_cast<int>(c.colour_mode) << " n " << c.n;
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
