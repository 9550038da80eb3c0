// The tracers' parameter sequences, read back from the pixels they plot: a
// ray's 174 points and its tail, the tenfold and tripled steps after a key,
// a key held through a whole trace; where paths end and what marks them; the
// radial direction and the aiming of a line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <utility>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "hollow/geometry.h"
#include "hollow/tracers.h"
#include "hollow/worlds.h"
#include "platform/host.h"
#include "platform/draw.h"
#include "platform/video.h"
#include "platform/windows.h"
#include "shell/display.h"
#include "shell/startup.h"
#include "support/kehrwelt_machine.h"

namespace {

using namespace platform;

class Tracing : public test_support::KehrweltMachine {
protected:
    hollow::PathEnd end{};  // what the last traced path returned
    // A strip across the whole VGA screen as the Normalwelt window, black,
    // with an earth that a path along its row 10 meets at x = 150 (centre
    // (200, 10), radius 50) or, with no_earth, never. Only the Normalwelt is
    // on view, and a parameter step of 1 is `scale` pixels along the row.
    void use_strip(double scale, bool no_earth = false) {
        start();
        geometry.view_mode = hollow::view_normal_only;
        geometry.earth_centre_x = no_earth ? 320 : 200;
        geometry.earth_centre_y = no_earth ? 1000 : 10;
        geometry.earth_radius = no_earth ? 1 : 50;
        open_window(m, hollow::normal_window, {0, 100, 640, 40});
        set_colours(m, 0, 0);
        clear_window(m, hollow::normal_window);
        tracers.x_direction = scale;
        tracers.line_slope = 0;
    }

    // The columns of row 10 of the strip that a path has lit.
    std::vector<int> lit_columns() const {
        std::vector<int> lit;
        for (int x = 0; x < 640; ++x) {
            if (screen_pixel(m, x, 110) == 15) lit.push_back(x);
        }
        return lit;
    }

    int trace_ray_along_the_strip() {
        tracers.ray_base_angle = 0;
        return run(test_support::no_input, [&] { end = hollow::trace_ray(m, state, world, {0, 10}, 0); });
    }
};

bool contains(const std::vector<int>& v, int x) { return std::find(v.begin(), v.end(), x) != v.end(); }

// Points 0 to 115 one unit apart, then the gaps grow; the ray's tail ends
// with the first point beyond 3000. At 0.2 pixels a unit the tail points
// are columns of their own with dark gaps between them.
TEST_F(Tracing, RayWithoutKeysGets174PointsEndingWithTheFirstBeyond3000) {
    use_strip(-0.2, true);
    ASSERT_EQ(trace_ray_along_the_strip(), returned);
    EXPECT_EQ(host.key_reads, 174) << "one keyboard read a point";
    EXPECT_EQ(end, hollow::PathEnd::end_plotted) << "beyond 0.6 of the length";
    const std::vector<int> lit = lit_columns();
    for (int x = 0; x <= 23; ++x) EXPECT_TRUE(contains(lit, x)) << "dense start, column " << x;
    const int tail[] = {1117, 1262, 1430, 1624, 1848, 2107, 2406, 2752, 3151};
    for (std::size_t k = 0; k < std::size(tail); ++k) {
        const int column = static_cast<int>(0.2 * tail[k]);
        EXPECT_TRUE(contains(lit, column)) << "tail point " << tail[k];
        if (k == 0) continue;
        const int previous = static_cast<int>(0.2 * tail[k - 1]);
        for (int x = previous + 1; x < column; ++x) {
            EXPECT_FALSE(contains(lit, x)) << "between " << tail[k - 1] << " and " << tail[k];
        }
    }
    EXPECT_EQ(lit.back(), 630) << "nothing after 3151";
}

// A key at the first point makes the step ten: the next point lies ten
// units on (column 2), none between.
TEST_F(Tracing, AKeyMakesARayTenTimesFaster) {
    use_strip(-0.2, true);
    host.keys_at_reads = {1};
    ASSERT_EQ(trace_ray_along_the_strip(), returned);
    const std::vector<int> lit = lit_columns();
    ASSERT_GE(lit.size(), 2u);
    EXPECT_EQ(lit[0], 0);
    EXPECT_EQ(lit[1], 2);
}

// Held through the whole ray, the key counts once a pass, and no more once
// the step has grown past 250 units: points 0, 10, 110, 1110, 2110, 3110.
TEST_F(Tracing, AKeyHeldThroughARayCountsOnceAPass) {
    use_strip(-0.2, true);
    host.key_held = true;
    ASSERT_EQ(trace_ray_along_the_strip(), returned);
    EXPECT_EQ(host.key_reads, 6);
    EXPECT_EQ(lit_columns(), (std::vector<int>{0, 2, 22, 222, 422, 622}));
    EXPECT_EQ(end, hollow::PathEnd::end_plotted) << "beyond 0.6 of the length";
}

// Step 0.1 at 15 pixels a unit: points 1.5 pixels apart. The key at the
// sixth read (t = 7.5) triples the step; that point is not plotted, and the
// next pass starts at t = 7, 4.5 pixels a point. The path meets the earth
// past x = 150 and ends with a ring of radius 3 in the window's background.
TEST_F(Tracing, KeyInALineTriplesTheStepFromTheIntegerPartOfTheParameter) {
    use_strip(15);
    host.keys_at_reads = {6};
    tracers.trace_step = 0.1;
    ASSERT_EQ(run(test_support::no_input, [&] { end = hollow::trace_line(m, state, world, {0, 10}); }), returned);
    EXPECT_DOUBLE_EQ(tracers.trace_step, 0.3);
    EXPECT_EQ(end, hollow::PathEnd::end_plotted);
    std::vector<int> first;
    for (int x : lit_columns()) {
        if (x <= 40) first.push_back(x);
    }
    EXPECT_EQ(first, (std::vector<int>{0, 1, 3, 4, 6, 7, 11, 16, 20, 25, 29, 34, 38}));
    // The first point in the earth is t = 7 + 32 * 4.5 = 151.
    const int background = state.display.window_background;
    EXPECT_EQ(screen_pixel(m, 148, 110), background);
    EXPECT_EQ(screen_pixel(m, 151, 107), background);
    EXPECT_EQ(screen_pixel(m, 146, 110), 15) << "the last point on the path";
}

// Held down, the key triples the step at every read until it stands at 3000;
// then the pass runs on: t = 0 and t = 3600, past the length of 6000.
TEST_F(Tracing, AKeyHeldThroughALineEndsItWithinADozenReads) {
    use_strip(1.2, true);
    host.key_held = true;
    tracers.trace_step = 0.1;
    ASSERT_EQ(run(test_support::no_input, [&] { end = hollow::trace_line(m, state, world, {0, 10}); }), returned);
    EXPECT_EQ(host.key_reads, 12);
    EXPECT_DOUBLE_EQ(tracers.trace_step, 3000);
    EXPECT_EQ(lit_columns(), std::vector<int>{0});
    EXPECT_EQ(end, hollow::PathEnd::ran_out) << "it ran out of length, not into the earth";
}

// A step that leads nowhere (none, or away from the length) would run for
// ever: the path is its start point alone.
TEST_F(Tracing, ALineWithoutAStepTowardsItsLengthIsItsStartPoint) {
    for (const double step : {0.0, -0.1, std::nan("")}) {
        SCOPED_TRACE(step);
        use_strip(1.2, true);
        tracers.trace_step = step;
        ASSERT_EQ(run(test_support::no_input, [&] { end = hollow::trace_line(m, state, world, {5, 10}); }), returned);
        EXPECT_EQ(lit_columns(), std::vector<int>{5});
    }
}

// On the real VGA pictures (C = (152, 208), R = 144), in view 3.
class TracingInBothPictures : public test_support::KehrweltMachine {
protected:
    hollow::PathEnd end{};  // what the last traced path returned
    void SetUp() override {
        start();
        show_view(3);
        shell::set_logical_colour(m, state, 7);
        tracers.trace_step = 0.1;
        tracers.x_direction = 1.2;
        tracers.line_slope = 0;
    }
    int normal_pixel(int x, int y) const { return screen_pixel(m, 322 + x, 35 + y); }
    int hollow_pixel(int x, int y) const { return screen_pixel(m, 10 + x, 35 + y); }
};

// The first point of a line that starts in the rock ends it: a ring around
// it and one around its image, (152, 57.7), in the Hohlwelt's rock.
TEST_F(TracingInBothPictures, ALineStartingInTheEarthEndsAtItsFirstPoint) {
    ASSERT_EQ(run(test_support::no_input, [&] { end = hollow::trace_line(m, state, world, {152, 70}); }), returned);
    EXPECT_EQ(host.key_reads, 1);
    EXPECT_EQ(end, hollow::PathEnd::end_plotted);
    EXPECT_EQ(normal_pixel(155, 70), 9);
    EXPECT_EQ(normal_pixel(152, 73), 9);
    EXPECT_EQ(hollow_pixel(155, 57), 9);
    EXPECT_EQ(hollow_pixel(152, 54), 9);
}

// Straight down from (152, 20): the path meets the surface at y 64.04, the
// 368th point; its image runs up from (152, 97) to the surface beside it.
TEST_F(TracingInBothPictures, AVerticalLineIsTracedAlongY) {
    hollow::aim_line(state, world, {152, 20}, {152, 100});
    ASSERT_EQ(run(test_support::no_input, [&] { end = hollow::trace_line(m, state, world, {152, 20}); }), returned);
    EXPECT_EQ(host.key_reads, 368);
    EXPECT_FALSE(tracers.line_vertical) << "used up by the line";
    for (int y : {20, 40, 63}) EXPECT_EQ(normal_pixel(152, y), 15) << y;
    EXPECT_EQ(normal_pixel(149, 64), 9) << "the end ring";
    EXPECT_EQ(normal_pixel(160, 20), 9) << "nothing to the right";
    for (int y : {70, 90}) EXPECT_EQ(hollow_pixel(152, y), 15) << y;
    EXPECT_EQ(hollow_pixel(149, 63), 9) << "the ring around the image";
}

// In the Hohlwelt alone the path ends when its image leaves the space; the
// Normalwelt window is left as it was.
TEST_F(TracingInBothPictures, InTheHohlweltAloneOnlyTheImageIsPlotted) {
    show_view(1);
    const std::vector<std::uint8_t> before = platform::screen_pixels(m);
    hollow::aim_line(state, world, {152, 20}, {152, 100});
    ASSERT_EQ(run(test_support::no_input, [&] { end = hollow::trace_line(m, state, world, {152, 20}); }), returned);
    EXPECT_EQ(host.key_reads, 368);
    EXPECT_EQ(end, hollow::PathEnd::end_plotted);
    EXPECT_EQ(hollow_pixel(152, 80), 15);
    bool normal_untouched = true;
    for (int y = 35; y < 469; ++y) {
        for (int x = 322; x < 630; ++x) {
            normal_untouched = normal_untouched && platform::screen_pixels(m)[y * 640 + x] == before[y * 640 + x];
        }
    }
    EXPECT_TRUE(normal_untouched);
}

// A tunnel from the centre: its first point has no image, which is drawn
// nowhere. At slope 0.01 the track leaves the earth at t = 144, the 1201st
// point, (296, 206.56).
TEST_F(TracingInBothPictures, ATunnelFromTheCentreRunsToTheSurface) {
    tracers.line_slope = 0.01;
    ASSERT_EQ(run(test_support::no_input, [&] { end = hollow::trace_tunnel(m, state, world, {152, 208}); }), returned);
    EXPECT_EQ(host.key_reads, 1201);
    EXPECT_EQ(end, hollow::PathEnd::end_plotted);
    EXPECT_EQ(normal_pixel(200, 207), 15);
    EXPECT_EQ(normal_pixel(296, 203), 9) << "the ring at the exit";
    EXPECT_EQ(normal_pixel(299, 206), 9) << "the ring at the exit";
}

// What plotting a line's points leaves behind.
struct Plotted {
    std::size_t points = 0;
    std::vector<std::uint8_t> pixels;
    platform::DrawState drawing;
    int window = 0;
    int trace_colour = 0;
    bool path_ended = false;
};

// The quick way of a traced line's points against each point through the
// plotters in full, in every view, on both sides of the surface and in each
// style a demonstration marks its paths in: the same pixels, drawing
// settings, window and tracer state after any number of points up to the
// path's end.
TEST_F(TracingInBothPictures, AQuickLineLeavesWhatEachPointInFullLeaves) {
    struct Style {
        const char* what;
        hollow::Marker marker;
        hollow::PathStyle style;
    };
    const Style styles[] = {
        {"plain", hollow::Marker::point, {}},
        {"ringed points", hollow::Marker::ring, {}},
        {"the satellite's rod", hollow::Marker::point, {.satellite_rod = true}},
        {"a ring at the image's end", hollow::Marker::point, {.ring_at_image_end = true}},
        {"end marks on colour 4", hollow::Marker::point, {.end_mark_background = 4}},
    };
    struct Side {
        hollow::PathSide side;
        const char* what;
        double x0, y0, dx, dy;  // the points x0 + k dx, y0 + k dy
    };
    // Down from above the earth through its surface at y 64; from the centre
    // out through the surface at x 296.
    constexpr Side sides[] = {
        {hollow::PathSide::outside, "outside", 152, 20, 0.3, 0.6},
        {hollow::PathSide::inside, "inside", 152, 208, 1.5, 0.2},
    };
    // The first `count` points, or all of them up to the end.
    const auto plot = [&](int view, const Side& side, const Style& style, int count, hollow::LinePlotting plotting) {
        start();
        show_view(view);
        tracers.marker_mode = style.marker;
        tracers.style = style.style;
        hollow::begin_path(world);
        // Settings of its own, which either way must give way to the same.
        set_colours(m, 3, 4);
        set_line_style(m, 2);
        select_window(m, 0);
        std::vector<shell::Point> points;
        for (int k = 0; k < count; ++k) points.push_back({side.x0 + k * side.dx, side.y0 + k * side.dy});
        Plotted p;
        EXPECT_EQ(run(test_support::no_input,
                      [&] { p.points = hollow::plot_line_points(m, state, world, side.side, points, plotting); }),
                  returned);
        p.pixels = platform::screen_pixels(m);
        p.drawing = platform::save_drawing_state(m);
        p.window = platform::current_window(m);
        p.trace_colour = tracers.trace_colour;
        p.path_ended = tracers.path_ended;
        return p;
    };
    // SYSTEM's entries: the Hohlwelt, the Normalwelt, both.
    for (const int view : {1, 2, 3}) {
        for (const Side& side : sides) {
            for (const Style& style : styles) {
                // After the first point, a run of them, halfway and at the end.
                for (const int count : {1, 2, 5, 40, 200}) {
                    SCOPED_TRACE(testing::Message() << "view " << view << ", " << side.what << ", " << style.what << ", "
                                                    << count << " points");
                    const Plotted quick = plot(view, side, style, count, hollow::LinePlotting::quick);
                    const Plotted in_full = plot(view, side, style, count, hollow::LinePlotting::in_full);
                    EXPECT_EQ(in_full.path_ended, count == 200) << "only the last points reach the surface";
                    EXPECT_EQ(quick.points, in_full.points);
                    EXPECT_TRUE(quick.pixels == in_full.pixels) << "the pictures differ";
                    EXPECT_EQ(quick.window, in_full.window);
                    EXPECT_EQ(quick.trace_colour, in_full.trace_colour);
                    EXPECT_EQ(quick.path_ended, in_full.path_ended);
                    const platform::DrawState& a = quick.drawing;
                    const platform::DrawState& b = in_full.drawing;
                    EXPECT_EQ(std::vector<int>({a.fg, a.bg, a.line_style, a.line_width, a.line_start_end,
                                                a.line_finish_end, a.fill_pattern, a.outline, a.outline_colour}),
                              std::vector<int>({b.fg, b.bg, b.line_style, b.line_width, b.line_start_end,
                                                b.line_finish_end, b.fill_pattern, b.outline, b.outline_colour}))
                        << "fg, bg, line style and width, line ends, fill pattern, outline and its colour";
                }
            }
        }
    }
}

// Centre C = (152, 208).
TEST_F(TracingInBothPictures, RadialDirectionPointsAwayFromTheCentre) {
    struct Case {
        double x, y, angle;
    };
    constexpr double pi = std::numbers::pi;
    constexpr Case cases[] = {
        {300, 208, 0}, {152, 400, pi / 2}, {0, 208, pi}, {152, 10, -pi / 2},
        {252, 108, -pi / 4}, {52, 308, 3 * pi / 4},
        {152, 208, 0},  // the centre has none; 0 keeps a ray from it defined
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(hollow::radial_direction(world.geometry, {c.x, c.y}), c.angle, 1e-12) << c.x << ", " << c.y;
    }
}

TEST(AimLine, SlopeAndWayFromTheDirectionPoint) {
    shell::State state;
    struct Case {
        const char* what;
        double x1, y1;
        double slope;  // slope before: 0.5
        double x_direction;
        bool vertical;
    };
    const Case cases[] = {
        {"up and right", 20, 0, 1, 1.2, false},
        {"down and left", 0, 20, 1, -1.2, false},
        {"level to the right", 30, 10, 0, 1.2, false},
        {"straight down", 10, 30, 0.5, 1.2, true},
        {"straight up", 10, 0, 0.5, -1.2, true},
        {"no direction at all", 10, 10, 0.5, 1.2, false},
    };
    for (const Case& c : cases) {
        state.display.aspect_factor = 1.2;
        hollow::World world;
        hollow::Tracers& tracers = world.tracers;
        tracers.line_slope = 0.5;
        hollow::aim_line(state, world, {10, 10}, {c.x1, c.y1});
        EXPECT_DOUBLE_EQ(tracers.line_slope, c.slope) << c.what;
        EXPECT_DOUBLE_EQ(tracers.x_direction, c.x_direction) << c.what;
        EXPECT_EQ(tracers.line_vertical, c.vertical) << c.what;
    }
}

}  // namespace
