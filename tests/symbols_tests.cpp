// The body symbols of sonnbahn: their size per screen, their colours, the
// labels drawn from the graphics font, the blank block, and the screen the
// builder leaves behind.
#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"
#include "platform/windows.h"
#include "shell/symbols.h"
#include "support/sonnbahn_screens.h"
#include "shell/state.h"
#include "shell/texts.h"

namespace {

using test_support::SonnbahnScreen;

int at(const platform::Block& b, int x, int y) { return b.pixels[static_cast<std::size_t>(y) * b.w + x]; }

struct SizeCase {
    SonnbahnScreen screen;
    int left;  // the box's corners in the 100, 100 frame
    int top;
    int width;
    int height;
};

// VGA: x 88 to 112 and y 88 to 111; the others with seven reference units.
const SizeCase size_cases[] = {
    {test_support::vga_screen, 88, 88, 25, 24},
    {test_support::ega_screen, 86, 90, 29, 20},
    {test_support::cga_320_screen, 93, 94, 15, 12},
    {test_support::hercules_screen, 85, 88, 31, 24},
};

TEST(BodySymbols, FillTheirBoxOnEveryScreen) {
    for (const SizeCase& c : size_cases) {
        SCOPED_TRACE(c.screen.name);
        const shell::Symbols symbols = test_support::symbols_on(c.screen);
        // The windows' background, reduced to the mode's colours.
        const int background = c.screen.screen_type >= shell::ScreenType::ega ? 9 : 1;
        for (int body = 1; body <= 6; ++body) {
            for (const platform::Block* b : {&symbols.symbol[body], &symbols.blank[body]}) {
                EXPECT_EQ(b->w, c.width) << "body " << body;
                EXPECT_EQ(b->h, c.height) << "body " << body;
            }
            const platform::Block& s = symbols.symbol[body];
            for (const auto& [x, y] : {std::pair{0, 0}, {c.width - 1, 0}, {0, c.height - 1}, {c.width - 1, c.height - 1}}) {
                EXPECT_EQ(at(s, x, y), background) << "corner of body " << body;
            }
            for (const std::uint8_t p : symbols.blank[body].pixels) ASSERT_EQ(p, background) << "blank of body " << body;
        }
    }
}

struct Look {
    int fill;
    int outline;
    int label;
};

struct LookCase {
    SonnbahnScreen screen;
    Look looks[6];  // Earth, Mercury, Venus, Mars, Jupiter, Sun
};

// White and yellow discs with black outlines and labels, the others with red
// outlines and white labels; on two colours everything but two labels white.
const LookCase look_cases[] = {
    {test_support::vga_screen, {{1, 4, 15}, {2, 4, 15}, {3, 4, 15}, {4, 4, 15}, {14, 0, 0}, {15, 0, 0}}},
    {test_support::ega_screen, {{1, 4, 15}, {2, 4, 15}, {3, 4, 15}, {4, 4, 15}, {14, 0, 0}, {15, 0, 0}}},
    {test_support::cga_320_screen, {{1, 3, 1}, {1, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {3, 0, 0}}},
    {test_support::hercules_screen, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 1}, {1, 1, 0}, {1, 1, 0}}},
};

const platform::Font& font_for(const SonnbahnScreen& s) {
    if (s.screen_type == shell::ScreenType::vga) return platform::font_8x16();
    if (s.screen_type == shell::ScreenType::ega) return platform::font_8x14();
    return platform::font_8x8();
}

TEST(BodySymbols, ShowEachBodyInItsColoursWithItsLabel) {
    for (const LookCase& c : look_cases) {
        SCOPED_TRACE(c.screen.name);
        const shell::Symbols symbols = test_support::symbols_on(c.screen);
        const solar::Planets planets = test_support::planets_on(c.screen);
        const int ry = static_cast<int>(planets.sym_dy);
        const int left = static_cast<int>(100 - planets.sym_dx);
        const int top = static_cast<int>(100 - planets.sym_dy);
        const platform::Font& font = font_for(c.screen);
        const int baseline = c.screen.screen_type == shell::ScreenType::vga ? 107 : c.screen.screen_type == shell::ScreenType::ega ? 106 : 103;
        for (int body = 1; body <= 6; ++body) {
            const Look& look = c.looks[body - 1];
            const platform::Block& s = symbols.symbol[body];
            EXPECT_EQ(at(s, 100 - left, 100 + ry - 1 - top), look.fill) << "inside the disc of body " << body;
            EXPECT_EQ(at(s, 100 - left, 100 - ry - top), look.outline) << "top of body " << body;
            EXPECT_EQ(at(s, 100 - left, 100 + ry - top), look.outline) << "bottom of body " << body;
            // Every glyph pixel of the two letters that lies in the box.
            const std::string label = shell::german_texts.body_labels[static_cast<std::size_t>(body - 1)];
            int glyph_pixels = 0;
            for (int k = 0; k < 2; ++k) {
                const std::uint8_t* rows = platform::glyph_rows(font, static_cast<char32_t>(label[k]));
                for (int r = 0; r < font.height; ++r) {
                    for (int col = 0; col < 8; ++col) {
                        const int x = 93 + 8 * k + col - left;
                        const int y = baseline - font.height + 1 + r - top;
                        if (x < 0 || y < 0 || x >= s.w || y >= s.h) continue;
                        const bool set = (rows[r] & (0x80 >> col)) != 0;
                        if (set) {
                            ++glyph_pixels;
                            EXPECT_EQ(at(s, x, y), look.label) << "label of body " << body << " at " << x << ", " << y;
                        } else if (c.screen.screen_type == shell::ScreenType::cga_320 && body == 1) {
                            // The Earth's cyan letters stand on black there.
                            EXPECT_EQ(at(s, x, y), 0) << "label cell of the Earth at " << x << ", " << y;
                        }
                    }
                }
            }
            EXPECT_GT(glyph_pixels, 10) << "body " << body;
        }
    }
}

// Start-up goes on from here with the desktop page and the page window.
TEST(BodySymbols, BuilderLeavesTheDesktopPageWithThePageWindowOpen) {
    platform::Machine m(platform::Adapter::vga);
    shell::State state;
    solar::SolarSystem solar;
    test_support::set_up_sonnbahn_screen(m, state, solar, test_support::vga_screen);
    shell::build_symbols(m, state, solar.planets.sym_dx, solar.planets.sym_dy);
    EXPECT_EQ(m.windows.desktop_fg, 15);
    EXPECT_EQ(m.windows.desktop_bg, 3);
    EXPECT_TRUE(platform::window_is_open(m, 1));
    EXPECT_EQ(platform::screen_pixel(m, 100, 100), 5) << "the page where the symbols were drawn";
    EXPECT_EQ(platform::screen_pixel(m, 1, 1), 3) << "the desktop";
}

}  // namespace
