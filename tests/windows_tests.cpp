// The window table: opening, closing, the current window, clearing, and
// window 0 below the menu bar.
#include <gtest/gtest.h>

#include "platform/draw.h"
#include "platform/video.h"
#include "platform/widgets.h"
#include "platform/windows.h"

namespace {

using namespace platform;

// Starts each test on a fresh VGA machine already in mode_vga, so no window, colour or pattern
// carries over from one test to the next. The tests change `m` through the platform's free
// functions, then read back the current window, its rectangle or single screen pixels.
class Windows : public ::testing::Test {
protected:
    void SetUp() override { set_video_mode(m, mode_vga); }
    Machine m{platform::Adapter::vga};
};

TEST_F(Windows, OpeningAWindowMakesItCurrentAndClipsItToTheScreen) {
    open_window(m, 2, {600, 400, 100, 100});
    EXPECT_EQ(current_window(m), 2);
    const Rect r = window_rect(m, 2);
    // The origin stays put and only the size shrinks: 640 - 600 leaves 40 columns, 480 - 400
    // leaves 80 rows.
    EXPECT_EQ(r.x, 600);
    EXPECT_EQ(r.w, 40);
    EXPECT_EQ(r.h, 80);
}

TEST_F(Windows, ClosingTheCurrentWindowFallsBackToWindowZero) {
    open_window(m, 1, {10, 10, 50, 50});
    open_window(m, 3, {100, 10, 50, 50});
    close_window(m, 3);
    // Window 1 is still open here, so the fallback is to 0 and not to the window that was current
    // before.
    EXPECT_EQ(current_window(m), 0);
    select_window(m, 3);
    EXPECT_EQ(current_window(m), 0) << "a closed window cannot be made current";
    select_window(m, 1);
    close_window(m, 0);
    EXPECT_EQ(current_window(m), 1) << "window 0 cannot be closed";
}

TEST_F(Windows, ClearingFillsOnlyThatWindowAndKeepsTheCurrentOne) {
    open_window(m, 2, {10, 20, 30, 40});
    open_window(m, 3, {100, 20, 30, 40});
    set_colours(m, 15, 9);
    set_fill_pattern(m, 0);
    clear_window(m, 2);
    EXPECT_EQ(current_window(m), 3);
    EXPECT_EQ(screen_pixel(m, 10, 20), 9);
    // Window 2 covers x 10 to 39 and y 20 to 59, so this is its last pixel.
    EXPECT_EQ(screen_pixel(m, 39, 59), 9);
    EXPECT_EQ(screen_pixel(m, 40, 20), 0) << "right of the window";
    EXPECT_EQ(screen_pixel(m, 10, 60), 0) << "below the window";
    EXPECT_EQ(screen_pixel(m, 100, 20), 0) << "window 3 untouched";
}

TEST_F(Windows, ClearingWindowZeroUsesTheDesktopColoursAndPatternZero) {
    set_desktop_colours(m, 15, 3);
    set_colours(m, 1, 2);
    set_fill_pattern(m, 4);
    clear_window(m, 0);
    EXPECT_EQ(screen_pixel(m, 0, 0), 3);
    // Two neighbours are checked because a mixed pattern such as 4 would give them different
    // colours.
    EXPECT_EQ(screen_pixel(m, 1, 0), 3);
    EXPECT_EQ(m.draw.fg, 1) << "drawing colours stay";
    EXPECT_EQ(m.draw.fill_pattern, 4);
}

TEST_F(Windows, WindowZeroBeginsBelowAnInstalledMenuBar) {
    install_menu_bar(m, {"DESK", "  _Quit", "", ""});
    EXPECT_EQ(window_rect(m, 0).y, 19);
    EXPECT_EQ(window_rect(m, 0).h, 480 - 19);
    Machine cga(platform::Adapter::cga);
    set_video_mode(cga, mode_cga_640);
    install_menu_bar(cga, {"DESK", "  _Quit", "", ""});
    EXPECT_EQ(window_rect(cga, 0).y, 12);
}

TEST_F(Windows, DrawingIsRelativeToTheCurrentWindowAndClippedToIt) {
    open_window(m, 2, {10, 20, 30, 40});
    set_colours(m, 14, 0);
    set_fill_pattern(m, 8);
    fill_box(m, -100, -100, 1000, 1000);
    EXPECT_EQ(screen_pixel(m, 10, 20), 14);
    EXPECT_EQ(screen_pixel(m, 9, 20), 0);
    EXPECT_EQ(screen_pixel(m, 40, 59), 0);
    plot(m, 0, 0);
    EXPECT_EQ(read_pixel(m, 0, 0), 14);
    // Coordinates count from the window's origin (10, 20), so this reads screen (0, 0); x -11
    // below would be screen column -1.
    EXPECT_EQ(read_pixel(m, -10, -20), 0) << "reading outside the window but on the screen";
    EXPECT_EQ(read_pixel(m, -11, 0), -1) << "off the screen";
}

}  // namespace
