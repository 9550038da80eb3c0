// The two pictures of kehrwelt on the real start-up screen: each SYSTEM view
// in Color, Mono and before any colour choice; the marks of a picked point
// and its image; the system chosen by a click against the divider; the
// radial to the surface; the crosshair that leaves no trace.
#include <gtest/gtest.h>

#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "hollow/demos.h"
#include "hollow/geometry.h"
#include "hollow/tracers.h"
#include "hollow/worlds.h"
#include "platform/host.h"
#include "platform/draw.h"
#include "platform/video.h"
#include "platform/windows.h"
#include "shell/display.h"
#include "support/kehrwelt_machine.h"

namespace {

using namespace platform;

// On VGA the Hohlwelt window starts at screen (10, 35), the Normalwelt
// window at (322, 35); both are 308 x 434, the centre C is (152, 208) and
// the radius 144 in each.
constexpr int hollow_x = 10;
constexpr int normal_x = 322;
constexpr int top = 35;

struct Sample {
    int x, y;  // screen pixels
    int colour;
};

using Screen = std::vector<std::uint8_t>;

// Whether the pixels of a screen rectangle are the same on two screens.
bool same_in(const Screen& a, const Screen& b, int x0, int y0, int w, int h, int width = 640) {
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            if (a[y * width + x] != b[y * width + x]) return false;
        }
    }
    return true;
}

class Worlds : public test_support::KehrweltMachine {
protected:
    void SetUp() override { start(); }
    Screen screen() const { return platform::screen_pixels(m); }
};

// Rock, space, surface and earth at fixed points of each picture: the
// Hohlwelt's rock (100, 100) and space at C (162, 243), its surface at the
// top of the circle (162, 99); the Normalwelt's space (400, 100) and earth
// at C (474, 243). Pattern 4 puts the foreground where x + y is even,
// pattern 6 on odd rows and even columns of even rows.
TEST_F(Worlds, EachViewIsDrawnInItsColoursAndLeavesItsWindowCurrent) {
    struct Case {
        const char* what;
        int view;
        shell::ColourMode colour_mode;
        shell::Pictures system_after;  // current_system was 1 before
        int window_after;
        std::vector<Sample> samples;
    };
    const Case cases[] = {
        {"Hohlwelt, Color", 1, shell::ColourMode::colour, hollow::system_hollow, 2, {{100, 100, 15}, {162, 243, 9}, {162, 99, 0}, {400, 100, 15}}},
        // The Normalwelt's space as in the view of both, so a white path shows.
        {"Normalwelt, Color", 2, shell::ColourMode::colour, hollow::system_normal, 3, {{400, 100, 9}, {474, 243, 3}, {474, 99, 0}, {100, 100, 15}}},
        {"both, Color", 3, shell::ColourMode::colour, hollow::system_hollow, 3, {{100, 100, 15}, {162, 243, 9}, {400, 100, 9}, {474, 243, 3}}},
        {"both, never asked",
         3,
         shell::ColourMode::not_asked,
         hollow::system_hollow,
         3,
         {{100, 100, 15}, {101, 100, 3}, {162, 243, 9}, {163, 243, 15}, {400, 100, 15}, {401, 100, 9},
          {474, 242, 15}, {475, 242, 3}}},
        {"both, Mono",
         3,
         shell::ColourMode::mono,
         hollow::system_hollow,
         3,
         {{100, 100, 15}, {101, 100, 0}, {101, 101, 15}, {162, 243, 0}, {163, 243, 15}, {400, 100, 15},
          {401, 100, 0}, {475, 243, 15}, {475, 242, 0}}},
        {"Normalwelt, never asked", 2, shell::ColourMode::not_asked, hollow::system_normal, 3, {{400, 100, 15}, {401, 100, 9}, {474, 242, 15}, {475, 242, 3}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        geometry.current_system = hollow::system_hollow;
        show_view(c.view, c.colour_mode);
        EXPECT_EQ(geometry.view_mode, shell::pictures_of_system_entry(c.view));
        EXPECT_EQ(geometry.current_system, c.system_after);
        EXPECT_EQ(current_window(m), c.window_after);
        for (const Sample& s : c.samples) {
            EXPECT_EQ(screen_pixel(m, s.x, s.y), s.colour) << "at (" << s.x << ", " << s.y << ")";
        }
    }
}

// "Hohlwelt / 1" at column 3, row 4 of the Hohlwelt window: its cells are
// painted in the window's background 9 on the white rock.
TEST_F(Worlds, TheTitleStandsInItsCells) {
    show_view(3);
    int background = 0;
    for (int y = top + 24; y < top + 32; ++y) {
        for (int x = hollow_x + 16; x < hollow_x + 24; ++x) background += screen_pixel(m, x, y) == 9;
    }
    EXPECT_GT(background, 20);
}

// On the two-colour screens logical colour 2 leaves the white background
// that colour 7 set: the labels printed in it get black cells, so each
// label's first cell shows both colours.
TEST_F(Worlds, TheLabelsCanBeReadOnTwoColours) {
    struct Label {
        const char* what;
        int x, y;  // the first cell's top-left corner on the screen
    };
    struct Case {
        const char* screen;
        platform::Adapter adapter;
        const char* setup;
        std::vector<Label> labels;
    };
    const Case cases[] = {
        {"CGA 640", platform::Adapter::cga, "answer 1\n",
         {{"Hohlwelt / 1", 26, 26}, {"Normalwelt / 2", 490, 26}, {"Erde below", 130, 186}, {"Erde above", 458, 50}}},
        {"Hercules", platform::Adapter::hercules, "",
         {{"Hohlwelt / 1", 27, 38}, {"Normalwelt / 2", 530, 38}, {"Erde below", 131, 318}, {"Erde above", 498, 78}}},
    };
    for (const Case& c : cases) {
        start(c.adapter, c.setup);
        show_view(3, shell::ColourMode::not_asked);
        for (const Label& label : c.labels) {
            int white = 0;
            int black = 0;
            for (int y = label.y; y < label.y + 5; ++y) {
                for (int x = label.x; x < label.x + 8; ++x) (screen_pixel(m, x, y) == 1 ? white : black) += 1;
            }
            EXPECT_GT(white, 0) << c.screen << ", " << label.what;
            EXPECT_GT(black, 0) << c.screen << ", " << label.what;
        }
    }
}

TEST_F(Worlds, AViewOutsideOneToThreeDrawsNothing) {
    show_view(3);
    const Screen before = screen();
    for (int view : {0, 4, -1}) {
        hollow::show_systems(m, state, world, shell::pictures_of_system_entry(view));
        EXPECT_EQ(geometry.view_mode, hollow::view_both) << view;
        EXPECT_TRUE(screen() == before) << view;
    }
}

// The worked examples, and a point picked at C in the Hohlwelt, which has
// no image: its own mark only, the Normalwelt left alone.
TEST_F(Worlds, MarkPointMarksThePointAndItsImage) {
    struct Case {
        const char* what;
        int view;
        shell::Pictures system;
        double x, y;
        std::vector<Sample> samples;
        bool hollow_untouched;
        bool normal_untouched;
    };
    const Case cases[] = {
        {"view 3, Hohlwelt (200, 208)",
         3,
         hollow::system_hollow,
         200,
         208,
         // the disc of radius 5 and its line from C; the image at (584, 208)
         // lies beyond the window, its line from C runs to the edge
         {{210, 243, 0}, {214, 243, 0}, {180, 243, 0}, {normal_x + 250, 243, 0}, {normal_x + 307, 243, 0}},
         false,
         false},
        {"view 2, (400, 208)", 2, hollow::system_normal, 400, 208, {{normal_x + 300, 243, 0}}, true, false},
        {"view 3, Normalwelt (152, 20)",
         3,
         hollow::system_normal,
         152,
         20,
         // the ring of radius 2; the image (152, 97.7) a disc of radius 3
         {{normal_x + 150, top + 20, 0}, {normal_x + 152, top + 18, 0}, {normal_x + 153, top + 20, 9},
          {hollow_x + 152, top + 97, 0}, {hollow_x + 154, top + 97, 0}},
         false,
         false},
        {"view 3, Hohlwelt at C", 3, hollow::system_hollow, 152, 208, {{hollow_x + 152, top + 208, 0}, {hollow_x + 156, top + 208, 0}},
         false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start();
        show_view(c.view);
        geometry.current_system = c.system;
        const Screen before = screen();
        hollow::mark_point(m, world, {c.x, c.y});
        for (const Sample& s : c.samples) {
            EXPECT_EQ(screen_pixel(m, s.x, s.y), s.colour) << "at (" << s.x << ", " << s.y << ")";
        }
        EXPECT_EQ(same_in(before, screen(), hollow_x, top, 308, 434), c.hollow_untouched);
        EXPECT_EQ(same_in(before, screen(), normal_x, top, 308, 434), c.normal_untouched);
    }
}

TEST_F(Worlds, MarkPointLeavesTheOtherPicturesWindowCurrentInViewThree) {
    struct Case {
        shell::Pictures system;
        int window;
    };
    for (const Case c : {Case{hollow::system_hollow, 3}, Case{hollow::system_normal, 2}}) {
        start();
        show_view(3);
        geometry.current_system = c.system;
        hollow::mark_point(m, world, {200, 100});
        EXPECT_EQ(current_window(m), c.window) << "system " << hollow::system_number(c.system);
    }
}

// The divider lies at page x 316 on the 640-pixel screens (screen x 320)
// and in the gap between the windows on the 320-pixel one (page x 156,
// screen x 160). A click far outside both windows still chooses by its x.
TEST_F(Worlds, ChooseSystemTellsTheClickFromTheDivider) {
    struct Case {
        const char* what;
        platform::Adapter adapter;
        const char* setup;
        int screen_x;
        shell::Pictures system;
    };
    const Case cases[] = {
        {"VGA, on the divider", platform::Adapter::vga, "", 320, hollow::system_hollow},
        {"VGA, right of it", platform::Adapter::vga, "", 321, hollow::system_normal},
        {"VGA, far right", platform::Adapter::vga, "", 100000, hollow::system_normal},
        {"VGA, left edge", platform::Adapter::vga, "", 0, hollow::system_hollow},
        {"CGA 320, on the divider", platform::Adapter::cga, "answer 2\n", 160, hollow::system_hollow},
        {"CGA 320, first Normalwelt column", platform::Adapter::cga, "answer 2\n", 161, hollow::system_normal},
        {"CGA 320, far right", platform::Adapter::cga, "answer 2\n", 90000, hollow::system_normal},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        start(c.adapter, c.setup);
        show_view(3);
        const std::string script = "answer 1\nclick " + std::to_string(c.screen_x) + " 100\n";
        ASSERT_EQ(run(script, [&] { hollow::choose_system(m, world); }), returned) << host.messages();
        EXPECT_EQ(geometry.current_system, c.system);
        EXPECT_EQ(current_window(m), c.system == hollow::system_hollow ? hollow::hollow_window : hollow::normal_window);
    }
}

// The worked example: from the Normalwelt point (400, 208) a radial 5 pixels
// wide to (296, 208), and in the Hohlwelt from the image (235.6, 208),
// drawn from column 235. The window drawn last stays current.
TEST_F(Worlds, RadialToTheSurfaceIsDrawnInBothPictures) {
    struct Case {
        shell::Pictures system;
        int window_after;
    };
    for (const Case c : {Case{hollow::system_normal, 2}, Case{hollow::system_hollow, 3}}) {
        SCOPED_TRACE(hollow::system_number(c.system));
        start();
        show_view(3);
        geometry.current_system = c.system;
        hollow::draw_radial_to_surface(m, world, {400, 208}, hollow::horizon_end_mark_background);
        EXPECT_DOUBLE_EQ(geometry.radial_angle, 0);
        EXPECT_EQ(current_window(m), c.window_after);
        for (const Sample& s : std::vector<Sample>{{normal_x + 300, top + 208, 5},
                                                   {normal_x + 300, top + 206, 5},
                                                   {normal_x + 300, top + 210, 5},
                                                   {normal_x + 300, top + 211, 9},
                                                   {normal_x + 296, top + 208, 5},
                                                   {hollow_x + 235, top + 208, 5},
                                                   {hollow_x + 240, top + 210, 5},
                                                   {hollow_x + 234, top + 208, 9}}) {
            EXPECT_EQ(screen_pixel(m, s.x, s.y), s.colour) << "at (" << s.x << ", " << s.y << ")";
        }
        EXPECT_EQ(m.draw.fg, 15);
        EXPECT_EQ(m.draw.bg, hollow::horizon_end_mark_background) << "the background it was given";
        EXPECT_EQ(m.draw.line_width, 1);
    }
}

TEST_F(Worlds, TheCentreHasNoRadial) {
    show_view(3);
    geometry.current_system = hollow::system_normal;
    const Screen before = screen();
    hollow::draw_radial_to_surface(m, world, {152, 208}, hollow::horizon_end_mark_background);
    EXPECT_TRUE(screen() == before);
}

// The crosshair of the Normalwelt view at window x 178, y 65: a white column
// and row over the blue space while it shows, nothing left after the click.
// At the window's left edge (x 0) it is not drawn.
TEST_F(Worlds, TheCrosshairShowsWhileItWaitsAndLeavesNoTrace) {
    show_view(2);
    const Screen before = screen();
    ASSERT_EQ(screen_pixel(m, 500, 50), 9);
    ASSERT_EQ(screen_pixel(m, 400, 100), 9);
    // Two mouse reads a cycle: the position, then the buttons; a check is
    // made at the next request, the tick the crosshair shows for.
    const std::string script =
        "move 500 100\n"
        "pixel 500 50 15\npixel 400 100 15\n"
        "move 500 100\n"
        "move 322 100\n"
        "pixel 322 50 9\npixel 400 100 9\n"
        "move 322 100\n"
        "move 500 100\n"
        "click 500 100\n";
    EXPECT_EQ(run(script, [&] { hollow::crosshair_cursor(m, state, world); }), returned) << host.messages();
    EXPECT_TRUE(screen() == before);
}

TEST_F(Worlds, TheCrosshairAsksForTheSystemInViewThree) {
    show_view(3);
    const Screen before = screen();
    // The crosshair's first wait, a tick after the click, takes its release.
    const std::string script =
        "answer 1\nclick 100 100\n"
        "move 100 300\npixel 100 200 15\n"
        "click 100 300\n";
    EXPECT_EQ(run(script, [&] { hollow::crosshair_cursor(m, state, world); }), returned) << host.messages();
    EXPECT_EQ(geometry.current_system, hollow::system_hollow);
    EXPECT_TRUE(screen() == before);
}

// The refilled earth wipes what was drawn inside it; in Color what lies
// outside stays.
TEST_F(Worlds, PrepareSystemWindowRefillsTheChosenEarth) {
    show_view(3);
    select_window(m, hollow::normal_window);
    set_colours(m, 4, 4);
    plot(m, 152, 208);
    plot(m, 20, 20);
    ASSERT_EQ(run("answer 1\nclick 500 100\n", [&] { hollow::prepare_system_window(m, state, world); }), returned);
    EXPECT_EQ(geometry.current_system, hollow::system_normal);
    EXPECT_EQ(current_window(m), 3);
    EXPECT_EQ(screen_pixel(m, normal_x + 152, top + 208), 3);
    EXPECT_EQ(screen_pixel(m, normal_x + 20, top + 20), 4);
}

}  // namespace
