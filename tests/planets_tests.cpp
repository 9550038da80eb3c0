// The planet model of sonnbahn: orbits and symbol sizes per screen, the
// start state, how far the planets turn per step and over the years, and the
// time-step entry with the values it refuses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "programs/sonnbahn/sonnbahn.h"
#include "shell/display.h"
#include "shell/startup.h"
#include "solar/planets.h"
#include "solar/views.h"
#include "support/script_host.h"
#include "shell/state.h"

namespace {

struct Screen {
    const char* name;
    int screen_type;
    int width;
    int height;
    double aspect_factor;
};

constexpr Screen vga{"VGA", 4, 640, 480, 0.82};
constexpr Screen ega{"EGA", 3, 640, 350, 0.82};
constexpr Screen cga_320{"CGA 320", 2, 320, 200, 0.82};
constexpr Screen hercules{"Hercules", 1, 720, 348, 0.93};

// A fresh model for each test.
class PlanetModel : public ::testing::Test {
protected:
    shell::State state;  // the shell's state, fresh for each test
    solar::SolarSystem solar;
    solar::Planets& planets = solar.planets;

    void use_screen(const Screen& s) {
        state.display = shell::Display{};
        state.display.screen_type = static_cast<shell::ScreenType>(s.screen_type);
        state.display.screen_width = s.width;
        state.display.screen_height = s.height;
        state.display.aspect_factor = s.aspect_factor;
        solar::init_planets(state, solar);
    }

    // The planet's angle on its orbit, from where it stands.
    double angle_of(int body) const {
        const solar::Point p = planets.cur_pos[body];
        return std::atan2(p.y / planets.semi_y[body], p.x / planets.semi_x[body]);
    }

    void run_steps(int n) {
        platform::Machine m;
        for (int k = 0; k < n; ++k) solar::step_planets(m, state, solar);
    }
};

TEST_F(PlanetModel, OrbitsAndSymbolsFollowTheScreen) {
    struct Case {
        Screen screen;
        double semi_x[5];
        double semi_y[5];
        double sym_dx;
        double sym_dy;
        double centre_x;
        double centre_y;
    };
    // Earth, Mercury, Venus, Mars, Jupiter
    const Case cases[] = {
        {vga, {120, 46, 84, 160, 220}, {118.08, 45.1, 82.0, 157.44, 216.48}, 12, 11.48, 160, 208},
        {ega, {120, 46, 84, 160, 220}, {86.1, 32.8, 59.86, 114.8, 157.44}, 14, 9.84, 160, 152},
        {cga_320, {60, 23, 42, 80, 110}, {49.2, 18.86, 34.44, 65.6, 90.2}, 7, 5.74, 80, 87},
        {hercules, {135, 51, 94, 180, 247}, {96.72, 37.2, 67.89, 129.27, 177.63}, 15, 11.16, 180, 151},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.name);
        use_screen(c.screen);
        for (int body = 1; body <= 5; ++body) {
            EXPECT_DOUBLE_EQ(planets.semi_x[body], c.semi_x[body - 1]) << "body " << body;
            EXPECT_NEAR(planets.semi_y[body], c.semi_y[body - 1], 1e-9) << "body " << body;
        }
        EXPECT_DOUBLE_EQ(planets.sym_dx, c.sym_dx);
        EXPECT_NEAR(planets.sym_dy, c.sym_dy, 1e-9);
        EXPECT_DOUBLE_EQ(solar.views.helio_centre.x, c.centre_x);
        EXPECT_DOUBLE_EQ(solar.views.helio_centre.y, c.centre_y);
        EXPECT_DOUBLE_EQ(solar.views.geo_centre.x, c.centre_x);
        EXPECT_DOUBLE_EQ(solar.views.geo_centre.y, c.centre_y);
    }
}

TEST_F(PlanetModel, StartsWithEveryPlanetAtAngleZeroAndNothingChosen) {
    use_screen(vga);
    for (int body = 1; body <= 5; ++body) {
        EXPECT_DOUBLE_EQ(planets.prev_pos[body].x, planets.semi_x[body]);
        EXPECT_DOUBLE_EQ(planets.prev_pos[body].y, 0);
        EXPECT_EQ(planets.visible[body], solar::shown);
    }
    EXPECT_DOUBLE_EQ(planets.prev_pos[6].x, 0);
    EXPECT_EQ(planets.visible[6], solar::shown);
    EXPECT_EQ(planets.view_system, solar::view_none);
    EXPECT_EQ(planets.display_mode, solar::display_none);
    EXPECT_FALSE(planets.polygon);
    EXPECT_DOUBLE_EQ(planets.dt, 1);
    EXPECT_DOUBLE_EQ(planets.t, 0);
}

// The model turns by 6.28312 rather than 2 pi per period, so the Earth ends
// each year of one-day steps short of where it began, more with each year.
TEST_F(PlanetModel, EarthFallsShortOfAFullTurnByTheModelsConstant) {
    struct Case {
        int years;
        double shortfall;
    };
    constexpr Case cases[] = {{1, 0.0000653}, {3, 3 * 0.0000653}, {10, 10 * 0.0000653}};
    for (const Case& c : cases) {
        use_screen(vga);
        run_steps(365 * c.years);
        EXPECT_DOUBLE_EQ(planets.t, 365.0 * c.years);
        EXPECT_NEAR(-angle_of(1), c.shortfall, 1e-7) << c.years << " years";
        EXPECT_LT(planets.cur_pos[1].y, 0) << "just above the line through the Sun";
    }
}

TEST_F(PlanetModel, OneDayTurnsEachPlanetByItsOwnStep) {
    struct Case {
        int body;
        double dt;
        double angle;
    };
    // 6.28312 rad over each period: 365, 89, 223, 667 and 700 days.
    constexpr Case cases[] = {
        {1, 1, 0.017214},    // Earth, about 0.99 degrees
        {2, 1, 0.0706},      // Mercury, about 4.04 degrees
        {3, 1, 0.028175},    // Venus
        {4, 1, 0.009420},    // Mars
        {5, 1, 0.00898},     // Jupiter
        {2, 5, 5 * 0.0706},  // the step angle grows with dt
    };
    for (const Case& c : cases) {
        use_screen(vga);
        planets.dt = c.dt;
        run_steps(1);
        EXPECT_NEAR(angle_of(c.body), c.angle, 0.00005) << "body " << c.body << ", dt " << c.dt;
    }
}

// Without a view the model still moves, and positions roll over each step.
TEST_F(PlanetModel, TimeGoesOnWithoutAViewAndPositionsRollOver) {
    use_screen(ega);
    planets.dt = 2.5;
    run_steps(4);
    EXPECT_DOUBLE_EQ(planets.t, 10);
    const double a = 6.28312 / 223 * 10;
    EXPECT_NEAR(planets.cur_pos[3].x, 84 * std::cos(a), 1e-9);
    EXPECT_NEAR(planets.cur_pos[3].y, 59.86 * std::sin(a), 1e-9);
    for (int body = 1; body <= 6; ++body) {
        EXPECT_EQ(planets.prev_pos[body].x, planets.cur_pos[body].x);
        EXPECT_EQ(planets.prev_pos[body].y, planets.cur_pos[body].y);
    }
}

// --- the time-step entry, through the real program and a script ---

// Each case answers the prompt line by line. A refused answer is asked for
// again with itself as the default, so Return after "20" is refused too.
TEST(TimeStepEntry, AcceptsOnlyStepsBetweenZeroAndTwenty) {
    struct Case {
        const char* answers;
        double dt;
    };
    const Case cases[] = {
        {"type 19.99\n", 19.99},
        {"type 20\ntype 5\n", 5},
        {"type 0\ntype 5\n", 5},
        {"type -1\ntype 5\n", 5},
        {"type x\ntype 5\n", 5},
        {"type \n", 1},
        {"type 20\ntype \ntype 3\n", 3},
        {"type 0.5 Tage\n", 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answers);
        test_support::ScriptHost host(std::string("key Return\nmenu 5 3\n") + c.answers + "menu 1 1\n");
        platform::Machine m(platform::Adapter::vga, &host);
        shell::State state;
        solar::SolarSystem solar;
        hardcopy::Hardcopy printer;
        int status = -1;
        const test_support::Ending end = host.run(m, [&](platform::Machine& machine) {
            status = shell::run(machine, state, sonnbahn::description(solar, printer));
        });
        EXPECT_TRUE(end.returned) << "the entry still waited for an answer " << host.messages();
        EXPECT_EQ(status, 0);
        EXPECT_DOUBLE_EQ(solar.planets.dt, c.dt);
    }
}

}  // namespace
