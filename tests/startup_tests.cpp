// The start-up screen of the real programs on every screen type, the main
// loop before any choice, and the program end after DESK Quit.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <array>
#include <vector>

#include "hollow/geometry.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/video.h"
#include "platform/windows.h"
#include "programs/kehrwelt/kehrwelt.h"
#include "programs/sonnbahn/sonnbahn.h"
#include "shell/bodies.h"
#include "shell/dialogs.h"
#include "shell/display.h"
#include "shell/menu.h"
#include "shell/startup.h"

namespace {

using namespace platform;

struct Input {
    enum Kind { answer, key, menu, pass } kind;
    int a = 0;
    int b = 0;
};

Input answer_with(int n) { return {Input::answer, n}; }
Input key_press(int k) { return {Input::key, k}; }
Input menu_choice(int menu, int entry) { return {Input::menu, menu, entry}; }
// One menu poll with nothing chosen.
Input idle_pass() { return {Input::pass}; }

// Feeds its inputs one per request that can take it, like a script. When
// they have run out, the next request ends the run, so a test stops the
// program at a known point. It keeps the screen as each menu poll saw it.
class ScriptedHost : public Host {
public:
    explicit ScriptedHost(const std::vector<Input>& inputs) : inputs_(inputs.begin(), inputs.end()) {}

    void on_request(Machine& m, unsigned kinds) override {
        if ((kinds & request_menu) != 0) screens_at_polls.push_back(m.video.pixels);
        if (inputs_.empty()) throw RunEnded{0};
        const Input next = inputs_.front();
        if (next.kind == Input::answer && (kinds & request_answer) != 0) {
            set_pending_answer(m, next.a);
        } else if (next.kind == Input::key && (kinds & request_key) != 0) {
            push_key(m, next.a);
        } else if (next.kind == Input::menu && (kinds & request_menu) != 0) {
            set_pending_menu_choice(m, next.a, next.b);
        } else if (next.kind == Input::pass && (kinds & request_menu) != 0) {
        } else {
            // A program stuck waiting for something the inputs never give.
            if (++unserved_ > 1000000) throw RunEnded{3};
            return;
        }
        unserved_ = 0;
        inputs_.pop_front();
    }
    bool write_printer(std::uint8_t) override { return false; }

    std::vector<std::vector<std::uint8_t>> screens_at_polls;

private:
    std::deque<Input> inputs_;
    long unserved_ = 0;
};

class Startup : public ::testing::Test {
protected:
    void SetUp() override {
        shell::display = {};
        shell::shell_state = {};
        shell::bodies = {};
        shell::dialogs = {};
        shell::menu = {};
        hollow::geometry = {};
    }

    // Runs a program until its inputs have run out; the exit code, or -1 when
    // the run was ended from outside.
    static int run_until_inputs_end(int (*run)(Machine&), Machine& m) {
        try {
            return run(m);
        } catch (const RunEnded& ended) {
            EXPECT_EQ(ended.status, 0) << "the program waited for input it was never given";
            return -1;
        }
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
        int adapter;
        std::vector<int> answers;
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
        {"VGA", 4, {}, {4, 28, 632, 446}, {10, 35, 308, 434}, {322, 35, 308, 434},
         {1, 5, false}, {15, 3, false}, {15, 9, false}, 3},
        {"EGA", 3, {1}, {4, 21, 632, 325}, {10, 29, 308, 311}, {322, 29, 308, 311},
         {1, 5, false}, {15, 3, false}, {15, 9, false}, 3},
        {"VGA on an EGA-or-VGA adapter", 3, {2}, {4, 28, 632, 446}, {10, 35, 308, 434},
         {322, 35, 308, 434}, {1, 5, false}, {15, 3, false}, {15, 9, false}, 3},
        {"CGA 320", 2, {2}, {4, 12, 316, 186}, {5, 18, 154, 173}, {161, 18, 154, 173},
         {0, 2, true}, {0, 2, true}, {3, 1, true}, 3},
        {"CGA 320 on an EGA-or-VGA adapter", 3, {3, 2}, {4, 12, 316, 186}, {5, 18, 154, 173},
         {161, 18, 154, 173}, {0, 2, true}, {0, 2, true}, {3, 1, true}, 3},
        {"CGA 640", 2, {1}, {4, 12, 632, 186}, {10, 18, 308, 173}, {322, 18, 308, 173},
         {1, -1, true}, {1, -1, true}, {0, 1, true}, 1},
        {"Hercules", 1, {}, {4, 20, 711, 323}, {11, 22, 346, 301}, {362, 22, 346, 301},
         {1, -1, true}, {1, -1, true}, {0, 1, true}, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        std::vector<Input> inputs;
        for (int n : c.answers) inputs.push_back(answer_with(n));
        inputs.push_back(key_press(key_return));
        ScriptedHost host(inputs);
        Machine m(c.adapter, &host);
        run_until_inputs_end(kehrwelt::run, m);

        EXPECT_TRUE(same_rect(window_rect(m, 1), c.page));
        EXPECT_TRUE(same_rect(window_rect(m, 2), c.hollow));
        EXPECT_TRUE(same_rect(window_rect(m, 3), c.normal));
        EXPECT_EQ(current_window(m), 3);
        EXPECT_TRUE(mouse_cursor_shown(m));

        const Rect desktop = window_rect(m, 0);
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
    ScriptedHost host({key_press(key_return)});
    Machine m(4, &host);
    run_until_inputs_end(kehrwelt::run, m);
    const std::array<std::uint8_t, 3> page{63, 10, 52};
    const std::array<std::uint8_t, 3> hollow{5, 40, 53};
    EXPECT_EQ(m.video.dac[5], page);
    EXPECT_EQ(m.video.dac[3], hollow);
}

TEST_F(Startup, NarrowCgaShowsTheTitleInPaletteZeroAndThePicturesInPaletteOne) {
    int palette_at_title = -1;
    struct TitleWatch : ScriptedHost {
        using ScriptedHost::ScriptedHost;
        int* palette = nullptr;
        void on_request(Machine& m, unsigned kinds) override {
            // The title page is the first to read a key.
            if ((kinds & request_key) != 0 && *palette < 0) *palette = m.video.cga_palette;
            ScriptedHost::on_request(m, kinds);
        }
    };
    TitleWatch host({answer_with(2), key_press(key_return)});
    host.palette = &palette_at_title;
    Machine m(2, &host);
    run_until_inputs_end(kehrwelt::run, m);
    EXPECT_EQ(palette_at_title, 0);
    EXPECT_EQ(m.video.cga_palette, 1);
}

TEST_F(Startup, SonnbahnClearsBothViewsInWindowColourSeven) {
    ScriptedHost host({key_press(key_return)});
    Machine m(4, &host);
    run_until_inputs_end(sonnbahn::run, m);
    EXPECT_EQ(screen_pixel(m, 10, 35), 9);
    EXPECT_EQ(screen_pixel(m, 317, 468), 9);
    EXPECT_EQ(screen_pixel(m, 322, 35), 9);
    EXPECT_EQ(screen_pixel(m, 318, 35), 5) << "the page between the views";
    EXPECT_EQ(current_window(m), 3);
}

TEST_F(Startup, BeforeAnySystemChoiceTheLoopChangesNothing) {
    ScriptedHost host({key_press(key_return), idle_pass(), idle_pass(), idle_pass()});
    Machine m(4, &host);
    run_until_inputs_end(kehrwelt::run, m);
    ASSERT_GE(host.screens_at_polls.size(), 4u);
    EXPECT_TRUE(host.screens_at_polls.front() == host.screens_at_polls.back());
    EXPECT_EQ(current_window(m), 3);
}

TEST_F(Startup, DeskQuitEndsWithTheVideoModeOfBeforeTheStart) {
    struct Case {
        const char* what;
        int adapter;
        std::vector<Input> inputs;
    };
    const Case cases[] = {
        {"VGA", 4, {key_press(key_return), menu_choice(1, 1)}},
        {"EGA", 3, {answer_with(1), key_press(key_return), menu_choice(1, 1)}},
        {"CGA 320", 2, {answer_with(2), key_press(key_return), menu_choice(1, 1)}},
        {"Hercules", 1, {key_press(key_return), menu_choice(1, 1)}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        ScriptedHost host(c.inputs);
        Machine m(c.adapter, &host);
        const int mode_before = query_video_mode(m).mode;
        EXPECT_EQ(run_until_inputs_end(kehrwelt::run, m), 0);
        EXPECT_EQ(query_video_mode(m).mode, mode_before);
        EXPECT_TRUE(mouse_cursor_shown(m));
    }
}

}  // namespace
