// Adapters, modes and palettes: which modes each adapter offers, the screen
// size each reports, and the colours a pixel's number shows.
#include <gtest/gtest.h>

#include "platform/video.h"

namespace {

using namespace platform;

// Each test builds its own Machine for the adapter it needs, so no video state passes from one
// test to another. Most then set a mode, change a palette or DAC entry, and read the result back
// through the query functions. The order matters: setting a mode also resets the DAC, so colour
// changes come after it. A table of ModeCase rows, one for each pairing of adapter and mode tried,
// drives the check of modes and sizes.
struct ModeCase {
    platform::Adapter adapter;
    int mode;
    // When false, the row's size and colour count are zeros that the test does not compare.
    bool offered;
    int width;
    int height;
    int colours;
};

// adapter mode       offered width height colours
constexpr ModeCase mode_cases[] = {
    {platform::Adapter::none, mode_mcga,      true,  320, 200, 256},
    {platform::Adapter::none, mode_vga,       false,   0,   0,   0},
    {platform::Adapter::hercules, mode_hercules,  true,  720, 348,   2},
    {platform::Adapter::hercules, mode_cga_640,   false,   0,   0,   0},
    {platform::Adapter::cga, mode_cga_320,   true,  320, 200,   4},
    {platform::Adapter::cga, mode_cga_640,   true,  640, 200,   2},
    {platform::Adapter::cga, mode_ega,       false,   0,   0,   0},
    {platform::Adapter::ega_or_vga, mode_ega,       true,  640, 350,  16},
    {platform::Adapter::ega_or_vga, mode_vga,       true,  640, 480,  16},
    {platform::Adapter::ega_or_vga, mode_hercules,  false,   0,   0,   0},
    {platform::Adapter::vga, mode_vga,       true,  640, 480,  16},
    {platform::Adapter::vga, mode_mcga,      true,  320, 200, 256},
    {platform::Adapter::vga, mode_cga_320,   true,  320, 200,   4},
};

TEST(Video, EachAdapterOffersItsModesWithTheirSizes) {
    for (const auto& c : mode_cases) {
        Machine m(c.adapter);
        // Read before the attempt, since a refused mode is judged by the machine still being in
        // this one.
        const ModeQuery before = query_video_mode(m);
        EXPECT_EQ(set_video_mode(m, c.mode), c.offered) << "adapter " << adapter_info(c.adapter).name << " mode " << c.mode;
        if (c.offered) {
            EXPECT_EQ(query_video_mode(m).mode, c.mode);
            EXPECT_EQ(screen_width(m), c.width);
            EXPECT_EQ(screen_height(m), c.height);
            EXPECT_EQ(colour_count(m), c.colours);
        } else {
            EXPECT_EQ(query_video_mode(m).mode, before.mode) << "a refused mode changes nothing";
        }
    }
}

TEST(Video, MachineStartsInTheTextModeOfItsAdapter) {
    EXPECT_EQ(query_video_mode(Machine(platform::Adapter::vga)).mode, mode_text);
    EXPECT_EQ(query_video_mode(Machine(platform::Adapter::cga)).mode, mode_text);
    EXPECT_EQ(query_video_mode(Machine(platform::Adapter::hercules)).mode, mode_mono_text);
    EXPECT_EQ(query_video_mode(Machine(platform::Adapter::none)).mode, mode_mono_text);
}

// The second call sets the mode already in force, so clearing and resetting must happen even when
// the mode number does not change. Pixel 1000 is column 360 of row 1 on the 640-wide screen.
TEST(Video, SettingAModeClearsTheScreenAndResetsTheDac) {
    Machine m(platform::Adapter::vga);
    set_video_mode(m, mode_vga);
    set_dac_entry(m, 5, 63, 10, 52);
    m.video.pixels[1000] = 7;
    set_video_mode(m, mode_vga);
    EXPECT_EQ(m.video.pixels[1000], 0);
    // The red of 63 written above would show as 255, so 170 can only come from the reset.
    EXPECT_EQ(shown_colour(m, 5).r, 170) << "entry 5 is magenta again";
}

TEST(Video, DacEntriesChangeWhatAColourNumberShowsOnEgaAndVgaOnly) {
    Machine vga(platform::Adapter::vga);
    set_video_mode(vga, mode_vga);
    set_dac_entry(vga, 3, 5, 40, 53);
    const Rgb c = shown_colour(vga, 3);
    // DAC levels run from 0 to 63 and are scaled to 0 to 255 with integer division, which rounds
    // down: 5 gives 20, 40 gives 161 and 53 gives 214.
    EXPECT_EQ(c.r, 5 * 255 / 63);
    EXPECT_EQ(c.g, 40 * 255 / 63);
    EXPECT_EQ(c.b, 53 * 255 / 63);

    Machine cga(platform::Adapter::cga);
    set_video_mode(cga, mode_cga_320);
    const Rgb before = shown_colour(cga, 3);
    set_dac_entry(cga, 3, 5, 40, 53);
    EXPECT_EQ(shown_colour(cga, 3).g, before.g);
}

TEST(Video, CgaPalettesUseTheLowestBitOfTheirNumber) {
    Machine m(platform::Adapter::cga);
    set_video_mode(m, mode_cga_320);
    // 2 is binary 10, so its lowest bit is 0.
    select_cga_palette(m, 2);  // as the programs ask for palette 0
    const Rgb green = shown_colour(m, 1);
    // Comparing channels with each other pins the hue without fixing how bright the palette's
    // green is.
    EXPECT_GT(green.g, green.r);
    EXPECT_GT(green.g, green.b);
    select_cga_palette(m, 1);
    const Rgb cyan = shown_colour(m, 1);
    EXPECT_GT(cyan.g, cyan.r);
    EXPECT_GT(cyan.b, cyan.r);
    const Rgb white = shown_colour(m, 3);
    EXPECT_EQ(white.r, 255);
    EXPECT_EQ(white.g, 255);
    EXPECT_EQ(white.b, 255);
    EXPECT_EQ(shown_colour(m, 0).r, 0);
}

// A number keeps only the bits the mode's colour count allows: with 4 colours 6 becomes 6 & 3 = 2,
// and with 256 colours 300 becomes 300 - 256 = 44.
TEST(Video, ColourNumbersBeyondTheModeAreReducedToItsBits) {
    struct Case {
        Adapter adapter;
        int mode;
        int colour;
        int reduced;
    };
    constexpr Case cases[] = {
        {Adapter::cga, mode_cga_640, 15, 1}, {Adapter::cga, mode_cga_640, 2, 0},
        {Adapter::cga, mode_cga_320, 6, 2},  {Adapter::vga, mode_vga, 17, 1},
        {Adapter::vga, mode_mcga, 300, 44},
    };
    for (const auto& c : cases) {
        Machine m(c.adapter);
        set_video_mode(m, c.mode);
        EXPECT_EQ(reduce_colour(m, c.colour), c.reduced);
    }
}

TEST(Video, TheStandard256ColourPaletteStartsWithTheSixteenAndAGreyRamp) {
    Machine m(platform::Adapter::vga);
    set_video_mode(m, mode_mcga);
    EXPECT_EQ(shown_colour(m, 15).r, 255);
    // Entries 16 and 31 are the black and white ends of the grey ramp.
    EXPECT_EQ(shown_colour(m, 16).r, 0);
    EXPECT_EQ(shown_colour(m, 31).g, 255);
    const Rgb blue = shown_colour(m, 32);
    EXPECT_EQ(blue.b, 255);
    EXPECT_EQ(blue.r, 0);
    const Rgb red = shown_colour(m, 40);
    EXPECT_EQ(red.r, 255);
    EXPECT_EQ(red.b, 0);
    EXPECT_EQ(shown_colour(m, 255).r, 0);
}

TEST(Video, ScreenPixelOutsideTheScreenIsMinusOne) {
    Machine m(platform::Adapter::vga);
    set_video_mode(m, mode_vga);
    EXPECT_EQ(screen_pixel(m, -1, 0), -1);
    // Each axis needs its own bound: in a row-by-row buffer, column 640 of row 0 would be the
    // first pixel of row 1.
    EXPECT_EQ(screen_pixel(m, 640, 0), -1);
    // The last valid pixel reads 0 after the mode is set, which keeps a blank pixel distinct from
    // the -1 for outside.
    EXPECT_EQ(screen_pixel(m, 639, 479), 0);
}

}  // namespace
