// What a window shares between the desktop and the web page and needs no
// display for: the 4:3 letterbox and the mapping of mouse positions back to
// screen pixels, the composed picture with cursor and rubber band and the rows
// that changed, the frame cadence that keeps machine time in step with the
// wall clock, the button latch and the pointer pin, and the names of
// snapshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <vector>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/video.h"
#include "window/frame.h"
#include "window/pacing.h"
#include "window/pointer.h"
#include "window/snapshot_name.h"

namespace {

using namespace frontends::window;

struct LetterboxCase {
    int window_w, window_h;
    int x, y, w, h;
};

TEST(WindowLetterbox, IsTheLargestCentred4To3Rectangle) {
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

TEST(WindowLetterbox, MapsWindowPixelsToTheScreenPixelShownThere) {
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

class WindowFrame : public ::testing::Test {
protected:
    WindowFrame() { platform::set_video_mode(m, platform::mode_vga); }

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

TEST_F(WindowFrame, ShowsTheScreenThroughItsPalette) {
    set_pixel(3, 4, 1);
    ASSERT_EQ(frame.update(m), (RowBand{0, 480}));
    EXPECT_EQ(frame.width(), 640);
    EXPECT_EQ(frame.height(), 480);
    EXPECT_EQ(at(3, 4), blue);
    EXPECT_EQ(at(0, 0), black);
}

TEST_F(WindowFrame, GivesTheRowsFromTheFirstToTheLastThatChanged) {
    ASSERT_EQ(frame.update(m), (RowBand{0, 480}));
    EXPECT_TRUE(frame.update(m).empty());

    set_pixel(10, 10, 15);
    EXPECT_EQ(frame.update(m), (RowBand{10, 1}));
    EXPECT_EQ(at(10, 10), white);

    set_pixel(0, 479, 15);
    set_pixel(639, 300, 2);
    EXPECT_EQ(frame.update(m), (RowBand{300, 180}));

    // A palette change alone repaints everything: colour 15's pixels turn red.
    platform::set_dac_entry(m, 15, 63, 0, 0);
    EXPECT_EQ(frame.update(m), (RowBand{0, 480}));
    EXPECT_EQ(at(10, 10), 0xFFFF0000u);

    platform::set_mouse(m, 100, 100, 0);
    EXPECT_TRUE(frame.update(m).empty()) << "the mouse moved, but no cursor is shown";
    platform::show_mouse_cursor(m);
    EXPECT_EQ(frame.update(m), (RowBand{100, cursor_height}));
    platform::set_mouse(m, 100, 200, 0);
    EXPECT_EQ(frame.update(m), (RowBand{100, 100 + cursor_height})) << "the old place and the new";
    platform::set_mouse(m, 100, 470, 0);
    EXPECT_EQ(frame.update(m), (RowBand{200, 280})) << "the cursor is clipped at the bottom";

    platform::set_video_mode(m, platform::mode_cga_320);
    EXPECT_EQ(frame.update(m), (RowBand{0, 200}));
    EXPECT_EQ(frame.width(), 320);
    EXPECT_EQ(frame.argb().size(), 320u * 200u);
}

// After any change only its rows are composed again; the picture must still
// be the one a cache composes from nothing, overlay and all.
TEST_F(WindowFrame, ComposesTheSamePictureRowByRowAsFromNothing) {
    struct Step {
        const char* what;
        void (*change)(platform::Machine&);
    };
    const Step steps[] = {
        {"a first picture", [](platform::Machine& mm) { mm.video.pixels.assign(mm.video.pixels.size(), 1); }},
        {"the cursor shown", [](platform::Machine& mm) {
             platform::set_mouse(mm, 50, 40, 0);
             platform::show_mouse_cursor(mm);
         }},
        {"a pixel under the cursor", [](platform::Machine& mm) { mm.video.pixels[45 * 640 + 51] = 14; }},
        {"the cursor moved", [](platform::Machine& mm) { platform::set_mouse(mm, 300, 300, 0); }},
        {"a rubber band", [](platform::Machine& mm) {
             mm.input.mouse.band_shown = true;
             mm.input.mouse.band_x0 = 200;
             mm.input.mouse.band_y0 = 100;
         }},
        {"a pixel between the band's edges", [](platform::Machine& mm) { mm.video.pixels[150 * 640 + 5] = 4; }},
        {"a pixel on the band's edge", [](platform::Machine& mm) { mm.video.pixels[150 * 640 + 200] = 4; }},
        {"the band drawn further", [](platform::Machine& mm) { platform::set_mouse(mm, 250, 120, 0); }},
        {"the band gone", [](platform::Machine& mm) { mm.input.mouse.band_shown = false; }},
        {"the cursor hidden", [](platform::Machine& mm) { platform::hide_mouse_cursor(mm); }},
    };
    for (const auto& step : steps) {
        step.change(m);
        frame.update(m);
        FrameCache fresh;
        fresh.update(m);
        EXPECT_EQ(frame.argb(), fresh.argb()) << step.what;
    }
}

TEST_F(WindowFrame, DrawsTheCursorOverThePictureButNeverIntoTheScreen) {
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

    const std::vector<std::uint32_t> snapshot = screen_argb(m);
    EXPECT_EQ(snapshot[30 * 640 + 20], blue) << "a snapshot shows the screen alone";
    EXPECT_EQ(snapshot[32 * 640 + 21], blue);

    platform::hide_mouse_cursor(m);
    frame.update(m);
    EXPECT_EQ(at(20, 30), blue);
    EXPECT_EQ(at(21, 32), blue);
    EXPECT_EQ(frame.argb(), snapshot);
}

TEST_F(WindowFrame, ClipsTheCursorAtTheScreensEdges) {
    platform::show_mouse_cursor(m);
    platform::set_mouse(m, 639, 479, 0);
    frame.update(m);
    EXPECT_EQ(at(639, 479), black);
    platform::set_mouse(m, -5, -8, 0);
    frame.update(m);
    EXPECT_EQ(at(0, 0), white) << "row 8, column 5 of the arrow lies in its body";
}

TEST_F(WindowFrame, DrawsTheRubberBandDottedInTheInverseColour) {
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

TEST_F(WindowFrame, DrawsOnlyTheVisiblePartOfABandReachingFarOffTheScreen) {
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

// Requests played against the pacer as the window's host plays them: each
// request costs machine time and the program's own wall time before it;
// at a frame's end the host sleeps until then, and showing the frame takes
// wall time again.
struct Requests {
    double speed;
    std::int64_t units;       // machine time a request costs
    std::int64_t work_ns;     // wall time the program takes before each request
    std::int64_t present_ns;  // wall time showing a frame takes
    int count;
};

struct Played {
    std::vector<std::int64_t> shown_ns;  // when each frame was shown
    int clock_readings = 0;
    int requests_that_slept = 0;
    std::int64_t most_lag_ns = std::numeric_limits<std::int64_t>::min();
};

Played play(const Requests& r) {
    FramePacer pacer(r.speed, 0, 0);
    std::int64_t units = 0;
    std::int64_t now = 0;
    Played played;
    for (int i = 0; i < r.count; ++i) {
        now += r.work_ns;
        units += r.units;
        if (!pacer.wants_clock(units)) continue;
        ++played.clock_readings;
        played.most_lag_ns = std::max(played.most_lag_ns, pacer.lag_ns(units, now));
        bool slept = false;
        while (const auto end = pacer.due_frame_end(units, now)) {
            if (*end > now) {
                now = *end;
                slept = true;
            }
            played.shown_ns.push_back(now);
            pacer.frame_shown(units, now);
            now += r.present_ns;
        }
        if (slept) ++played.requests_that_slept;
    }
    return played;
}

struct CadenceCase {
    const char* what;
    Requests requests;
    int frames;                 // frames shown
    std::int64_t shortest_ns;   // between two frames
    std::int64_t longest_ns;
    int most_clock_readings;
};

TEST(WindowPacing, ShowsAFrameAtEveryFrameEndAtAnEvenCadence) {
    constexpr double unlimited = std::numeric_limits<double>::infinity();
    constexpr std::int64_t poll = platform::units_per_menu_poll;
    constexpr std::int64_t read = platform::units_per_input_read;
    constexpr std::int64_t ms = 1'000'000;
    constexpr std::int64_t frame = 1'000'000'000 / 60;  // 16.67 ms, give or take a nanosecond
    // what                                  speed   units  work      present    count   frames shortest   longest         readings
    const CadenceCase cases[] = {
        {"a poll a frame at speed 1",          {1.0,  poll, 5000,     5 * ms,  600},   600, frame,     frame + 1,      600},
        {"50 input reads a frame",             {1.0,  read, 400,      5 * ms,  30000}, 600, frame,     frame + 1,      601},
        {"a present longer than the sleep",    {1.0,  poll, 5000,     12 * ms, 600},   600, frame,     frame + 1,      600},
        {"twice the speed: two polls a frame", {2.0,  poll, 5000,     5 * ms,  600},   300, frame,     frame + 1,      600},
        {"half the speed: two frames a poll",  {0.5,  poll, 5000,     5 * ms,  300},   600, frame,     frame + 1,      300},
        {"unlimited: by the wall clock",       {unlimited, poll, 5000, 5 * ms, 100000}, 42, frame - ms / 2, frame + ms / 2, 4000},
        {"a huge speed counts as unlimited",   {1e300, poll, 5000,    5 * ms,  100000}, 42, frame - ms / 2, frame + ms / 2, 4000},
        {"a host too slow for speed 1",        {1.0,  poll, 30 * ms,  1 * ms,  100},   100, 31 * ms,   31 * ms,        100},
    };
    for (const auto& c : cases) {
        const Played p = play(c.requests);
        ASSERT_GE(p.shown_ns.size(), 2u) << c.what;
        EXPECT_NEAR(static_cast<double>(p.shown_ns.size()), c.frames, 1) << c.what;
        std::int64_t shortest = std::numeric_limits<std::int64_t>::max();
        std::int64_t longest = 0;
        for (std::size_t i = 1; i < p.shown_ns.size(); ++i) {
            shortest = std::min(shortest, p.shown_ns[i] - p.shown_ns[i - 1]);
            longest = std::max(longest, p.shown_ns[i] - p.shown_ns[i - 1]);
        }
        EXPECT_GE(shortest, c.shortest_ns) << c.what;
        EXPECT_LE(longest, c.longest_ns) << c.what;
        EXPECT_LE(p.clock_readings, c.most_clock_readings) << c.what;
    }
}

TEST(WindowPacing, FramesEndOnTheSecondsOfTheWallClock) {
    // 60 polls at speed 1 end exactly one second after the start, however
    // long each present took.
    const Played p = play({1.0, platform::units_per_menu_poll, 5000, 9'000'000, 60});
    ASSERT_EQ(p.shown_ns.size(), 60u);
    EXPECT_EQ(p.shown_ns.back(), 1'000'000'000);
    EXPECT_EQ(p.requests_that_slept, 60);
}

TEST(WindowPacing, NeverSleepsForAMachineThatCannotKeepUpAndGivesUpFarBehind) {
    // Every poll takes 30 ms of the program's own time, where 16.7 ms are
    // due: machine time falls behind by 13 ms a poll but never more than the
    // catch-up limit, and no request sleeps.
    const Played p = play({1.0, platform::units_per_menu_poll, 30'000'000, 1'000'000, 200});
    EXPECT_EQ(p.requests_that_slept, 0);
    EXPECT_GT(p.most_lag_ns, catch_up_limit_ns - 31'000'000);
    EXPECT_LE(p.most_lag_ns, catch_up_limit_ns + 31'000'000);
}

TEST(WindowPacing, ALongWaitPassesFrameByFrameAndEndsInItsLastFrame) {
    // A wait of a second of machine time: the request goes through the
    // frames of that second one by one, so the window answers throughout,
    // and returns at the start of the frame in which the wait ends.
    FramePacer pacer(1.0, 0, 0);
    const std::int64_t units = platform::time_units_per_second + 1;
    ASSERT_TRUE(pacer.wants_clock(units));
    std::int64_t now = 0;
    int frames = 0;
    while (const auto end = pacer.due_frame_end(units, now)) {
        ASSERT_GT(*end, now);
        now = *end;
        pacer.frame_shown(units, now);
        ++frames;
    }
    EXPECT_EQ(frames, 60);
    EXPECT_EQ(now, 1'000'000'000);
    EXPECT_FALSE(pacer.wants_clock(units)) << "the rest of the wait lies in the frame under way";
}

TEST(WindowPacing, ACrawlingSpeedWaitsFrameAfterFrameWithoutOverflow) {
    FramePacer pacer(1e-300, 0, 0);
    const std::int64_t units = platform::units_per_input_read;
    std::int64_t now = 0;
    for (int frame = 0; frame < 1000; ++frame) {
        const auto end = pacer.due_frame_end(units, now);
        ASSERT_TRUE(end.has_value()) << frame;
        ASSERT_GT(*end, now) << frame;
        now = *end;
        pacer.frame_shown(units, now);
    }
    EXPECT_LT(pacer.lag_ns(units, now), 0);
}

TEST(WindowPacing, StartsTheFramesAfreshAfterAPause) {
    FramePacer pacer(1.0, 0, 0);
    const std::int64_t units = platform::units_per_menu_poll;
    ASSERT_EQ(pacer.due_frame_end(units, 0), 1'000'000'000 / 60);
    // Ten seconds paused: the machine goes on from where it stood, without
    // racing to make the pause up.
    const std::int64_t resumed = 10'000'000'000;
    pacer.restart(units, resumed);
    EXPECT_FALSE(pacer.due_frame_end(units, resumed).has_value());
    EXPECT_EQ(pacer.due_frame_end(2 * units, resumed + 5000), resumed + 1'000'000'000 / 60);
    EXPECT_EQ(pacer.lag_ns(units, resumed), 0);
}

TEST(WindowButtons, AClickWithinOnePumpReachesTheProgram) {
    ButtonLatch latch;
    latch.press(platform::button_left);
    latch.release(platform::button_left);
    EXPECT_EQ(latch.buttons(), platform::button_left);
    latch.seen();
    EXPECT_EQ(latch.buttons(), 0);
}

TEST(WindowButtons, AReleaseAfterTheProgramSawThePressTakesEffectAtOnce) {
    ButtonLatch latch;
    latch.press(platform::button_left);
    latch.press(platform::button_right);
    latch.seen();
    latch.release(platform::button_right);
    EXPECT_EQ(latch.buttons(), platform::button_left);
}

TEST(WindowButtons, APressAfterAHeldBackReleaseKeepsTheButtonDown) {
    ButtonLatch latch;
    latch.press(platform::button_left);
    latch.release(platform::button_left);
    latch.press(platform::button_left);
    latch.seen();
    EXPECT_EQ(latch.buttons(), platform::button_left);
}

struct Place {
    int x = 0;
    int y = 0;
    bool operator==(const Place&) const = default;
};

// A release on a menu title followed by a quick move down: the program must
// see the release where it happened, not over the entry the pointer went on to.
TEST(WindowPointer, AButtonChangeHoldsItsPlaceUntilTheProgramHasReadTheMouse) {
    PointerPin<Place> pointer;
    pointer.move({10, 20});
    EXPECT_EQ(pointer.shown(), (Place{10, 20}));
    pointer.button_changed({100, 8});
    pointer.move({100, 60});
    EXPECT_EQ(pointer.shown(), (Place{100, 8})) << "the place of the release, until it is read";
    pointer.seen();
    EXPECT_EQ(pointer.shown(), (Place{100, 60})) << "then the pointer's latest place";
    pointer.move({120, 70});
    EXPECT_EQ(pointer.shown(), (Place{120, 70})) << "moves without a button change show at once";
}

// A press and its release within one read: the latch shows the press first,
// so the pointer shows where the press happened, and the release follows at
// the pointer's latest place.
TEST(WindowPointer, APressAndReleaseBeforeARead) {
    PointerPin<Place> pointer;
    ButtonLatch latch;
    pointer.button_changed({40, 5});
    latch.press(platform::button_left);
    pointer.move({40, 50});
    pointer.button_changed({40, 90});
    latch.release(platform::button_left);
    EXPECT_EQ(pointer.shown(), (Place{40, 5}));
    EXPECT_EQ(latch.buttons(), platform::button_left);
    latch.seen();
    pointer.seen();
    EXPECT_EQ(pointer.shown(), (Place{40, 90}));
    EXPECT_EQ(latch.buttons(), 0);
}

TEST(WindowSnapshots, AreNamedAfterTheProgramAndTheLocalTime) {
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
