// The run's screen as an animation: frames on the hundredth-of-a-second grid
// of machine time, each the rectangle that changed, changes closer than two
// hundredths joined, a change of palette or size shown whole.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/animation.h"
#include "platform/clock.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace {

using namespace frontends;
using platform::Machine;
using platform::Rect;

// What a sink was handed, and a screen rebuilt from its frames as a viewer
// would show it.
struct KeptSink : AnimationSink {
    int begun = 0;
    int width = 0;
    int height = 0;
    std::vector<AnimationFrame> frames;
    bool ended = false;

    bool begin(int w, int h, const std::vector<platform::Rgb>&, std::string&) override {
        ++begun;
        width = w;
        height = h;
        // A new beginning drops the frames of the old size, so after a change of size frames and
        // delays() cover the last size alone.
        frames.clear();
        return true;
    }
    bool frame(const AnimationFrame& f, std::string&) override {
        frames.push_back(f);
        return true;
    }
    bool end(std::string&) override {
        ended = true;
        return true;
    }

    std::vector<int> delays() const {
        std::vector<int> d;
        for (const auto& f : frames) d.push_back(f.delay_cs);
        return d;
    }
    // The colour numbers on view after the first n frames.
    std::vector<std::uint8_t> shown_after(std::size_t n) const {
        // Starts from colour 0 everywhere, so a pixel that no frame sets stays 0 in the rebuilt
        // screen.
        std::vector<std::uint8_t> screen(static_cast<std::size_t>(width) * height, 0);
        for (std::size_t i = 0; i < n; ++i) {
            const AnimationFrame& f = frames[i];
            for (int y = 0; y < f.area.h; ++y) {
                for (int x = 0; x < f.area.w; ++x) {
                    const int c = f.pixels[static_cast<std::size_t>(y) * f.area.w + x];
                    // A frame without an unchanged number has -1 there, which no byte equals, so
                    // each of its pixels is copied. Rows are counted in the frame's own width on
                    // the right side of the test and in the screen's width on the left of the
                    // assignment.
                    if (c != f.unchanged) screen[static_cast<std::size_t>(f.area.y + y) * width + f.area.x + x] = c;
                }
            }
        }
        return screen;
    }
};

// Writes straight into the screen memory with no bounds check, so x and y must lie on the screen
// of the mode that is set.
void set_pixel(Machine& m, int x, int y, int c) {
    m.video.pixels[static_cast<std::size_t>(y) * m.video.width + x] = static_cast<std::uint8_t>(c);
}

// A request of the program at machine time `units`, after which the
// program draws pixel (x, y) in colour c (c < 0: draws nothing).
struct Step {
    std::int64_t units;
    int x;
    int y;
    int c;
};

// The delays are whole hundredths, and their sum must be end_units in hundredths, rounded down.
struct TimingCase {
    const char* what;
    std::vector<Step> steps;
    std::int64_t end_units;
    std::vector<int> delays;
};

// Lets the cases give times in hundredths. A fraction is written with the multiplication first, as
// in cs * 7 / 2 for 3.5, so that the integer division does not lose it early.
constexpr std::int64_t cs = units_per_centisecond;

TEST(ScreenAnimation, DelaysFollowMachineTimeInHundredthsWithTheRemaindersCarried) {
    // Each step's drawing is found at the next request and shown from the
    // request it was drawn at.
    const TimingCase cases[] = {
        {"remainders carry: starts at 0, 3.5, 7 and an end at 10.5 hundredths",
         {{0, 0, 0, -1}, {cs * 7 / 2, 1, 1, 9}, {cs * 7, 2, 2, 9}, {cs * 21 / 2, 0, 0, -1}},
         cs * 21 / 2,
         {3, 4, 3}},
        {"changes drawn within two hundredths of a frame's start begin the next frame two hundredths after it",
         {{0, 0, 0, 9}, {cs, 1, 1, 9}, {cs * 3 / 2, 0, 0, -1}, {cs * 6, 2, 2, 9}, {cs * 7, 0, 0, -1}},
         cs * 9,
         {2, 4, 3}},
        {"a drawing before a long wait starts where the wait began",
         {{0, 0, 0, -1}, {cs * 50, 3, 3, 9}, {cs * 250, 0, 0, -1}},
         cs * 300,
         {50, 250}},
        {"a last frame too short to be seen joins the one before",
         {{0, 0, 0, -1}, {cs * 10, 3, 3, 9}, {cs * 11, 0, 0, -1}},
         cs * 11,
         {11}},
        {"a screen that never changes is one frame of the whole run",
         {{0, 0, 0, -1}, {cs * 40, 0, 0, -1}},
         cs * 123 + cs / 2,
         {123}},
    };
    for (const TimingCase& c : cases) {
        SCOPED_TRACE(c.what);
        Machine m(platform::Adapter::vga);
        platform::set_video_mode(m, platform::mode_vga);
        KeptSink sink;
        ScreenAnimation animation(sink);
        for (const Step& s : c.steps) {
            m.clock.units = s.units;
            // Observing comes before the step's drawing, so the drawing is found at the next
            // request and dated back to this one. In the first case the pixel drawn at 3.5 is
            // found at 7: frames start at 0, 3 and 7 and the run ends at 10, which gives 3, 4, 3.
            ASSERT_TRUE(animation.observe(m));
            if (s.c >= 0) set_pixel(m, s.x, s.y, s.c);
        }
        m.clock.units = c.end_units;
        // In the second case the drawings at 0 and 1 share a frame that starts at 2, the one at 6
        // has its own, and the end is at 9: 2, 4, 3.
        ASSERT_TRUE(animation.finish(m));
        EXPECT_TRUE(sink.ended);
        EXPECT_EQ(sink.delays(), c.delays);
        int total = 0;
        for (const int d : sink.delays()) total += d;
        // Rounding each delay by itself would let the error grow with the number of frames; the
        // sum shows that at most the run's last fraction is lost, as 123.5 becomes 123.
        EXPECT_EQ(total, c.end_units / cs);
        // Also holds where a short last frame was joined to the one before: its pixel must then
        // show in the single frame that is left.
        EXPECT_EQ(sink.shown_after(sink.frames.size()), m.video.pixels);
    }
}

TEST(ScreenAnimation, EachFrameIsTheRectangleThatChangedAndItsLastShowsTheScreen) {
    Machine m(platform::Adapter::vga);
    platform::set_video_mode(m, platform::mode_vga);
    KeptSink sink;
    ScreenAnimation animation(sink);
    // Records the blank screen first; without this call the two pixels below would already be part
    // of the whole first frame.
    animation.observe(m);
    set_pixel(m, 10, 20, 4);
    set_pixel(m, 30, 25, 5);
    m.clock.units = cs * 5;
    animation.observe(m);
    // The last pixel of the 640 x 480 screen, so the rectangle has to reach the right and bottom
    // edges without passing them.
    set_pixel(m, 639, 479, 1);
    m.clock.units = cs * 10;
    animation.observe(m);
    ASSERT_TRUE(animation.finish(m));
    ASSERT_EQ(sink.frames.size(), 3u);
    EXPECT_EQ(sink.width, 640);
    EXPECT_EQ(sink.height, 480);
    const AnimationFrame& whole = sink.frames[0];
    EXPECT_EQ(whole.area.w * whole.area.h, 640 * 480);
    EXPECT_EQ(whole.unchanged, -1);
    const AnimationFrame& two = sink.frames[1];
    EXPECT_EQ(two.area.x, 10);
    EXPECT_EQ(two.area.y, 20);
    // Both corners count: columns 10 to 30 make 21 and rows 20 to 25 make 6.
    EXPECT_EQ(two.area.w, 21);
    EXPECT_EQ(two.area.h, 6);
    // Within the rectangle only the two new pixels are colours; the rest is
    // the number for "as before", beyond the mode's sixteen.
    EXPECT_EQ(two.unchanged, 16);
    EXPECT_EQ(two.pixels[0], 4);
    // The pixel at (11, 20) lies in the rectangle but was not drawn, so it holds the unchanged
    // number.
    EXPECT_EQ(two.pixels[1], 16);
    EXPECT_EQ(two.pixels.back(), 5);
    EXPECT_EQ(sink.frames[2].area.x, 639);
    EXPECT_EQ(sink.frames[2].area.w, 1);
    EXPECT_EQ(sink.shown_after(3), m.video.pixels);
}

TEST(ScreenAnimation, APaletteChangeIsAWholeFrameWithItsOwnColours) {
    Machine m(platform::Adapter::vga);
    platform::set_video_mode(m, platform::mode_vga);
    KeptSink sink;
    ScreenAnimation animation(sink);
    animation.observe(m);
    // Changes no pixel, only what colour number 1 looks like; a comparison of the pixels alone
    // would find nothing to show.
    platform::set_dac_entry(m, 1, 63, 0, 0);
    m.clock.units = cs * 5;
    animation.observe(m);
    m.clock.units = cs * 9;
    ASSERT_TRUE(animation.finish(m));
    ASSERT_EQ(sink.frames.size(), 2u);
    EXPECT_FALSE(sink.frames[0].own_palette);
    EXPECT_TRUE(sink.frames[1].own_palette);
    EXPECT_EQ(sink.frames[1].area.w * sink.frames[1].area.h, 640 * 480);
    // The DAC takes 6 bits for each part of a colour, so its largest value, 63, must come out as
    // the full 255.
    EXPECT_EQ(sink.frames[1].palette[1].r, 255);
}

TEST(ScreenAnimation, AChangeOfScreenSizeBeginsAnewAndTextModesShowNothing) {
    Machine m(platform::Adapter::ega_or_vga);
    KeptSink sink;
    ScreenAnimation animation(sink);
    animation.observe(m);  // the text mode the machine starts in
    EXPECT_EQ(sink.begun, 0);
    platform::set_video_mode(m, platform::mode_vga);
    m.clock.units = cs * 3;
    animation.observe(m);
    // Set after the request at 3, so the new size is first seen at 8 and makes the animation begin
    // a second time.
    platform::set_video_mode(m, platform::mode_ega);
    m.clock.units = cs * 8;
    animation.observe(m);
    m.clock.units = cs * 20;
    ASSERT_TRUE(animation.finish(m));
    EXPECT_EQ(sink.begun, 2);
    EXPECT_EQ(sink.height, 350);
    // Unlike a drawing, the new size counts from the request that found it: 20 - 8 = 12. The time
    // before it went with the frames that the sink dropped.
    EXPECT_EQ(sink.delays(), std::vector<int>{12});
}

TEST(ScreenAnimation, TheColourTableHasRoomForTheUnchangedNumber) {
    struct Case {
        int colours;
        std::size_t table;
    };
    //   colours table
    const Case cases[] = {{2, 4}, {4, 8}, {16, 32}, {256, 256}};
    for (const Case& c : cases) {
        std::vector<platform::Rgb> palette(static_cast<std::size_t>(c.colours), platform::Rgb{1, 2, 3});
        const std::vector<platform::Rgb> table = colour_table(palette);
        EXPECT_EQ(table.size(), c.table) << c.colours;
        // The palette's own entries must keep their places; the last one is looked at because the
        // padding starts right after it.
        EXPECT_EQ(table[static_cast<std::size_t>(c.colours - 1)].g, 2);
    }
}

TEST(ScreenAnimation, WithAllColoursInUseTheUnchangedNumberIsOneTheFrameLeavesFree) {
    AnimationScreen before{4, 1, std::vector<platform::Rgb>(256), {5, 5, 5, 5}};
    AnimationScreen after = before;
    // The first and last pixels change, so the rectangle is the whole row, with two unchanged
    // pixels in the middle.
    after.pixels = {0, 5, 5, 1};
    const AnimationFrame f = frame_between(before, after, before.palette);
    // The changed pixels use 0 and 1, so 2 is the lowest number free to mean unchanged, although
    // it is also a colour of the palette.
    EXPECT_EQ(f.unchanged, 2);
    EXPECT_EQ(f.pixels, (std::vector<std::uint8_t>{0, 2, 2, 1}));
}

}  // namespace
