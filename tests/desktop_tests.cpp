// The desktop window's parts that need no display: the 4:3 letterbox and the
// mapping of mouse positions back to screen pixels, the composed picture with
// cursor and rubber band, the wall-clock pacing, the button latch, the names
// of snapshots, and what the program says where there is no display.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "desktop/desktop.h"
#include "desktop/screen_view.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/video.h"
#include "support/process.h"

namespace {

using namespace frontends::desktop;

struct LetterboxCase {
    int window_w, window_h;
    int x, y, w, h;
};

TEST(DesktopLetterbox, IsTheLargestCentred4To3Rectangle) {
    // window        x    y     w     h
    constexpr LetterboxCase cases[] = {
        { 640,  480,   0,   0,  640,  480},
        {1920, 1080, 240,   0, 1440, 1080},
        { 800,  800,   0, 100,  800,  600},
        {1001,  750,   0,   0, 1000,  750},
        { 799,  600,   0,   0,  799,  599},
        {   0,  600,   0,   0,    0,    0},
        { 640,    0,   0,   0,    0,    0},
    };
    for (const auto& c : cases) {
        const platform::Rect r = letterbox(c.window_w, c.window_h);
        EXPECT_EQ(r.x, c.x) << c.window_w << "x" << c.window_h;
        EXPECT_EQ(r.y, c.y) << c.window_w << "x" << c.window_h;
        EXPECT_EQ(r.w, c.w) << c.window_w << "x" << c.window_h;
        EXPECT_EQ(r.h, c.h) << c.window_w << "x" << c.window_h;
    }
}

struct MappingCase {
    int window_w, window_h, screen_w, screen_h;
    int window_x, window_y;
    int screen_x, screen_y;
};

TEST(DesktopLetterbox, MapsWindowPixelsToTheScreenPixelShownThere) {
    // window      screen      window point  screen point
    constexpr MappingCase cases[] = {
        // VGA at its own size and doubled
        { 640,  480, 640, 480,    10,   20,   10,  20},
        {1280,  960, 640, 480,     2,    3,    1,   1},
        {1280,  960, 640, 480,  1279,  959,  639, 479},
        // 320 x 200 stretched to 4:3: pixels 4 wide and 4.8 high
        {1280,  960, 320, 200,     4,    4,    1,   0},
        {1280,  960, 320, 200,     4,    5,    1,   1},
        // Hercules on a wide window: the bars clamp to the screen's edges
        {1920, 1080, 720, 348,   240,    0,    0,   0},
        {1920, 1080, 720, 348,  1679, 1079,  719, 347},
        {1920, 1080, 720, 348,   100,  500,    0, 161},
        {1920, 1080, 720, 348,  1900,  500,  719, 161},
        // CGA 640 x 200 with bars above and below
        { 800,  800, 640, 200,   400,  400,  320, 100},
        { 800,  800, 640, 200,   400,   50,  320,   0},
        { 800,  800, 640, 200,   400,  750,  320, 199},
        // outside the window altogether, as while dragging
        { 640,  480, 640, 480,   -30, 9000,    0, 479},
        // a minimised window has no picture
        {   0,    0, 640, 480,    10,   10,    0,   0},
    };
    for (const auto& c : cases) {
        const ScreenPoint p = window_to_screen(c.window_x, c.window_y, c.window_w, c.window_h,
                                               c.screen_w, c.screen_h);
        EXPECT_EQ(p.x, c.screen_x) << c.window_w << "x" << c.window_h << " at " << c.window_x;
        EXPECT_EQ(p.y, c.screen_y) << c.window_w << "x" << c.window_h << " at " << c.window_y;
    }
}

class DesktopFrame : public ::testing::Test {
protected:
    DesktopFrame() { platform::set_video_mode(m, platform::mode_vga); }

    std::uint32_t at(int x, int y) const {
        return frame.argb()[static_cast<std::size_t>(y) * frame.width() + x];
    }
    void set_pixel(int x, int y, int c) {
        const auto i = static_cast<std::size_t>(y) * m.video.width + x;
        m.video.pixels[i] = static_cast<std::uint8_t>(c);
    }

    static constexpr std::uint32_t black = 0xFF000000u;
    static constexpr std::uint32_t white = 0xFFFFFFFFu;
    static constexpr std::uint32_t blue = 0xFF0000AAu;
    static constexpr std::uint32_t yellow_inverse = 0xFF0000AAu ^ 0x00FFFFFFu;

    platform::Machine m;
    FrameCache frame;
};

TEST_F(DesktopFrame, ShowsTheScreenThroughItsPalette) {
    set_pixel(3, 4, 1);
    ASSERT_TRUE(frame.update(m));
    EXPECT_EQ(frame.width(), 640);
    EXPECT_EQ(frame.height(), 480);
    EXPECT_EQ(at(3, 4), blue);
    EXPECT_EQ(at(0, 0), black);
}

TEST_F(DesktopFrame, IsComposedAgainOnlyWhenSomethingShownChanged) {
    ASSERT_TRUE(frame.update(m));
    EXPECT_FALSE(frame.update(m));

    set_pixel(10, 10, 15);
    EXPECT_TRUE(frame.update(m));
    EXPECT_EQ(at(10, 10), white);

    // A palette change alone repaints: colour 15's pixels turn red.
    platform::set_dac_entry(m, 15, 63, 0, 0);
    EXPECT_TRUE(frame.update(m));
    EXPECT_EQ(at(10, 10), 0xFFFF0000u);

    platform::set_mouse(m, 100, 100, 0);
    EXPECT_FALSE(frame.update(m)) << "the mouse moved, but no cursor is shown";
    platform::show_mouse_cursor(m);
    EXPECT_TRUE(frame.update(m));

    platform::set_video_mode(m, platform::mode_cga_320);
    EXPECT_TRUE(frame.update(m));
    EXPECT_EQ(frame.width(), 320);
    EXPECT_EQ(frame.argb().size(), 320u * 200u);
}

TEST_F(DesktopFrame, DrawsTheCursorOverThePictureButNeverIntoTheScreen) {
    m.video.pixels.assign(m.video.pixels.size(), 1);
    platform::set_mouse(m, 20, 30, 0);
    platform::show_mouse_cursor(m);
    frame.update(m);
    EXPECT_EQ(at(20, 30), black) << "the hot spot is the arrow's tip";
    EXPECT_EQ(at(21, 32), white);
    EXPECT_EQ(at(19, 30), blue);
    EXPECT_EQ(at(20 + cursor_width, 30), blue);
    EXPECT_EQ(platform::screen_pixel(m, 20, 30), 1);
    EXPECT_EQ(platform::screen_pixel(m, 21, 32), 1);

    platform::hide_mouse_cursor(m);
    frame.update(m);
    EXPECT_EQ(at(20, 30), blue);
    EXPECT_EQ(at(21, 32), blue);
}

TEST_F(DesktopFrame, ClipsTheCursorAtTheScreensEdges) {
    platform::show_mouse_cursor(m);
    platform::set_mouse(m, 639, 479, 0);
    frame.update(m);
    EXPECT_EQ(at(639, 479), black);
    platform::set_mouse(m, -5, -8, 0);
    frame.update(m);
    EXPECT_EQ(at(0, 0), white) << "row 8, column 5 of the arrow lies in its body";
}

TEST_F(DesktopFrame, DrawsTheRubberBandDottedInTheInverseColour) {
    m.video.pixels.assign(m.video.pixels.size(), 1);
    auto& mouse = m.input.mouse;
    mouse.band_shown = true;
    mouse.band_x0 = 110;
    mouse.band_y0 = 60;
    platform::set_mouse(m, 100, 50, platform::button_left);
    frame.update(m);
    // Corners of the band, from either corner: every other pixel of each edge.
    EXPECT_EQ(at(100, 50), yellow_inverse);
    EXPECT_EQ(at(101, 50), blue);
    EXPECT_EQ(at(102, 50), yellow_inverse);
    EXPECT_EQ(at(110, 60), yellow_inverse);
    EXPECT_EQ(at(100, 54), yellow_inverse);
    EXPECT_EQ(at(110, 52), yellow_inverse);
    EXPECT_EQ(at(105, 55), blue) << "inside the band nothing changes";
    EXPECT_EQ(platform::screen_pixel(m, 100, 50), 1);

    mouse.band_shown = false;
    frame.update(m);
    EXPECT_EQ(at(100, 50), blue);
}

TEST_F(DesktopFrame, DrawsOnlyTheVisiblePartOfABandReachingFarOffTheScreen) {
    auto& mouse = m.input.mouse;
    mouse.band_shown = true;
    mouse.band_x0 = -2000000000;
    mouse.band_y0 = 2000000000;
    platform::set_mouse(m, 20, 10, 0);
    frame.update(m);
    EXPECT_EQ(at(20, 10), black ^ 0x00FFFFFFu);
    EXPECT_EQ(at(0, 10), black ^ 0x00FFFFFFu);
    EXPECT_EQ(at(20, 479), black);  // 20 + 479 is odd: a gap in the dots
    EXPECT_EQ(at(20, 478), black ^ 0x00FFFFFFu);
}

struct PaceCase {
    const char* what;
    std::int64_t units;    // machine time since the reference
    std::int64_t wall_us;  // wall time since the reference
    double speed;
    std::int64_t sleep_us;
    bool rebase;
};

TEST(DesktopPacing, SleepsWhileMachineTimeIsAheadAndGivesUpWhenFarBehind) {
    constexpr double unlimited = std::numeric_limits<double>::infinity();
    constexpr std::int64_t poll = platform::units_per_input_read;
    constexpr std::int64_t tick = platform::units_per_tick;
    // what                                 machine   wall       speed  sleep   rebase
    const PaceCase cases[] = {
        {"a tick ahead",                      tick,     0,         1.0,  54945, false},
        {"a tick, half gone",                 tick,     30000,     1.0,  24945, false},
        {"six polls: 2 ms, not yet",          6 * poll, 0,         1.0,  0,     false},
        {"seven polls: 2.33 ms",              7 * poll, 0,         1.0,  2333,  false},
        {"in step",                           tick,     54945,     1.0,  0,     false},
        {"behind, catching up",               0,        200000,    1.0,  0,     false},
        {"far behind",                        0,        250001,    1.0,  0,     true},
        {"twice the speed",                   tick,     0,         2.0,  27472, false},
        {"a tenth of the speed",              tick,     0,         0.1,  549450, false},
        {"unlimited never sleeps",            1000 * tick, 0,      unlimited, 0, false},
        {"unlimited moves the reference",     1000 * tick, 300000, unlimited, 0, true},
        {"a crawl sleeps an hour at most",    tick,     0,         1e-300, 3600000000, false},
    };
    const ClockSync sync{5 * platform::time_units_per_second, 7000000};
    for (const auto& c : cases) {
        const Pace p =
            pace(sync, sync.reference_units + c.units, sync.reference_wall_us + c.wall_us, c.speed);
        EXPECT_EQ(p.sleep_us, c.sleep_us) << c.what;
        EXPECT_EQ(p.rebase, c.rebase) << c.what;
    }
}

TEST(DesktopButtons, AClickWithinOnePumpReachesTheProgram) {
    ButtonLatch latch;
    latch.press(platform::button_left);
    latch.release(platform::button_left);
    EXPECT_EQ(latch.buttons(), platform::button_left);
    latch.seen();
    EXPECT_EQ(latch.buttons(), 0);
}

TEST(DesktopButtons, AReleaseAfterTheProgramSawThePressTakesEffectAtOnce) {
    ButtonLatch latch;
    latch.press(platform::button_left);
    latch.press(platform::button_right);
    latch.seen();
    latch.release(platform::button_right);
    EXPECT_EQ(latch.buttons(), platform::button_left);
}

TEST(DesktopButtons, APressAfterAHeldBackReleaseKeepsTheButtonDown) {
    ButtonLatch latch;
    latch.press(platform::button_left);
    latch.release(platform::button_left);
    latch.press(platform::button_left);
    latch.seen();
    EXPECT_EQ(latch.buttons(), platform::button_left);
}

// Outside any desktop session, or with a DISPLAY that leads nowhere, the one
// line a user sees is ours.
TEST(DesktopWindow, WithoutADisplaySaysSoInOneLine) {
    struct Case {
        const char* environment;
        const char* why;
    };
    const Case cases[] = {
        {"-u DISPLAY", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"DISPLAY=/nonexistent/X:0", "x11,kmsdrm not available"},
    };
    for (const auto& c : cases) {
        // A sanitizer build's leak checker would add its table of the
        // suppressions it used.
        const test_support::ProcessResult r = test_support::run_command(
            std::string("env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER ") + c.environment +
            " LSAN_OPTIONS=print_suppressions=0 " + test_support::program_path("kehrwelt") + " 2>&1");
        EXPECT_EQ(r.status, 5) << c.environment;
        EXPECT_EQ(r.out, std::string("kehrwelt: no display available (") + c.why +
                             "); run with --headless for a run without a window\n")
            << c.environment;
    }
}

TEST(DesktopSnapshots, AreNamedAfterTheProgramAndTheLocalTime) {
    std::tm t{};
    t.tm_year = 2024 - 1900;
    t.tm_mon = 2;
    t.tm_mday = 5;
    t.tm_hour = 7;
    t.tm_min = 8;
    t.tm_sec = 9;
    EXPECT_EQ(snapshot_file_name("kehrwelt", t, 1), "kehrwelt-20240305-070809.png");
    EXPECT_EQ(snapshot_file_name("sonnbahn", t, 3), "sonnbahn-20240305-070809-3.png");
}

}  // namespace
