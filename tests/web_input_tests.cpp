// What the web page's events mean to the machine: key names with their
// modifiers, the page's own keys, and pointer positions on a scaled canvas.
#include <gtest/gtest.h>

#include <limits>

#include "platform/input.h"
#include "web/page_input.h"

namespace {

using namespace frontends::web;

TEST(WebInput, DomKeyNamesBecomeMachineKeys) {
    struct Case {
        const char* dom_key;
        int key;
    };
    constexpr Case cases[] = {
        {"Enter", platform::key_return},  {"Escape", platform::key_escape},
        {"ArrowUp", platform::key_up},    {"ArrowRight", platform::key_right},
        {"Backspace", platform::key_backspace}, {"Tab", platform::key_tab},
        {"Home", platform::key_home},     {"Delete", platform::key_delete},
        {"F1", platform::key_f1},         {"F10", platform::key_f10},
        {"a", 'a'},                       {"Z", 'Z'},
        {"7", '7'},                       {" ", platform::key_space},
        {"ä", 0xE4},                      {"Ö", 0xD6},
        {"ß", 0xDF},                      {"│", 0x2502},
        // Keys that type nothing, and the names of keys rather than characters.
        {"Shift", platform::key_none},    {"Dead", platform::key_none},
        {"CapsLock", platform::key_none}, {"Unidentified", platform::key_none},
        {"Fn", platform::key_none},       {"F13", platform::key_none},
        {"", platform::key_none},         {"\x7f", platform::key_none},
        {"\x1b", platform::key_none},
        // The page's own keys never reach the machine.
        {"F11", platform::key_none},      {"F12", platform::key_none},
        {"Pause", platform::key_none},
    };
    for (const auto& c : cases) EXPECT_EQ(machine_key(c.dom_key, {}), c.key) << c.dom_key;
}

TEST(WebInput, ShortcutsStayWithTheBrowserAndAltGrTypes) {
    struct Case {
        KeyModifiers modifiers;
        int key;
    };
    //  ctrl   alt    meta     "q" gives
    const Case cases[] = {
        {{false, false, false}, 'q'},
        {{true, false, false}, platform::key_none},   // Ctrl+Q
        {{false, true, false}, platform::key_none},   // Alt+Q
        {{false, false, true}, platform::key_none},   // the system key
        {{true, true, false}, 'q'},                   // AltGr on some systems
    };
    for (const auto& c : cases) {
        EXPECT_EQ(machine_key("q", c.modifiers), c.key)
            << c.modifiers.ctrl << c.modifiers.alt << c.modifiers.meta;
    }
    EXPECT_EQ(machine_key("Enter", {true, false, false}), platform::key_none);
}

TEST(WebInput, ThePageKeepsFullScreenPictureAndPause) {
    EXPECT_EQ(page_command("F11"), PageCommand::full_screen);
    EXPECT_EQ(page_command("F12"), PageCommand::save_picture);
    EXPECT_EQ(page_command("Pause"), PageCommand::pause);
    EXPECT_EQ(page_command("F10"), PageCommand::none);
    EXPECT_EQ(page_command("p"), PageCommand::none);
}

// A 640 x 480 screen drawn 1.5625 times larger at (10, 20), and once at a
// scale below one: the pointer's whole CSS pixel counts by its centre.
TEST(WebInput, PointerPositionsMapToTheScreenPixelDrawnThere) {
    const CanvasBox scaled{10, 20, 1000, 750};
    const CanvasBox halved{0, 0, 320, 240};
    struct Case {
        CanvasBox box;
        int client_x;
        int client_y;
        int x;
        int y;
    };
    const Case cases[] = {
        {scaled, 10, 20, 0, 0},        // the first CSS pixel of the canvas
        {scaled, 11, 21, 0, 0},        // its centre 1.5 in: still pixel 0 (1.5625 wide)
        {scaled, 12, 22, 1, 1},        // centre 2.5 in: pixel 1
        {scaled, 529, 397, 332, 241},  // (519.5, 377.5) / 1.5625
        {scaled, 1009, 769, 639, 479}, // the last CSS pixel
        {halved, 1, 1, 3, 3},          // centre 1.5 of a half-size picture: pixel 3
        {halved, 319, 239, 639, 479},
    };
    for (const auto& c : cases) {
        const ScreenPoint p = canvas_point(c.client_x, c.client_y, c.box, 640, 480);
        EXPECT_EQ(p.x, c.x) << c.client_x;
        EXPECT_EQ(p.y, c.y) << c.client_y;
    }
}

TEST(WebInput, PointsOffTheCanvasAreHeldToItsEdge) {
    const CanvasBox box{100, 50, 700, 525};
    struct Case {
        int client_x;
        int client_y;
        int x;
        int y;
    };
    constexpr int far = std::numeric_limits<int>::max();
    constexpr Case cases[] = {
        {0, 0, 0, 0},
        {2000, 2000, 639, 479},
        {far, -far, 639, 0},
        {-far, far, 0, 479},
    };
    for (const auto& c : cases) {
        const ScreenPoint p = canvas_point(c.client_x, c.client_y, box, 640, 480);
        EXPECT_EQ(p.x, c.x) << c.client_x;
        EXPECT_EQ(p.y, c.y) << c.client_y;
    }
}

TEST(WebInput, AnEmptyOrBrokenBoxGivesTheFirstPixel) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const CanvasBox boxes[] = {
        {0, 0, 0, 0}, {0, 0, -5, 10}, {0, 0, 10, -5}, {nan, 0, 10, 10}, {0, 0, inf, 10},
    };
    for (const auto& box : boxes) {
        const ScreenPoint p = canvas_point(50, 50, box, 640, 480);
        EXPECT_EQ(p.x, 0);
        EXPECT_EQ(p.y, 0);
    }
    const ScreenPoint none = canvas_point(50, 50, {0, 0, 100, 100}, 0, 0);
    EXPECT_EQ(none.x, 0);
    EXPECT_EQ(none.y, 0);
}

}  // namespace
