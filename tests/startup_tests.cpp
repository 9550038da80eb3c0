// The start-up screen of the real programs on every screen type, the main
// loop before any choice, and the program end after DESK Quit.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "hollow/geometry.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/video.h"
#include "platform/widgets.h"
#include "platform/windows.h"
#include "programs/kehrwelt/kehrwelt.h"
#include "programs/sonnbahn/sonnbahn.h"
#include "shell/bodies.h"
#include "shell/dialogs.h"
#include "shell/display.h"
#include "shell/menu.h"
#include "shell/startup.h"
#include "support/kehrwelt_machine.h"
#include "support/script_host.h"

namespace {

using namespace platform;

class Startup : public ::testing::Test {
protected:


    // Runs a program until its script has run out; the exit code, or -1 when
    // the run was ended from outside.
    static int run_until_script_ends(int (*run)(Machine&), Machine& m, test_support::ScriptHost& host) {
        int code = -1;
        const test_support::Ending end = host.run(m, [&](Machine& mm) { code = run(mm); });
        EXPECT_EQ(end.status, 0) << "the program waited for input it was never given: " << host.messages();
        return code;
    }
};

bool same_rect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

bool inside(const Rect& r, int x, int y) { return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h; }

// How an area was cleared, in the drawing colours of the time: plain
// background with pattern 0, or a checkerboard with pattern 4 whose
// foreground lies where x + y is even. A background of -1 is not checked.
struct Fill {
    int fg;
    int bg;
    bool checkerboard;
};

bool matches(const Fill& fill, int x, int y, int colour) {
    const bool fg_pixel = fill.checkerboard && (x + y) % 2 == 0;
    if (fg_pixel) return colour == fill.fg;
    return fill.bg < 0 || colour == fill.bg;
}

TEST_F(Startup, KehrweltOpensPageAndPictureWindowsOnEveryScreenType) {
    struct Case {
        const char* what;
        platform::Adapter adapter;
        const char* answers;  // script lines before the title page
        Rect page;
        Rect hollow;
        Rect normal;
        Fill page_fill;
        Fill hollow_fill;
        Fill normal_fill;
        int desktop;  // the desktop colour as the mode shows it
    };
    // On two colours logical colour 2 sets only the foreground, so the page
    // and the left window keep the background the title page left.
    const Case cases[] = {
        {"VGA", platform::Adapter::vga, "", {4, 28, 632, 446}, {10, 35, 308, 434}, {322, 35, 308, 434},
         {1, 5, false}, {15, 3, false}, {15, 9, false}, 3},
        {"EGA", platform::Adapter::ega_or_vga, "answer 1\n", {4, 21, 632, 325}, {10, 29, 308, 311}, {322, 29, 308, 311},
         {1, 5, false}, {15, 3, false}, {15, 9, false}, 3},
        {"VGA on an EGA-or-VGA adapter", platform::Adapter::ega_or_vga, "answer 2\n", {4, 28, 632, 446}, {10, 35, 308, 434},
         {322, 35, 308, 434}, {1, 5, false}, {15, 3, false}, {15, 9, false}, 3},
        {"CGA 320", platform::Adapter::cga, "answer 2\n", {4, 12, 316, 186}, {5, 18, 154, 173}, {161, 18, 154, 173},
         {0, 2, true}, {0, 2, true}, {3, 1, true}, 3},
        {"CGA 320 on an EGA-or-VGA adapter", platform::Adapter::ega_or_vga, "answer 3\nanswer 2\n", {4, 12, 316, 186}, {5, 18, 154, 173},
         {161, 18, 154, 173}, {0, 2, true}, {0, 2, true}, {3, 1, true}, 3},
        {"CGA 640", platform::Adapter::cga, "answer 1\n", {4, 12, 632, 186}, {10, 18, 308, 173}, {322, 18, 308, 173},
         {1, -1, true}, {1, -1, true}, {0, 1, true}, 1},
        {"Hercules", platform::Adapter::hercules, "", {4, 20, 711, 323}, {11, 22, 346, 301}, {362, 22, 346, 301},
         {1, -1, true}, {1, -1, true}, {0, 1, true}, 1},
        // Mode 13h: the page begins below the 19-row bar and ends where the
        // layout has it; the pictures lie where the layout has them.
        {"no graphics adapter", platform::Adapter::none, "", {4, 19, 316, 179}, {5, 25, 154, 173}, {161, 25, 154, 173},
         {7, 2, true}, {7, 2, true}, {15, 1, true}, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::ScriptHost host(std::string(c.answers) + "key Return\n");
        Machine m(c.adapter, &host);
        run_until_script_ends(kehrwelt::run, m, host);

        EXPECT_TRUE(same_rect(window_rect(m, 1), c.page));
        EXPECT_TRUE(same_rect(window_rect(m, 2), c.hollow));
        EXPECT_TRUE(same_rect(window_rect(m, 3), c.normal));
        EXPECT_EQ(current_window(m), 3);
        EXPECT_TRUE(mouse_cursor_shown(m));

        const Rect desktop = window_rect(m, 0);
        EXPECT_EQ(screen_pixel(m, screen_width(m) - 1, desktop.y - 1), 0) << "the bar's bottom rule, not the page";
        int wrong = 0;
        for (int y = desktop.y; y < screen_height(m) && wrong < 5; ++y) {
            for (int x = 0; x < screen_width(m) && wrong < 5; ++x) {
                const int colour = screen_pixel(m, x, y);
                bool ok = false;
                if (inside(c.hollow, x, y)) {
                    ok = matches(c.hollow_fill, x, y, colour);
                } else if (inside(c.normal, x, y)) {
                    ok = matches(c.normal_fill, x, y, colour);
                } else if (inside(c.page, x, y)) {
                    ok = matches(c.page_fill, x, y, colour);
                } else {
                    ok = colour == c.desktop;
                }
                if (!ok) {
                    ++wrong;
                    ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << colour;
                }
            }
        }
    }
}

TEST_F(Startup, RedefinedColoursShowOnEgaAndVga) {
    test_support::ScriptHost host("key Return\n");
    Machine m(platform::Adapter::vga, &host);
    run_until_script_ends(kehrwelt::run, m, host);
    const std::array<std::uint8_t, 3> page{63, 10, 52};
    const std::array<std::uint8_t, 3> hollow{5, 40, 53};
    EXPECT_EQ(m.video.dac[5], page);
    EXPECT_EQ(m.video.dac[3], hollow);
}

TEST_F(Startup, NarrowCgaShowsTheTitleInPaletteZeroAndThePicturesInPaletteOne) {
    // The title page is the first to read a key or the mouse after the pop-up.
    test_support::ScriptHost host("answer 2\nsnapshot title\nkey Return\n");
    Machine m(platform::Adapter::cga, &host);
    run_until_script_ends(kehrwelt::run, m, host);
    EXPECT_EQ(host.snapshot("title").video.cga_palette, 0);
    EXPECT_EQ(m.video.cga_palette, 1);
}

TEST_F(Startup, SonnbahnClearsBothViewsInWindowColourSeven) {
    test_support::ScriptHost host("key Return\n");
    Machine m(platform::Adapter::vga, &host);
    run_until_script_ends(sonnbahn::run, m, host);
    EXPECT_EQ(screen_pixel(m, 10, 35), 9);
    EXPECT_EQ(screen_pixel(m, 317, 468), 9);
    EXPECT_EQ(screen_pixel(m, 322, 35), 9);
    EXPECT_EQ(screen_pixel(m, 318, 35), 5) << "the page between the views";
    EXPECT_EQ(current_window(m), 3);
}

TEST_F(Startup, BeforeAnySystemChoiceTheLoopChangesNothing) {
    test_support::ScriptHost host("key Return\nsnapshot first\nsteps 3\nsnapshot later\n");
    Machine m(platform::Adapter::vga, &host);
    run_until_script_ends(kehrwelt::run, m, host);
    EXPECT_TRUE(platform::screen_pixels(host.snapshot("first")) == platform::screen_pixels(host.snapshot("later")));
    EXPECT_EQ(current_window(m), 3);
}

TEST_F(Startup, DeskQuitEndsWithTheVideoModeOfBeforeTheStart) {
    struct Case {
        const char* what;
        platform::Adapter adapter;
        const char* answers;
    };
    const Case cases[] = {
        {"VGA", platform::Adapter::vga, ""},
        {"EGA", platform::Adapter::ega_or_vga, "answer 1\n"},
        {"CGA 320", platform::Adapter::cga, "answer 2\n"},
        {"Hercules", platform::Adapter::hercules, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::ScriptHost host(std::string(c.answers) + "key Return\nmenu 1 1\n");
        Machine m(c.adapter, &host);
        const int mode_before = query_video_mode(m).mode;
        EXPECT_EQ(run_until_script_ends(kehrwelt::run, m, host), 0);
        EXPECT_EQ(query_video_mode(m).mode, mode_before);
        EXPECT_TRUE(mouse_cursor_shown(m));
    }
}

// The main loop's order: the choice is taken by the pass's poll and handled
// to its end before the pass's step. A handler's own reads (here a
// demonstration that waits and reads keys for a while) never take a menu
// line; it goes to the next poll of the loop.
std::vector<std::string> loop_events;

TEST_F(Startup, TheMainLoopHandlesTheChoiceOfItsPollBeforeItsStep) {
    loop_events.clear();
    shell::State state;
    shell::Program program{};
    program.step = [](Machine&, shell::State&) { loop_events.push_back("step"); };
    program.on_menu_choice = [](Machine& m, shell::State&, int menu, int entry) {
        loop_events.push_back("menu " + std::to_string(menu) + " " + std::to_string(entry));
        for (int i = 0; i < 30; ++i) {
            wait_ticks(m, 1);
            take_key(m);
        }
    };
    test_support::ScriptHost host("steps 2\nmenu 2 1\nmenu 1 1\n");
    Machine m(platform::Adapter::vga, &host);
    set_video_mode(m, mode_vga);
    install_menu_bar(m, {"DESK", "  _Quit", "", "A", "  _a", "", ""});
    ASSERT_TRUE(host.run(m, [&](Machine& mm) { shell::main_loop(mm, state, program); }).returned) << host.messages();
    const std::vector<std::string> expected = {"step", "step", "menu 2 1", "step", "step"};
    EXPECT_EQ(loop_events, expected) << "Quit ends the loop after the step of its pass";
}

}  // namespace
