// The symbol operations of sonnbahn's views on a real screen: when a symbol
// fits its window, the top margin below VGA, and that a symbol taken away
// leaves the picture exactly as it was, wherever it stood.
#include <gtest/gtest.h>

#include <vector>

#include "platform/host.h"
#include "platform/draw.h"
#include "platform/windows.h"
#include "shell/symbols.h"
#include "solar/views.h"
#include "support/sonnbahn_screens.h"
#include "shell/state.h"

namespace {

class Views : public ::testing::Test {
protected:
    platform::Machine m{platform::Adapter::vga};
    shell::State state;
    solar::SolarSystem solar_system;  // the model the views show, fresh for each test
    solar::Planets& planets = solar_system.planets;

    void start_on(const test_support::SonnbahnScreen& s) {
        solar_system.symbols = test_support::symbols_on(s);
        test_support::set_up_sonnbahn_screen(m, state, solar_system, s);
        platform::open_window(m, 3, s.geo);
        platform::open_window(m, 2, s.helio);
        for (int n : {2, 3}) {
            platform::set_colours(m, 15, 9);
            platform::set_fill_pattern(m, 0);
            platform::clear_window(m, n);
        }
        // A picture under the symbols: tracks in three directions.
        platform::select_window(m, 2);
        platform::set_foreground(m, 15);
        for (int k = 0; k < 300; k += 7) platform::draw_line(m, k, 0, 300 - k, 430);
        platform::draw_line(m, 0, 100, 307, 101);
    }

    std::vector<std::uint8_t> screen() const { return platform::screen_pixels(m); }
};

TEST_F(Views, SymbolFitsOnlyStrictlyInsideItsWindow) {
    start_on(test_support::vga_screen);  // window 308 x 434, half-size 12 x 11.48
    struct Case {
        double x;
        double y;
        bool fits;
    };
    constexpr Case cases[] = {
        {100, 100, true},   {12, 100, false},      {12.01, 100, true},   {296, 100, false},
        {295.99, 100, true}, {100, 11.47, false},  {100, 11.49, true},   {100, 422.53, false},
        {100, 422.51, true}, {-500, 100, false},   {100, 1e9, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(solar::symbol_fits_window(m, solar_system, {c.x, c.y}), c.fits) << c.x << ", " << c.y;
    }
}

// Below VGA a symbol keeps sym_dy + 1 pixels clear of the window's top.
TEST_F(Views, TopMarginHoldsOnEveryScreenButVga) {
    struct Case {
        test_support::SonnbahnScreen screen;
        double y;
        bool clear;
    };
    const Case cases[] = {
        {test_support::ega_screen, 10.83, false},  // sym_dy 9.84
        {test_support::ega_screen, 10.85, true},
        {test_support::cga_320_screen, 6.73, false},
        {test_support::cga_320_screen, 6.75, true},
        {test_support::vga_screen, 0, true},
    };
    for (const Case& c : cases) {
        test_support::set_up_sonnbahn_screen(m, state, solar_system, c.screen);
        EXPECT_EQ(solar::clear_of_top_margin(state, solar_system, c.y), c.clear) << c.screen.name << ", y " << c.y;
    }
}

// At any fraction of a pixel the block saved under a symbol covers all of
// it, so taking the symbol away leaves not even its edge behind.
TEST_F(Views, ErasingASymbolRestoresThePictureAtAnyFractionalPlace) {
    for (const auto& s : {test_support::vga_screen, test_support::ega_screen, test_support::cga_320_screen}) {
        start_on(s);
        const std::vector<std::uint8_t> before = screen();
        for (const double fraction : {0.0, 0.3, 0.5, 0.52, 0.9}) {
            for (int body = 1; body <= 6; ++body) {
                const double x = 60 + fraction;
                const double y = 80 + fraction;
                solar::draw_symbol(m, solar_system, {x, y}, body, solar::helio_view);
                EXPECT_NE(screen(), before) << s.name << ": body " << body << " drawn";
                solar::erase_symbol(m, solar_system, {x, y}, body, solar::helio_view);
                EXPECT_EQ(screen(), before) << s.name << ": body " << body << " at fraction " << fraction;
            }
        }
    }
}

TEST_F(Views, PolygonModeErasesWithTheBlankBlock) {
    start_on(test_support::vga_screen);
    planets.polygon = true;
    solar::draw_symbol(m, solar_system, {60, 80}, 2, solar::helio_view);
    solar::erase_symbol(m, solar_system, {60, 80}, 2, solar::helio_view);
    for (int y = 80 - 11; y <= 80 + 11; ++y) {
        for (int x = 60 - 12; x <= 60 + 12; ++x) ASSERT_EQ(platform::read_pixel(m, x, y), 9) << x << ", " << y;
    }
}

// Switching a body off takes its symbol away where it stands, in each view
// where it was drawn, and puts nothing anywhere else.
TEST_F(Views, HidingTakesTheSymbolOffOnlyWhereItStands) {
    start_on(test_support::vga_screen);
    const std::vector<std::uint8_t> before = screen();
    // Drawn in the left window, and where a step last left the body.
    solar::draw_symbol(m, solar_system, {60.5, 80.5}, 3, solar::helio_view);
    solar_system.views.helio_prev[3] = {58, 79};
    solar_system.views.helio_cur[3] = {60.5, 80.5};
    solar_system.views.geo_prev[3] = {150, 150};
    solar_system.views.geo_cur[3] = {152, 151};
    planets.visible[3] = solar::hidden;
    solar::hide_symbol(m, solar_system, 3);
    EXPECT_EQ(screen(), before);
    EXPECT_EQ(platform::current_window(m), 3);
    // Nothing is left to put back when the body comes back on.
    planets.visible[3] = solar::shown;
    platform::select_window(m, 2);
    solar::erase_symbol(m, solar_system, {58, 79}, 3, solar::helio_view);
    EXPECT_EQ(screen(), before);
}

TEST_F(Views, ForgettingLeavesNothingToPutBack) {
    start_on(test_support::vga_screen);
    solar::draw_symbol(m, solar_system, {100, 100}, 4, solar::helio_view);
    platform::set_colours(m, 15, 9);
    platform::clear_window(m, 2);
    const std::vector<std::uint8_t> cleared = screen();
    solar::forget_backgrounds(solar_system);
    solar::erase_symbol(m, solar_system, {100, 100}, 4, solar::helio_view);
    EXPECT_EQ(screen(), cleared);
}

}  // namespace
