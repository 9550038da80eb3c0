// What a window shares between the desktop and the web page and needs no
// display for: the 4:3 letterbox and the mapping of mouse positions back to
// screen pixels, the composed picture with cursor and rubber band and the rows
// that changed, the frame cadence that keeps machine time in step with the
// wall clock, the button latch and the pointer pin, and the names of
// snapshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "common/recorder.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/video.h"
#include "platform/text.h"
#include "window/canvas.h"
#include "window/frame.h"
#include "window/messages.h"
#include "window/pacing.h"
#include "window/pointer.h"
#include "window/scale.h"
#include "window/snapshot_name.h"

namespace {

using namespace frontends::window;
using frontends::Language;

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

// Writes through the machine's own writers, which tell the frame cache what
// they touched: one pixel, and the whole screen in one colour (window 0 is the
// whole screen while no menu bar is installed).
void poke(platform::Machine& m, int x, int y, int c) {
    platform::set_foreground(m, c);
    platform::plot(m, x, y);
}
void paint_screen(platform::Machine& m, int c) {
    platform::set_colours(m, c, c);
    platform::fill_box(m, 0, 0, platform::screen_width(m) - 1, platform::screen_height(m) - 1);
}

class WindowFrame : public ::testing::Test {
protected:
    WindowFrame() { platform::set_video_mode(m, platform::mode_vga); }

    std::uint32_t at(int x, int y) const {
        return frame.argb()[static_cast<std::size_t>(y) * frame.width() + x];
    }
    void set_pixel(int x, int y, int c) { poke(m, x, y, c); }

    static constexpr std::uint32_t black = 0xFF000000u;
    static constexpr std::uint32_t white = 0xFFFFFFFFu;
    static constexpr std::uint32_t blue = 0xFF0000AAu;
    static constexpr std::uint32_t yellow_inverse = 0xFF0000AAu ^ 0x00FFFFFFu;

    platform::Machine m;
    FrameCache frame;
};

TEST_F(WindowFrame, ShowsTheScreenThroughItsPalette) {
    set_pixel(3, 4, 1);
    ASSERT_EQ(frame.update(m).rows(), (RowBand{0, 480}));
    EXPECT_EQ(frame.width(), 640);
    EXPECT_EQ(frame.height(), 480);
    EXPECT_EQ(at(3, 4), blue);
    EXPECT_EQ(at(0, 0), black);
}

TEST_F(WindowFrame, GivesTheRowsFromTheFirstToTheLastThatChanged) {
    ASSERT_EQ(frame.update(m).rows(), (RowBand{0, 480}));
    EXPECT_TRUE(frame.update(m).empty());

    set_pixel(10, 10, 15);
    EXPECT_EQ(frame.update(m).rows(), (RowBand{10, 1}));
    EXPECT_EQ(at(10, 10), white);

    set_pixel(0, 479, 15);
    set_pixel(639, 300, 2);
    EXPECT_EQ(frame.update(m).rows(), (RowBand{300, 180}));

    // A palette change alone repaints everything: colour 15's pixels turn red.
    platform::set_dac_entry(m, 15, 63, 0, 0);
    EXPECT_EQ(frame.update(m).rows(), (RowBand{0, 480}));
    EXPECT_EQ(at(10, 10), 0xFFFF0000u);

    platform::set_mouse(m, 100, 100, 0);
    EXPECT_TRUE(frame.update(m).empty()) << "the mouse moved, but no cursor is shown";
    platform::show_mouse_cursor(m);
    EXPECT_EQ(frame.update(m).rows(), (RowBand{100, cursor_height}));
    platform::set_mouse(m, 100, 200, 0);
    EXPECT_EQ(frame.update(m).rows(), (RowBand{100, 100 + cursor_height})) << "the old place and the new";
    platform::set_mouse(m, 100, 470, 0);
    EXPECT_EQ(frame.update(m).rows(), (RowBand{200, 280})) << "the cursor is clipped at the bottom";

    platform::set_video_mode(m, platform::mode_cga_320);
    EXPECT_EQ(frame.update(m).rows(), (RowBand{0, 200}));
    EXPECT_EQ(frame.width(), 320);
    EXPECT_EQ(frame.argb().size(), 320u * 200u);
}

// Each column block reports its own runs of changed rows over the columns
// that changed in them (a pixel's to within its 8 columns), so small changes
// far apart cost small rectangles and not the rows or columns between them,
// in other blocks or in the same one.
TEST_F(WindowFrame, GivesTheChangedRowsAndColumnsOfEachColumnBlock) {
    ASSERT_EQ(frame.update(m).rects.size(), 1u);
    set_pixel(10, 10, 15);
    set_pixel(200, 300, 15);
    set_pixel(210, 301, 15);
    set_pixel(210, 320, 15);
    const Damage three = frame.update(m);
    ASSERT_EQ(three.rects.size(), 3u);
    EXPECT_EQ(three.rects[0].x, 8);
    EXPECT_EQ(three.rects[0].y, 10);
    EXPECT_EQ(three.rects[0].w, 8);
    EXPECT_EQ(three.rects[0].h, 1);
    EXPECT_EQ(three.rects[1].x, 200);
    EXPECT_EQ(three.rects[1].w, 16) << "columns 200 to 215 hold both pixels";
    EXPECT_EQ(three.rects[1].y, 300);
    EXPECT_EQ(three.rects[1].h, 2) << "rows 300 and 301 touch";
    EXPECT_EQ(three.rects[2].x, 208);
    EXPECT_EQ(three.rects[2].w, 8);
    EXPECT_EQ(three.rects[2].y, 320);
    EXPECT_EQ(three.rects[2].h, 1);
    EXPECT_EQ(three.rows(), (RowBand{10, 311}));

    // A line across neighbouring blocks is one rectangle.
    for (int x = 0; x < 640; ++x) set_pixel(x, 50, 2);
    const Damage line = frame.update(m);
    ASSERT_EQ(line.rects.size(), 1u);
    EXPECT_EQ(line.rects[0].x, 0);
    EXPECT_EQ(line.rects[0].w, 640);
    EXPECT_EQ(line.rects[0].y, 50);
    EXPECT_EQ(line.rects[0].h, 1);

    // The cursor changes what it covers, at its old place and its new; its
    // columns 60 to 69 lie in two blocks and make one rectangle.
    platform::set_mouse(m, 60, 100, 0);
    platform::show_mouse_cursor(m);
    const Damage cursor = frame.update(m);
    ASSERT_EQ(cursor.rects.size(), 1u);
    EXPECT_EQ(cursor.rects[0].x, 60);
    EXPECT_EQ(cursor.rects[0].w, cursor_width);
    EXPECT_EQ(cursor.rows(), (RowBand{100, cursor_height}));
    platform::set_mouse(m, 300, 100, 0);
    const Damage moved = frame.update(m);
    ASSERT_EQ(moved.rects.size(), 2u);
    EXPECT_EQ(moved.rects[0].x, 60);
    EXPECT_EQ(moved.rects[0].w, cursor_width);
    EXPECT_EQ(moved.rects[1].x, 300);
    EXPECT_EQ(moved.rects[1].w, cursor_width);
}

TEST_F(WindowFrame, LaysItsWordsOutAsACanvasTakesThemWhenAsked) {
    FrameCache canvas(FrameCache::Order::canvas_rgba);
    set_pixel(3, 4, 1);
    set_pixel(4, 4, 15);
    canvas.update(m);
    // Blue 0xFF0000AA with red and blue traded, 0xFFAA0000: in little-endian
    // memory the bytes 00 00 AA FF, a canvas's R, G, B and A.
    EXPECT_EQ(canvas.argb()[4 * 640 + 3], 0xFFAA0000u);
    EXPECT_EQ(canvas.argb()[4 * 640 + 4], white);
    EXPECT_EQ(canvas.argb()[0], black);
}

// After any change only its rows are composed again; the picture must still
// be the one a cache composes from nothing, overlay and all.
TEST_F(WindowFrame, ComposesTheSamePictureRowByRowAsFromNothing) {
    struct Step {
        const char* what;
        void (*change)(platform::Machine&);
    };
    const Step steps[] = {
        {"a first picture", [](platform::Machine& mm) { paint_screen(mm, 1); }},
        {"the cursor shown", [](platform::Machine& mm) {
             platform::set_mouse(mm, 50, 40, 0);
             platform::show_mouse_cursor(mm);
         }},
        {"a pixel under the cursor", [](platform::Machine& mm) { poke(mm, 51, 45, 14); }},
        {"the cursor moved", [](platform::Machine& mm) { platform::set_mouse(mm, 300, 300, 0); }},
        {"a rubber band", [](platform::Machine& mm) {
             mm.input.mouse.band_shown = true;
             mm.input.mouse.band_x0 = 200;
             mm.input.mouse.band_y0 = 100;
         }},
        {"pixels in blocks far apart", [](platform::Machine& mm) {
             poke(mm, 630, 20, 9);
             poke(mm, 3, 470, 9);
         }},
        {"a pixel between the band's edges", [](platform::Machine& mm) { poke(mm, 5, 150, 4); }},
        {"a pixel on the band's edge", [](platform::Machine& mm) { poke(mm, 200, 150, 4); }},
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
    paint_screen(m, 1);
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
    paint_screen(m, 1);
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

// A source picture of w x h with colour(x, y) at each pixel.
template <typename Colour>
std::vector<std::uint32_t> picture(int w, int h, Colour colour) {
    std::vector<std::uint32_t> p(static_cast<std::size_t>(w) * h);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) p[static_cast<std::size_t>(y) * w + x] = colour(x, y);
    }
    return p;
}

std::vector<std::uint32_t> scaled(const std::vector<std::uint32_t>& source, int sw, int sh, int tw, int th) {
    AreaScaler scaler;
    scaler.set(sw, sh, {0, 0, tw, th});
    std::vector<std::uint32_t> target(static_cast<std::size_t>(tw) * th, 0);
    scaler.draw(source.data(), target.data(), tw, {0, 0, tw, th});
    return target;
}

struct ScaleCase {
    int source_w, source_h, target_w, target_h;
};

// VGA, CGA, EGA and Hercules screens in the windows they are shown in.
constexpr ScaleCase scale_cases[] = {
    {640, 480, 1280, 960}, {640, 480, 960, 720}, {640, 480, 1440, 1080}, {640, 480, 320, 240},
    {320, 200, 960, 720},  {640, 200, 1024, 768}, {640, 350, 1366, 1024}, {720, 348, 960, 720},
    {720, 348, 1440, 1080}, {720, 348, 320, 240},
};

TEST(WindowScaling, AtWholeNumberScalesEveryPixelIsAnExactSquare) {
    const auto colour = [](int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(x * 977 + y * 131); };
    for (const int k : {1, 2, 3}) {
        const std::vector<std::uint32_t> source = picture(640, 480, colour);
        const std::vector<std::uint32_t> target = scaled(source, 640, 480, 640 * k, 480 * k);
        bool exact = true;
        for (int y = 0; y < 480 * k && exact; ++y) {
            for (int x = 0; x < 640 * k && exact; ++x) {
                exact = target[static_cast<std::size_t>(y) * 640 * k + x] == colour(x / k, y / k);
                EXPECT_TRUE(exact) << "scale " << k << " at " << x << "," << y;
            }
        }
    }
}

// A whole-number scale across and another down, in a letterbox off the
// window's corner: a part of the box that starts and ends within squares
// holds exactly the squares' colours, and nothing outside it is touched.
TEST(WindowScaling, AtWholeNumberScalesAPartOfTheBoxHoldsExactSquares) {
    const auto colour = [](int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>(x * 977 + y * 131); };
    struct Case {
        int k;  // across
        int m;  // down
        platform::Rect area;  // in window pixels
    };
    const Case cases[] = {
        {2, 2, {40 + 3, 10 + 5, 37, 21}},
        {3, 2, {40, 10, 3 * 160, 2 * 120}},
        {1, 1, {40 + 17, 10 + 9, 5, 5}},
        {4, 3, {40 + 4 * 159 + 1, 10 + 3 * 119 + 2, 3, 1}},
    };
    for (const Case& c : cases) {
        constexpr int source_w = 160;
        constexpr int source_h = 120;
        const platform::Rect box{40, 10, source_w * c.k, source_h * c.m};
        const int pitch = box.x + box.w + 7;
        const int rows = box.y + box.h + 3;
        const std::uint32_t untouched = 0x12345678u;
        std::vector<std::uint32_t> target(static_cast<std::size_t>(pitch) * rows, untouched);
        AreaScaler scaler;
        scaler.set(source_w, source_h, box);
        const std::vector<std::uint32_t> source = picture(source_w, source_h, colour);
        scaler.draw(source.data(), target.data(), pitch, c.area);
        int wrong = 0;
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < pitch; ++x) {
                const bool inside = x >= c.area.x && x < c.area.x + c.area.w && y >= c.area.y && y < c.area.y + c.area.h;
                const std::uint32_t want = inside ? colour((x - box.x) / c.k, (y - box.y) / c.m) : untouched;
                if (target[static_cast<std::size_t>(y) * pitch + x] != want) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << c.k << " x " << c.m << " at " << c.area.x << "," << c.area.y;
    }
}

// No scale brightens or darkens a flat area, and a fine dither becomes a
// mixture of its colours in every window pixel that covers both, with the
// same share of each colour in every stretch of the window.
TEST(WindowScaling, KeepsFlatAreasFlatAndBlendsADitherEvenly) {
    constexpr std::uint32_t grey = 0xFF555555u;
    constexpr std::uint32_t white = 0xFFFFFFFFu;
    constexpr std::uint32_t black = 0xFF000000u;
    for (const ScaleCase& c : scale_cases) {
        const std::vector<std::uint32_t> flat =
            scaled(picture(c.source_w, c.source_h, [](int, int) { return grey; }), c.source_w, c.source_h,
                   c.target_w, c.target_h);
        EXPECT_TRUE(std::all_of(flat.begin(), flat.end(), [](std::uint32_t p) { return p == grey; }))
            << c.source_w << "x" << c.source_h << " in " << c.target_w << "x" << c.target_h;

        // Columns of black and white, one pixel each: the light of the
        // window's columns, added over any 16 neighbouring columns, is what
        // the source columns under them give (within a column's worth), so
        // no band is darker or lighter than the next.
        const std::vector<std::uint32_t> dither =
            scaled(picture(c.source_w, c.source_h, [](int x, int) { return (x & 1) != 0 ? white : black; }),
                   c.source_w, c.source_h, c.target_w, c.target_h);
        std::vector<int> light(static_cast<std::size_t>(c.target_w));
        for (int x = 0; x < c.target_w; ++x) light[static_cast<std::size_t>(x)] = static_cast<int>(dither[x] & 0xFF);
        const int span = 16;
        int lo = std::numeric_limits<int>::max();
        int hi = 0;
        for (int x = 0; x + span <= c.target_w; ++x) {
            int sum = 0;
            for (int i = 0; i < span; ++i) sum += light[static_cast<std::size_t>(x + i)];
            lo = std::min(lo, sum);
            hi = std::max(hi, sum);
        }
        EXPECT_LE(hi - lo, 255 * 2) << c.source_w << "x" << c.source_h << " in " << c.target_w << "x" << c.target_h;
        // Mixed colours exactly where a window pixel covers parts of two
        // columns: nowhere at a whole-number scale, at every seam otherwise.
        const bool whole = c.target_w % c.source_w == 0;
        const auto mixed = std::count_if(light.begin(), light.end(), [](int v) { return v != 0 && v != 255; });
        if (whole) {
            EXPECT_EQ(mixed, 0) << c.source_w << " in " << c.target_w;
        } else {
            EXPECT_GT(mixed, c.target_w / 4) << c.source_w << " in " << c.target_w;
        }
    }
}

// Each window pixel, anywhere in a part of the box, is the mixture of the
// source pixels under it, each weighted by the area of it that the window
// pixel covers (within the rounding of weights in 256ths): enlarged,
// shrunk, and in parts that begin on a row or column mixed from two.
TEST(WindowScaling, EveryPixelMixesWhatItCoversByArea) {
    const auto colour = [](int x, int y) {
        const std::uint32_t h = static_cast<std::uint32_t>(x) * 73856093u ^ static_cast<std::uint32_t>(y) * 19349663u;
        return 0xFF000000u | ((h * 2654435761u) >> 8);
    };
    for (const ScaleCase& c : scale_cases) {
        const platform::Rect box{3, 2, c.target_w, c.target_h};
        const int pitch = box.x + box.w + 1;
        const std::vector<std::uint32_t> source = picture(c.source_w, c.source_h, colour);
        AreaScaler scaler;
        scaler.set(c.source_w, c.source_h, box);
        // The expected channel of window pixel (dx, dy), from the overlaps.
        const auto expected = [&](int dx, int dy, int shift) {
            const double sx = static_cast<double>(c.source_w) / c.target_w;
            const double sy = static_cast<double>(c.source_h) / c.target_h;
            double sum = 0;
            for (int y = static_cast<int>(dy * sy); y < c.source_h && y < (dy + 1) * sy; ++y) {
                const double hy = std::min<double>(y + 1, (dy + 1) * sy) - std::max<double>(y, dy * sy);
                for (int x = static_cast<int>(dx * sx); x < c.source_w && x < (dx + 1) * sx; ++x) {
                    const double wx = std::min<double>(x + 1, (dx + 1) * sx) - std::max<double>(x, dx * sx);
                    sum += wx * hy * ((source[static_cast<std::size_t>(y) * c.source_w + x] >> shift) & 0xFF);
                }
            }
            return sum / (sx * sy);
        };
        const platform::Rect areas[] = {
            {box.x + 1, box.y + 1, 7, 5},
            {box.x + box.w / 3, box.y + box.h / 2 + 1, 41, 1},
            {box.x + box.w - 9, box.y + box.h - 4, 9, 4},
            {box.x + 5, box.y + 17, box.w / 2, 29},
        };
        for (const platform::Rect& area : areas) {
            std::vector<std::uint32_t> target(static_cast<std::size_t>(pitch) * (box.y + box.h), 0);
            scaler.draw(source.data(), target.data(), pitch, area);
            int wrong = 0;
            for (int y = area.y; y < area.y + area.h; ++y) {
                for (int x = area.x; x < area.x + area.w; ++x) {
                    const std::uint32_t got = target[static_cast<std::size_t>(y) * pitch + x];
                    bool near = (got >> 24) == 0xFF;
                    for (const int shift : {0, 8, 16}) {
                        near = near && std::abs(static_cast<double>((got >> shift) & 0xFF) -
                                                expected(x - box.x, y - box.y, shift)) <= 2.0;
                    }
                    if (!near) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0) << c.source_w << "x" << c.source_h << " in " << c.target_w << "x" << c.target_h
                                << ", part at " << area.x << "," << area.y << " " << area.w << "x" << area.h;
        }
    }
}

// The window is drawn again only where the source changed; that must give
// the same pixels as drawing the whole window anew.
TEST(WindowScaling, DrawsAChangedRectangleAsTheWholePictureWouldBe) {
    const platform::Rect changes[] = {{0, 0, 1, 1}, {101, 33, 7, 5}, {639, 479, 1, 1}, {0, 200, 640, 1}, {317, 0, 3, 480}};
    for (const ScaleCase& c : scale_cases) {
        if (c.source_w != 640 || c.source_h != 480) continue;
        AreaScaler scaler;
        scaler.set(640, 480, {0, 0, c.target_w, c.target_h});
        std::vector<std::uint32_t> source = picture(640, 480, [](int x, int y) { return 0xFF000000u | static_cast<std::uint32_t>((x ^ y) * 40503); });
        std::vector<std::uint32_t> target(static_cast<std::size_t>(c.target_w) * c.target_h);
        scaler.draw(source.data(), target.data(), c.target_w, {0, 0, c.target_w, c.target_h});
        for (const platform::Rect& r : changes) {
            for (int y = r.y; y < r.y + r.h; ++y) {
                for (int x = r.x; x < r.x + r.w; ++x) source[static_cast<std::size_t>(y) * 640 + x] ^= 0x00FFFFFFu;
            }
            scaler.draw(source.data(), target.data(), c.target_w, scaler.affected(r));
            EXPECT_EQ(target, scaled(source, 640, 480, c.target_w, c.target_h))
                << c.target_w << "x" << c.target_h << " after a change at " << r.x << "," << r.y;
        }
    }
}

class WindowCanvas : public WindowFrame {
protected:
    std::vector<platform::Rect> draw(int w, int h, const std::string& status) {
        return canvas.update(frame, frame.update(m), w, h, status);
    }
    // The canvas as one drawn from nothing for the same screen and line.
    bool as_fresh(int w, int h, const std::string& status) {
        FrameCache fresh_frame;
        fresh_frame.update(m);
        Canvas fresh;
        fresh.update(fresh_frame, {}, w, h, status);
        return fresh.pixels() == canvas.pixels();
    }
    Canvas canvas;
    // A change to the machine's screen and the status line shown with it.
    struct Step {
        const char* what;
        void (*change)(platform::Machine&);
        const char* status;
    };
};

TEST_F(WindowCanvas, DrawsOnlyWhatChangedAndStaysAsIfDrawnAnew) {
    const Step steps[] = {
        {"a first picture", [](platform::Machine& mm) { paint_screen(mm, 1); }, ""},
        {"a status line", [](platform::Machine&) {}, "Bild gespeichert: /home/anna/Bilder/Weltbilder/x.png"},
        {"a change beneath the line", [](platform::Machine& mm) { poke(mm, 20, 478, 14); }, "Bild gespeichert: /home/anna/Bilder/Weltbilder/x.png"},
        {"a shorter line", [](platform::Machine&) {}, "Angehalten"},
        {"a change elsewhere", [](platform::Machine& mm) { poke(mm, 600, 10, 4); }, "Angehalten"},
        {"the line gone", [](platform::Machine&) {}, ""},
    };
    for (const ScaleCase& c : scale_cases) {
        if (c.source_w != 640 || c.source_h != 480) continue;
        // A wider window has bars at the sides, a taller one below.
        for (const auto& [w, h] : {std::pair{c.target_w, c.target_h}, std::pair{c.target_w + 100, c.target_h}, std::pair{c.target_w, c.target_h + 120}}) {
            canvas.invalidate();
            for (const Step& step : steps) {
                step.change(m);
                draw(w, h, step.status);
                EXPECT_TRUE(as_fresh(w, h, step.status)) << w << "x" << h << ": " << step.what;
            }
        }
    }
    // Nothing new, nothing drawn.
    draw(960, 720, "");
    EXPECT_TRUE(draw(960, 720, "").empty());
}

// Drawn into a window surface of its own (rows wider than the window, as a
// surface's may be), the canvas holds after every change what it holds drawn
// into its own words, and the words beyond each row stay as they were.
TEST_F(WindowCanvas, DrawnIntoASurfaceHoldsWhatItHoldsInItsOwnWords) {
    const Step steps[] = {
        {"a first picture", [](platform::Machine& mm) { paint_screen(mm, 1); }, ""},
        {"a status line", [](platform::Machine&) {}, "Angehalten"},
        {"a change beneath the line", [](platform::Machine& mm) { poke(mm, 20, 478, 14); }, "Angehalten"},
        {"a change elsewhere", [](platform::Machine& mm) { poke(mm, 600, 10, 4); }, "Angehalten"},
        {"the line gone", [](platform::Machine&) {}, ""},
    };
    for (const auto& [w, h] : {std::pair{1280, 960}, std::pair{1000, 700}}) {
        const int pitch = w + 24;
        constexpr std::uint32_t beyond = 0x5A5A5A5Au;
        std::vector<std::uint32_t> surface(static_cast<std::size_t>(pitch) * h, beyond);
        Canvas own;
        Canvas drawn;
        drawn.draw_into(surface.data(), pitch);
        for (const Step& step : steps) {
            step.change(m);
            // One frame cache takes the machine's damage; both canvases show it.
            const Damage damage = frame.update(m);
            own.update(frame, damage, w, h, step.status);
            drawn.update(frame, damage, w, h, step.status);
            int wrong = 0;
            for (int y = 0; y < h; ++y) {
                for (int x = 0; x < pitch; ++x) {
                    const std::uint32_t want = x < w ? own.pixels()[static_cast<std::size_t>(y) * w + x] : beyond;
                    if (surface[static_cast<std::size_t>(y) * pitch + x] != want) ++wrong;
                }
            }
            EXPECT_EQ(wrong, 0) << w << "x" << h << ": " << step.what;
        }
    }
}

TEST_F(WindowCanvas, PutsTheStatusLineOnTheBarBelowOrOverThePicturesLowerEdge) {
    struct Case {
        int w, h;
        bool on_the_bar;
    };
    // window      on the bar below the picture
    const Case cases[] = {
        {960, 720, false}, {1280, 960, false}, {1280, 1024, false}, {800, 800, true}, {1920, 1080, false}, {1024, 1000, true},
    };
    const std::u32string text = U"Paused";
    for (const Case& c : cases) {
        const platform::Rect box = letterbox(c.w, c.h);
        const platform::Rect line = status_layout(c.w, c.h, box, text).area;
        EXPECT_EQ(line.x, box.x) << c.w << "x" << c.h;
        EXPECT_EQ(line.y >= box.y + box.h, c.on_the_bar) << c.w << "x" << c.h;
        EXPECT_LE(line.y + line.h, c.h) << c.w << "x" << c.h;
        if (!c.on_the_bar) {
            EXPECT_EQ(line.y + line.h, box.y + box.h) << c.w << "x" << c.h;
        }
    }

    // A long line is drawn smaller, and where even that does not fit it
    // keeps its beginning and its end.
    const std::u32string path = U"Bild gespeichert: /home/anna/Bilder/Weltbilder/Kurs 10b/kehrwelt-20261226-101500.png";
    EXPECT_EQ(status_layout(1280, 960, letterbox(1280, 960), path).scale, 1);
    EXPECT_EQ(status_layout(1280, 960, letterbox(1280, 960), path).text, path);
    EXPECT_EQ(status_layout(1920, 1080, letterbox(1920, 1080), path).scale, 2);
    const StatusLayout narrow = status_layout(320, 240, letterbox(320, 240), path);
    EXPECT_EQ(narrow.text, U"Bild gespeichert:...0261226-101500.png");
    EXPECT_LE(narrow.area.x + narrow.area.w, 320);

    // The line's glyphs are the 8 x 16 font's, drawn at the line's scale.
    paint_screen(m, 1);
    draw(1280, 960, "P");
    const StatusLayout line = status_layout(1280, 960, letterbox(1280, 960), U"P");
    const std::uint8_t* rows = platform::glyph_rows(platform::font_8x16(), U'P');
    const int k = line.scale;
    ASSERT_EQ(k, 2);
    for (int row = 0; row < 16; ++row) {
        for (int col = 0; col < 8; ++col) {
            const bool ink = (rows[row] & (0x80 >> col)) != 0;
            const int x = line.area.x + 8 * k + col * k;
            const int y = line.area.y + 4 * k + row * k;
            EXPECT_EQ(canvas.pixels()[static_cast<std::size_t>(y) * 1280 + x], ink ? status_text : status_background)
                << row << "," << col;
        }
    }
}

// Which language is the locale's is the options' test; here the texts.
TEST(WindowMessages, SayWhatTheWindowDidInEitherLanguage) {
    EXPECT_EQ(message(Language::german, Message::snapshot_saved, "/tmp/a.png"), "Bild gespeichert: /tmp/a.png");
    EXPECT_EQ(message(Language::english, Message::snapshot_saved, "/tmp/a.png"), "Picture saved: /tmp/a.png");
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
    std::int64_t first_units = 0;  // when not 0, what the first request costs (a wait passed at once)
};

struct Played {
    std::vector<std::int64_t> shown_ns;  // when each frame was shown
    int clock_readings = 0;
    int host_calls = 0;
    int requests_that_slept = 0;
    std::int64_t most_lag_ns = std::numeric_limits<std::int64_t>::min();
};

// With `quiet_reads`, the requests are key reads of a host that lets them
// pass until the machine time the pacer names, as the machine does.
Played play(const Requests& r, bool quiet_reads = false) {
    FramePacer pacer(r.speed, 0, 0);
    std::int64_t units = 0;
    std::int64_t now = 0;
    std::int64_t quiet_until = 0;
    Played played;
    for (int i = 0; i < r.count; ++i) {
        now += r.work_ns;
        units += i == 0 && r.first_units != 0 ? r.first_units : r.units;
        if (quiet_reads && units < quiet_until) continue;
        ++played.host_calls;
        quiet_until = pacer.quiet_until(units);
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
        quiet_until = pacer.quiet_until(units);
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

// Key reads that pass the host by until the frame's end in machine time
// must show the same frames at the same times as reads that each ask it. A
// machine that falls behind the wall clock is seen to be late at the frame
// it reaches late, and from then on is shown by the clock as before.
TEST(WindowPacing, KeyReadsPassingTheHostUntilTheFramesEndShowTheSameFrames) {
    constexpr std::int64_t read = platform::units_per_input_read;
    constexpr std::int64_t ms = 1'000'000;
    const struct {
        const char* what;
        Requests requests;
        std::size_t late_frames;  // shown later than when every read asks
    } cases[] = {
        {"speed 1", {1.0, read, 400, 5 * ms, 30000}, 0},
        {"speed 2", {2.0, read, 400, 5 * ms, 30000}, 0},
        {"half the speed", {0.5, read, 400, 5 * ms, 30000}, 0},
        {"a crawl", {1e-4, read, 400, 5 * ms, 3000}, 0},
        {"a present longer than the frame's sleep", {1.0, read, 100, 15 * ms, 30000}, 0},
        {"a machine a little too slow", {1.0, read, 400 * 1000, 1 * ms, 3000}, 1},
        {"a machine far too slow", {1.0, read, 30 * ms, 1 * ms, 300}, 1},
    };
    for (const auto& c : cases) {
        const Played asking = play(c.requests);
        const Played quiet = play(c.requests, true);
        ASSERT_GE(asking.shown_ns.size(), c.late_frames + 2) << c.what;
        ASSERT_EQ(quiet.shown_ns.size(), asking.shown_ns.size()) << c.what;
        for (std::size_t i = 0; i < c.late_frames; ++i) {
            EXPECT_LE(quiet.shown_ns[i] - asking.shown_ns[i], 50 * c.requests.work_ns) << c.what << ": frame " << i;
        }
        const std::vector<std::int64_t> later_asking(asking.shown_ns.begin() + static_cast<long>(c.late_frames) + 1,
                                                     asking.shown_ns.end());
        const std::vector<std::int64_t> later_quiet(quiet.shown_ns.begin() + static_cast<long>(c.late_frames) + 1,
                                                    quiet.shown_ns.end());
        EXPECT_EQ(later_quiet, later_asking) << c.what;
    }
}

// At an unlimited speed no machine time ends a frame; key reads pass the
// host by for about as much machine time as the machine ran in
// clock_batch_ns lately, so the host is asked far less often and each frame
// comes at most that much wall time late. A wait that passed in no time
// makes the machine look endlessly fast: a thousand reads or so still ask.
TEST(WindowPacing, AtAnUnlimitedSpeedKeyReadsPassTheHostForAMomentOfWallTime) {
    constexpr double unlimited = std::numeric_limits<double>::infinity();
    constexpr std::int64_t read = platform::units_per_input_read;
    constexpr std::int64_t ms = 1'000'000;
    constexpr std::int64_t second = platform::time_units_per_second;
    const struct {
        const char* what;
        Requests requests;
        std::int64_t latest_ns;  // how much later or sooner a frame may come than when every read asks
        int fewer;               // at least this many times fewer calls of the host
    } cases[] = {
        {"quick reads", {unlimited, read, 400, 5 * ms, 100000}, clock_batch_ns + 400, 50},
        {"a long drawing before each read", {unlimited, read, 40'000, 5 * ms, 3000}, clock_batch_ns + 40'000, 1},
        {"a wait passed in no time first", {unlimited, read, 400, 5 * ms, 100000, 3600 * second},
         1100 * 400, 50},
    };
    for (const auto& c : cases) {
        const Played asking = play(c.requests);
        const Played quiet = play(c.requests, true);
        ASSERT_GE(asking.shown_ns.size(), 2u) << c.what;
        ASSERT_NEAR(static_cast<double>(quiet.shown_ns.size()), static_cast<double>(asking.shown_ns.size()), 1)
            << c.what;
        const std::size_t both = std::min(quiet.shown_ns.size(), asking.shown_ns.size());
        for (std::size_t i = 0; i < both; ++i) {
            EXPECT_LE(std::abs(quiet.shown_ns[i] - asking.shown_ns[i]), c.latest_ns) << c.what << ": frame " << i;
        }
        EXPECT_LE(quiet.host_calls * c.fewer, asking.host_calls) << c.what;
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

// The keyboard's pointer on a machine in a pick: the program has read the
// mouse twice and no key. Each case types its keys one after another and
// reads the mouse after each, as the program in a pick does.
TEST(WindowKeyPointer, ArrowsMoveThePointerSpaceHoldsTheButtonReturnClicks) {
    struct Key {
        int key;
        bool down = true;
        bool repeat = false;
        bool shift = false;
    };
    constexpr int right = platform::key_right, left = platform::key_left, up = platform::key_up,
                  down = platform::key_down, space = platform::key_space, ret = platform::key_return;
    struct Case {
        const char* what;
        int from_x, from_y;      // the program's cursor when the keys begin
        std::vector<Key> keys;
        int x, y;                // where the pointer is after the keys
        std::vector<int> buttons;  // the buttons the program reads after each key
    };
    const Case cases[] = {
        {"8 pixels a press", 100, 50, {{right}, {right}, {down}}, 116, 58, {0, 0, 0}},
        {"1 with Shift", 100, 50, {{left, true, false, true}, {up, true, false, true}}, 99, 49, {0, 0}},
        {"a held arrow repeats", 100, 50, {{right}, {right, true, true}}, 116, 50, {0, 0}},
        {"held to the screen", 4, 475, {{left}, {down}}, 0, 479, {0, 0}},
        {"Space down and up", 10, 20, {{space}, {right}, {space, false}}, 18, 20, {1, 1, 1}},
        {"Return is a click", 10, 20, {{ret}}, 10, 20, {1}},
        {"a held Return clicks once", 10, 20, {{ret}, {ret, true, true}}, 10, 20, {1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::Machine m;
        platform::set_video_mode(m, platform::mode_vga);
        platform::set_mouse(m, c.from_x, c.from_y, 0);
        platform::read_mouse_screen(m);
        platform::read_mouse_screen(m);
        KeyPointer pointer;
        ButtonLatch latch;
        for (std::size_t i = 0; i < c.keys.size(); ++i) {
            const Key& k = c.keys[i];
            EXPECT_TRUE(pointer.key(m, {k.key, k.down, k.repeat, k.shift}, latch)) << "key " << i;
            // The program reads the mouse: the window gives what it shows.
            platform::set_mouse(m, pointer.shown().x, pointer.shown().y, latch.buttons());
            EXPECT_EQ(platform::read_mouse_screen(m).buttons, c.buttons[i]) << "key " << i;
            latch.seen();
            pointer.seen();
        }
        EXPECT_TRUE(pointer.leads());
        EXPECT_EQ(pointer.shown().x, c.x);
        EXPECT_EQ(pointer.shown().y, c.y);
        platform::wait_ticks(m, 2);
        pointer.on_request(m, latch);
        EXPECT_EQ(latch.buttons(), 0) << "every button let go in the end";
    }
}

// Keys go down and up within a moment; the crosshair of "Maus ein" looks at
// the button a tick after it read the mouse, and takes only a button still
// down then. So the keys' click lasts two ticks, as a quick one of the mouse.
TEST(WindowKeyPointer, AClickOfTheKeysHoldsTheButtonTwoTicks) {
    for (const int key : {platform::key_return, platform::key_space}) {
        SCOPED_TRACE(key);
        platform::Machine m;
        platform::read_mouse_screen(m);
        platform::read_mouse_screen(m);
        KeyPointer pointer;
        ButtonLatch latch;
        EXPECT_TRUE(pointer.key(m, {key}, latch));
        if (key == platform::key_space) {
            EXPECT_TRUE(pointer.key(m, {key, false}, latch));
        }
        latch.seen();
        std::vector<int> buttons;
        for (int tick = 0; tick < 3; ++tick) {
            pointer.on_request(m, latch);
            buttons.push_back(latch.buttons());
            platform::wait_ticks(m, 1);
        }
        EXPECT_EQ(buttons, (std::vector<int>{1, 1, 0}));
    }
}

TEST(WindowKeyPointer, LeavesTheKeysToAProgramThatReadsThem) {
    platform::Machine m;
    platform::set_video_mode(m, platform::mode_vga);
    KeyPointer pointer;
    ButtonLatch latch;
    platform::read_mouse_screen(m);
    platform::take_key(m);
    platform::read_mouse_screen(m);
    for (const int key : {platform::key_right, platform::key_space, platform::key_return}) {
        EXPECT_FALSE(pointer.key(m, {key}, latch)) << "a prompt that reads both, key " << key;
    }
    platform::read_mouse_screen(m);
    EXPECT_FALSE(pointer.key(m, {'a'}, latch)) << "a letter in a pick";
    EXPECT_FALSE(pointer.key(m, {platform::key_escape}, latch));
    EXPECT_FALSE(pointer.key(m, {platform::key_right, false}, latch)) << "an arrow let go";
    EXPECT_FALSE(pointer.first_use()) << "nothing to tell yet";

    // Space pressed in the pick is let go after the program went on to its
    // keys: the button it holds comes up all the same.
    EXPECT_TRUE(pointer.key(m, {platform::key_space}, latch));
    EXPECT_TRUE(pointer.holds_space()) << "its blank is not typed";
    EXPECT_TRUE(pointer.first_use());
    EXPECT_FALSE(pointer.first_use()) << "told once";
    latch.seen();
    platform::take_key(m);
    platform::wait_ticks(m, 2);
    EXPECT_TRUE(pointer.key(m, {platform::key_space, false}, latch));
    EXPECT_EQ(latch.buttons(), 0);
    EXPECT_FALSE(pointer.key(m, {platform::key_space}, latch)) << "the next Space is the program's";

    pointer.mouse_moved();
    EXPECT_FALSE(pointer.leads()) << "the real mouse leads once it moves";
}

// A window as the desktop and the page are to the machine: a key goes to
// the keyboard's pointer first and else to the live input, and the pointer's
// place and buttons reach the program at its mouse reads, each taken into
// the scene. One key is typed at each request.
class KeyboardWindow : public platform::Host {
public:
    explicit KeyboardWindow(std::vector<PointerKey> keys) : typed_(keys.begin(), keys.end()) {}

    void on_request(platform::Machine& m, unsigned kinds) override {
        recorder.on_request(m, kinds);
        if ((last_kinds_ & platform::request_mouse) != 0) {
            latch_.seen();
            pointer_.seen();
            show_pointer(m);
        }
        last_kinds_ = kinds;
        if (pointer_.on_request(m, latch_)) show_pointer(m);
        if (!typed_.empty()) {
            const PointerKey k = typed_.front();
            typed_.erase(typed_.begin());
            if (pointer_.key(m, k, latch_)) {
                show_pointer(m);
            } else if (k.down) {
                live_.key(k.key);
            }
        }
        live_.on_request(m, kinds, recorder);
    }
    bool write_printer(std::uint8_t) override { return true; }

    frontends::SceneRecorder recorder{"# scene"};

private:
    void show_pointer(const platform::Machine& m) {
        if (pointer_.leads()) live_.mouse(m, pointer_.shown().x, pointer_.shown().y, latch_.buttons());
    }

    std::vector<PointerKey> typed_;
    KeyPointer pointer_;
    ButtonLatch latch_;
    frontends::LiveInput live_;
    unsigned last_kinds_ = 0;
};

// Arrows typed while the program waits for a click used to wait in the key
// buffer and answer the prompt after it.
TEST(WindowKeyPointer, ArrowsDuringAPickNeverAnswerTheNextPrompt) {
    const PointerKey none{platform::key_none};
    KeyboardWindow window({none, none, {platform::key_right}, {platform::key_right}, {platform::key_down},
                           {platform::key_space}, {platform::key_left}, {platform::key_space, false}, {'j'}});
    platform::Machine m(platform::Adapter::vga, &window);
    platform::set_video_mode(m, platform::mode_vga);
    platform::set_mouse(m, 100, 50, 0);
    // The pick: the mouse and nothing else until its button is down.
    platform::MouseReading at;
    for (int reads = 0; at.buttons == 0 && reads < 100; ++reads) {
        at = platform::read_mouse_screen(m);
        platform::wait_ticks(m, 1);
    }
    EXPECT_EQ(at.x, 116);
    EXPECT_EQ(at.y, 58);
    // The prompt after it takes the first key that comes.
    int key = platform::key_none;
    for (int reads = 0; key == platform::key_none && reads < 100; ++reads) key = platform::take_key(m);
    EXPECT_EQ(key, 'j');
    // The scene holds the mouse as the program took it.
    std::istringstream scene(window.recorder.text(m));
    std::string lines;
    for (std::string line; std::getline(scene, line);) {
        if (line.rfind("wait", 0) != 0 && line.rfind("#", 0) != 0) lines += line + "\n";
    }
    EXPECT_EQ(lines, "move 108 50\nmove 116 58\npress 116 58\nkey j\n");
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
