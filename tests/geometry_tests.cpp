// The earth circle per screen type, the inversion in it, the rock test and
// the projection onto the surface, from worked examples.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "hollow/geometry.h"
#include "hollow/world.h"
#include "shell/display.h"
#include "support/kehrwelt_screens.h"
#include "shell/state.h"

namespace {


using Screen = test_support::KehrweltScreen;
constexpr const Screen& vga = test_support::kehrwelt_vga;
constexpr const Screen& ega = test_support::kehrwelt_ega;
constexpr const Screen& cga_640 = test_support::kehrwelt_cga_640;
constexpr const Screen& cga_320 = test_support::kehrwelt_cga_320;
constexpr const Screen& hercules = test_support::kehrwelt_hercules;

// Mode 13h takes the factor of the CGA 320 x 200 screen, whose pixels it shares.
constexpr Screen fallback_screen() {
    // A copy, so the shared 320 x 200 constant stays as it is; width, height and aspect factor
    // carry over unchanged, and the tests below therefore expect the same geometry as for cga_320.
    Screen s = test_support::kehrwelt_cga_320;
    s.name = "no graphics adapter";
    s.adapter_type = platform::Adapter::none;
    s.screen_type = shell::ScreenType::fallback;
    return s;
}
constexpr Screen fallback = fallback_screen();

// A fresh world on a screen, for each test.
class OnAScreen : public ::testing::Test {
protected:
    shell::State state;  // the shell's state, fresh for each test
    hollow::World world;
    // An alias into world, so the tests read exactly what init_world_geometry has written there.
    hollow::Geometry& geometry = world.geometry;

    // Tests call this in loops, so it must leave nothing of the previous screen behind: display
    // and geometry are both emptied first. The display has to be filled in before
    // init_world_geometry, which derives the circle from it.
    void use_screen(const Screen& s) {
        state.display = {};
        state.display.screen_width = s.width;
        state.display.screen_height = s.height;
        state.display.adapter = s.adapter_type;
        state.display.screen_type = s.screen_type;
        state.display.aspect_factor = s.aspect_factor;
        geometry = {};
        hollow::init_world_geometry(state, world);
    }
};
using WorldGeometry = OnAScreen;
using Inversion = OnAScreen;
using RockTest = OnAScreen;
using SurfaceProjection = OnAScreen;

TEST_F(WorldGeometry, CircleOutlineAndDividerPerScreenType) {
    struct Case {
        Screen screen;
        double cx, cy, r;
        // The drawn outline is kept apart from the radius used for calculation. Its vertical
        // half-axis equals R in each row, while the horizontal one follows the pixel shape: 132
        // against R 60 on cga_640, 49 against 60 on cga_320.
        double outline_rx, outline_ry;
        double divider;
    };
    const Case cases[] = {
        //  screen     C           R    outline     divider (page window)
        {vga, 152, 208, 144, 144, 144, 316},
        {ega, 152, 152, 105, 120, 105, 316},
        {cga_640, 152, 87, 60, 132, 60, 316},
        {cga_320, 76, 87, 60, 49, 60, 156},  // in the gap between the windows
        {hercules, 171, 151, 104, 125, 104, 355},
        {fallback, 76, 87, 60, 49, 60, 156},  // a round earth, not a line
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.name);
        use_screen(c.screen);
        // Compared exactly, without a tolerance: the geometry has to come out in whole pixels.
        EXPECT_EQ(geometry.earth_centre_x, c.cx);
        EXPECT_EQ(geometry.earth_centre_y, c.cy);
        EXPECT_EQ(geometry.earth_radius, c.r);
        EXPECT_EQ(geometry.earth_outline_rx, c.outline_rx);
        EXPECT_EQ(geometry.earth_outline_ry, c.outline_ry);
        EXPECT_EQ(geometry.system_divider_x, c.divider);
    }
}

TEST_F(WorldGeometry, NarrowScreenDividerLiesBetweenTheTwoWindows) {
    for (const Screen& s : {cga_320, fallback}) {
        SCOPED_TRACE(s.name);
        use_screen(s);
        // The divider is held in coordinates of the page window, 4 pixels left of the screen's, so
        // 156 from the table above becomes screen column 160.
        const double screen_x = geometry.system_divider_x + 4;
        EXPECT_GE(screen_x, shell::scale_x(state, 5) + shell::scale_x(state, 154)) << "right of the Hohlwelt window";
        EXPECT_LT(screen_x, shell::scale_x(state, 161)) << "left of the Normalwelt window";
    }
}

// The image lies on the ray from C through the point, at distance R^2 / d. With C (152, 208) and R
// 144, the point (224, 208) is 72 from C, its image 20736 / 72 = 288 away, at x 440.
TEST_F(Inversion, WorkedExamplesOnVga) {
    use_screen(vga);
    struct Case {
        double x, y, xi, yi;
    };
    constexpr Case cases[] = {
        {224, 208, 440, 208},
        {440, 208, 224, 208},
        {152, 64, 152, 64},    // on the circle: itself
        {152, 496, 152, 280},
        {153, 208, 152 + 144.0 * 144.0, 208},  // one pixel from C: R^2 away
    };
    for (const auto& c : cases) {
        const auto [xi, yi] = hollow::invert_point(world.geometry, {c.x, c.y});
        EXPECT_NEAR(xi, c.xi, 1e-9) << c.x << ", " << c.y;
        EXPECT_NEAR(yi, c.yi, 1e-9) << c.x << ", " << c.y;
    }
}

TEST_F(Inversion, TwiceGivesThePointBackOnItsRayOnEveryScreen) {
    for (const Screen& s : {vga, ega, cga_640, cga_320, hercules}) {
        SCOPED_TRACE(s.name);
        use_screen(s);
        // None of these is the centre of a listed screen, where the inversion would have no
        // result. The last one comes close on cga_640: about 0.7 from C (152, 87), so its image
        // lies some 5090 pixels out and the way back is tested over a long distance.
        constexpr double points[][2] = {{0, 0}, {10.5, 170.25}, {300, 12}, {-40, 500}, {152.5, 87.5}};
        for (const auto& p : points) {
            const auto [x1, y1] = hollow::invert_point(world.geometry, {p[0], p[1]});
            const auto [x2, y2] = hollow::invert_point(world.geometry, {x1, y1});
            EXPECT_NEAR(x2, p[0], 1e-9);
            EXPECT_NEAR(y2, p[1], 1e-9);
            const double cx = geometry.earth_centre_x;
            const double cy = geometry.earth_centre_y;
            // The cross product of the two vectors from C is zero when they are parallel. Its
            // terms are products of coordinates, so rounding errors grow and the tolerance is
            // wider than for the points. Opposite directions also give zero, which is why the dot
            // product is checked next.
            const double cross = (p[0] - cx) * (y1 - cy) - (p[1] - cy) * (x1 - cx);
            EXPECT_NEAR(cross, 0, 1e-6) << "the image lies on the same ray";
            EXPECT_GT((p[0] - cx) * (x1 - cx) + (p[1] - cy) * (y1 - cy), 0) << "on the same side of C";
        }
    }
}

TEST_F(Inversion, TheCentreHasNoImageAndNoProjection) {
    use_screen(vga);
    const hollow::Point image = hollow::invert_point(world.geometry, {152, 208});
    EXPECT_TRUE(std::isnan(image.x));
    EXPECT_TRUE(std::isnan(image.y));
    // Comparisons with NaN are false, so neither system may call this point rock. A rock test
    // rewritten as a negation, such as !(d >= R), would turn true here.
    EXPECT_FALSE(hollow::in_earth(world.geometry, image, hollow::system_hollow));
    EXPECT_FALSE(hollow::in_earth(world.geometry, image, hollow::system_normal));
    const hollow::Radial radial = hollow::project_to_surface(world.geometry, {152, 208});
    // A bare atan2(0, 0) returns 0, which would pass for a real direction, so the centre must
    // yield NaN explicitly.
    EXPECT_TRUE(std::isnan(radial.angle));
    EXPECT_TRUE(std::isnan(radial.surface.x));
    EXPECT_TRUE(std::isnan(radial.surface.y));
}

TEST_F(RockTest, InsideForTheNormalWorldOutsideForTheHollowWorld) {
    struct Case {
        const Screen* screen;
        double x, y;
        shell::Pictures system;
        bool rock;
    };
    const Case cases[] = {
        {&vga, 152, 100, hollow::system_normal, true},    // 108 from C, R 144
        {&vga, 152, 100, hollow::system_hollow, false},
        {&vga, 152, 64, hollow::system_hollow, false},    // on the circle: never rock
        {&vga, 152, 64, hollow::system_normal, false},
        {&vga, 400, 208, hollow::system_hollow, true},    // 248 from C
        {&vga, 400, 208, hollow::system_normal, false},
        {&vga, 152, 100, shell::Pictures::none, false},   // no system, or both at once
        {&vga, 400, 208, shell::Pictures::both, false},
        {&cga_320, 146, 87, hollow::system_hollow, true}, // beyond R although inside the drawn outline's 49
        {&cga_320, 146, 87, hollow::system_normal, false},
    };
    for (const auto& c : cases) {
        // Set anew for each case, since the table mixes screens with different centres and radii.
        use_screen(*c.screen);
        EXPECT_EQ(hollow::in_earth(world.geometry, {c.x, c.y}, c.system), c.rock)
            << c.screen->name << " (" << c.x << ", " << c.y << ") system " << hollow::system_number(c.system);
    }
}

// Angles grow clockwise on the screen, as y points down, and run from -pi/2 straight above C to
// just under 3 pi/2. The upper left quarter is therefore 5 pi/4, where atan2 would give -3 pi/4.
// The surface point is C + R (cos, sin) of the angle.
TEST_F(SurfaceProjection, AngleAndSurfacePointOnVga) {
    use_screen(vga);
    constexpr double pi = std::numbers::pi;
    struct Case {
        double x, y, angle, sx, sy;
    };
    constexpr Case cases[] = {
        {300, 208, 0, 296, 208},
        {152, 400, pi / 2, 152, 352},   // straight below C
        {0, 208, pi, 8, 208},
        {152, 10, -pi / 2, 152, 64},    // straight above C
        {296, 352, pi / 4, 152 + 144 / std::numbers::sqrt2, 208 + 144 / std::numbers::sqrt2},
        {8, 64, 5 * pi / 4, 152 - 144 / std::numbers::sqrt2, 208 - 144 / std::numbers::sqrt2},
    };
    for (const auto& c : cases) {
        const hollow::Radial radial = hollow::project_to_surface(world.geometry, {c.x, c.y});
        EXPECT_NEAR(radial.angle, c.angle, 1e-12) << c.x << ", " << c.y;
        EXPECT_NEAR(radial.surface.x, c.sx, 1e-9) << c.x << ", " << c.y;
        EXPECT_NEAR(radial.surface.y, c.sy, 1e-9) << c.x << ", " << c.y;
    }
}

TEST_F(SurfaceProjection, APointAndItsImageShareAngleAndSurfacePoint) {
    use_screen(ega);
    // Points inside and outside the circle (C (152, 152), R 105). (151, 10) lies one pixel left of
    // the vertical above C, right beside the place where the angle jumps by a full turn.
    constexpr double points[][2] = {{300, 208}, {20, 30}, {152, 300}, {151, 10}, {200, 152}};
    for (const auto& p : points) {
        const hollow::Point image = hollow::invert_point(world.geometry, {p[0], p[1]});
        const hollow::Radial own = hollow::project_to_surface(world.geometry, {p[0], p[1]});
        const hollow::Radial images = hollow::project_to_surface(world.geometry, image);
        // Compared directly, with no reduction by 2 pi: a point and its image must fall on the
        // same side of that jump.
        EXPECT_NEAR(own.angle, images.angle, 1e-9) << p[0] << ", " << p[1];
        EXPECT_NEAR(own.surface.x, images.surface.x, 1e-9);
        EXPECT_NEAR(own.surface.y, images.surface.y, 1e-9);
    }
}

}  // namespace
