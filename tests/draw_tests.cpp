// Drawing on the VGA screen: line styles, widths and ends, box outlines, fill
// patterns, circles, ellipses and arcs, and clipping to the window for
// coordinates anywhere in the int range.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <limits>
#include <cstdlib>
#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw.h"
#include "platform/position.h"
#include "platform/src/draw_paint.h"
#include "platform/video.h"
#include "platform/windows.h"

namespace {

using namespace platform;

using Pixel = std::pair<int, int>;

// Fixture for the drawing tests. googletest builds a new one for each test, so windows, colours
// and line settings made in one test cannot reach the next. Within a test they persist, which is
// why loops clear the screen and set again what they changed.
class Draw : public ::testing::Test {
protected:
    // Foreground 14 and background 2 both differ from 0, the colour of an untouched pixel. The
    // helpers depend on this: a style's or pattern's background pixels count as painted too, and a
    // test that drew in colour 0 would see nothing.
    void SetUp() override {
        set_video_mode(m, mode_vga);
        set_colours(m, 14, 2);
        set_line_style(m, 1);
        set_line_width(m, 1);
        set_line_ends(m, end_square, end_square);
    }

    // Takes screen coordinates whatever window is current, while the drawing calls take window
    // coordinates. With a window at (100, 80), the point drawn at (5, 6) is read here at (105,
    // 86).
    int at(int x, int y) const { return screen_pixel(m, x, y); }

    // Screen pixels that are no longer colour 0.
    std::set<Pixel> painted() const {
        std::set<Pixel> out;
        for (int y = 0; y < screen_height(m); ++y) {
            for (int x = 0; x < screen_width(m); ++x) {
                if (at(x, y) != 0) out.insert({x, y});
            }
        }
        return out;
    }

    // Filters painted(), so asking for colour 0 gives an empty set rather than the untouched
    // pixels.
    std::set<Pixel> painted_in(int colour) const {
        std::set<Pixel> out;
        for (const Pixel& p : painted()) {
            if (at(p.first, p.second) == colour) out.insert(p);
        }
        return out;
    }

    // Zeroes the pixel memory directly instead of drawing, so it clears the whole screen even when
    // a window is open and leaves windows, colours and line settings as they were.
    void clear_screen() { std::fill(m.video.pixels.begin(), m.video.pixels.end(), 0); }

    // Whether anything outside r has been painted.
    bool painted_outside(const Rect& r) const {
        // The rectangle is half open: column r.x + r.w and row r.y + r.h are the first ones
        // outside. For {100, 80, 300, 200} column 399 is inside and column 400 outside.
        for (const Pixel& p : painted()) {
            if (p.first < r.x || p.first >= r.x + r.w || p.second < r.y || p.second >= r.y + r.h) return true;
        }
        return false;
    }

    Machine m{platform::Adapter::vga};
};

struct StyleCase {
    int style;
    const char* bits;  // the style's first 16 pixels along the line, 1 foreground
};

// style  pixels from the line's start
constexpr StyleCase style_cases[] = {
    {0, "0000000000000000"},
    {1, "1111111111111111"},
    {2, "1111000011110000"},
    {3, "1010101010101010"},
    {4, "1111101011111010"},
    {5, "1111111100000000"},
    {6, "1111111101100110"},
};

// The line has 41 pixels, so the 16 bits repeat twice and begin a third time: pixel 16 takes bit 0
// again. A 0 bit must be painted in the background colour, not skipped; so each style fully covers
// the one before it and the loop needs no clearing. Columns 9 and 51 check that both end points
// belong to the line and nothing lies past them.
TEST_F(Draw, EachLineStyleRepeatsItsSixteenPixelsFromTheLineStart) {
    for (const auto& c : style_cases) {
        set_line_style(m, c.style);
        draw_line(m, 10, 20, 50, 20);
        const std::string bits = c.bits;
        for (int i = 0; i <= 40; ++i) {
            const int expected = bits[i % 16] == '1' ? 14 : 2;
            ASSERT_EQ(at(10 + i, 20), expected) << "style " << c.style << " pixel " << i;
        }
        EXPECT_EQ(at(9, 20), 0) << "style " << c.style;
        EXPECT_EQ(at(51, 20), 0) << "style " << c.style;
    }
}

// Drawn from right to left, pixels 0 to 7 are columns 60 to 53 and pixels 8 to 15 are columns 52
// to 45. Column 44 is pixel 16, where the style starts over. A line drawn with its ends swapped
// into ascending order would give a different picture.
TEST_F(Draw, LineStyleRunsFromTheStartWhicheverWayTheLineGoes) {
    set_line_style(m, 5);
    draw_line(m, 60, 30, 30, 30);
    EXPECT_EQ(at(60, 30), 14);
    EXPECT_EQ(at(53, 30), 14);
    EXPECT_EQ(at(52, 30), 2);
    EXPECT_EQ(at(45, 30), 2);
    EXPECT_EQ(at(44, 30), 14);
}

// The line spans 10 rows but only 3 columns, so it has to step by rows. Counting across columns 95
// to 110 finds both a gap (0) and a doubled pixel (2).
TEST_F(Draw, SteepLinesHaveOnePixelPerRowAndReachBothEnds) {
    draw_line(m, 100, 100, 103, 110);
    for (int y = 100; y <= 110; ++y) {
        int in_row = 0;
        for (int x = 95; x <= 110; ++x) in_row += at(x, y) != 0;
        EXPECT_EQ(in_row, 1) << "row " << y;
    }
    EXPECT_EQ(at(100, 100), 14);
    EXPECT_EQ(at(103, 110), 14);
}

struct WidthCase {
    int set;       // width asked for
    int across;    // pixels across the line
};

constexpr WidthCase width_cases[] = {
    // set across
    {1, 1},
    {3, 3},
    {5, 5},
    {4, 5},  // even widths become the next odd one
    {0, 1},
};

// The samples are taken at the middle of each line, away from the ends, so end shapes play no
// part. For width 4 the line is 5 across and half is 2: offsets -2 to 2 are painted, and the loop
// goes one further each way to see that -3 and 3 are not.
TEST_F(Draw, WideLinesCoverTheirWidthAcrossCentredOnTheThinLine) {
    for (const auto& c : width_cases) {
        clear_screen();
        set_line_width(m, c.set);
        draw_line(m, 100, 100, 200, 100);  // horizontal: a column across
        draw_line(m, 300, 100, 300, 200);  // vertical: a row across
        const int half = c.across / 2;
        for (int k = -half - 1; k <= half + 1; ++k) {
            const int expected = (k >= -half && k <= half) ? 14 : 0;
            EXPECT_EQ(at(150, 100 + k), expected) << "width " << c.set << " offset " << k;
            EXPECT_EQ(at(300 + k, 150), expected) << "width " << c.set << " offset " << k;
        }
    }
}

// Width 5 covers rows 98 to 102. The last column, 140, has its full height, and the columns just
// past either end stay empty, so a square end adds no length.
TEST_F(Draw, SquareEndsStopFlushAtTheEndPoint) {
    set_line_width(m, 5);
    draw_line(m, 100, 100, 140, 100);
    EXPECT_EQ(at(140, 98), 14);
    EXPECT_EQ(at(140, 102), 14);
    EXPECT_EQ(at(141, 100), 0);
    EXPECT_EQ(at(99, 100), 0);
}

TEST_F(Draw, RoundEndsAddADiscAsWideAsTheLine) {
    set_line_width(m, 5);
    set_line_ends(m, end_round, end_round);
    draw_line(m, 100, 100, 140, 100);
    // Half of width 5 is 2, so the disc around (140, 100) reaches column 142 and not 143. The
    // offset (1, -2) lies on the disc while (2, -2) does not.
    EXPECT_EQ(at(142, 100), 14);
    EXPECT_EQ(at(143, 100), 0);
    EXPECT_EQ(at(141, 98), 14);
    EXPECT_EQ(at(142, 98), 0);  // the disc's corner is cut off
    EXPECT_EQ(at(98, 100), 14);
    EXPECT_EQ(at(97, 100), 0);
}

// A one-pixel line with round or square ends is drawn as its stroke alone;
// it must show what the stroke and both its ends painted one after the
// other show, in every style, clipped or not.
TEST_F(Draw, AThinLineShowsItsStrokeAndBothItsEnds) {
    struct Case {
        int style;
        int start_end, finish_end;
        int x1, y1, x2, y2;
    };
    // Besides ordinary slopes the cases hold a line of a single point, where the direction handed
    // to the ends is (0, 0), and two lines that run off the screen, so the pieces are compared
    // clipped as well.
    const Case cases[] = {
        {1, end_round, end_round, 100, 100, 140, 120},
        {2, end_round, end_square, 140, 120, 100, 100},
        {6, end_square, end_round, 50, 60, 50, 200},
        {3, end_round, end_round, 70, 70, 70, 70},
        {4, end_round, end_round, -30, 10, 700, 300},
        {0, end_square, end_round, 10, 470, 660, 490},
    };
    for (const Case& c : cases) {
        set_line_style(m, c.style);
        set_line_ends(m, c.start_end, c.finish_end);
        clear_screen();
        draw_line(m, c.x1, c.y1, c.x2, c.y2);
        // A copy of the pixels is needed, because the same memory is cleared and painted again
        // below for the comparison.
        const std::vector<std::uint8_t> drawn = m.video.pixels;
        clear_screen();
        const std::uint16_t bits = line_style_bits[c.style];
        const Rect r = current_rect(m);
        // The longer of the two distances is the number of the last pixel, which decides the
        // colour of the finishing end. The line from (50, 60) to (50, 200) has 140 steps, and 140
        // % 16 = 12 is a 0 in style 6, so its round end is drawn in the background colour.
        const long long steps = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1));
        paint::stroke_line(m, r, c.x1, c.y1, c.x2, c.y2, bits, 0, 0, 0, 0);
        // Each end gets the direction pointing outwards from the line, hence the swapped
        // differences for the start and the finish. The order stroke, start, finish matters
        // wherever the pieces overlap in different colours, since the later one stays visible.
        paint::line_end(m, r, c.start_end, c.x1, c.y1, c.x1 - c.x2, c.y1 - c.y2, 1, paint::style_colour(m, bits, 0));
        paint::line_end(m, r, c.finish_end, c.x2, c.y2, c.x2 - c.x1, c.y2 - c.y1, 1,
                        paint::style_colour(m, bits, steps));
        EXPECT_EQ(drawn, m.video.pixels) << "style " << c.style << " from " << c.x1 << "," << c.y1;
    }
}

// A line of width 5 reaches two rows from its centre, so row 96, four rows off, can only be
// painted by the head. It is painted 10 columns behind the tip but no longer 30 columns behind it.
TEST_F(Draw, ArrowEndsEndInATipAndAreWiderThanTheLine) {
    set_line_width(m, 5);
    set_line_ends(m, end_square, end_arrow);
    draw_line(m, 100, 100, 140, 100);
    EXPECT_EQ(at(140, 100), 14) << "the tip lies on the end point";
    EXPECT_EQ(at(141, 100), 0);
    EXPECT_EQ(at(140, 98), 0) << "no square corner beside the tip";
    EXPECT_EQ(at(130, 96), 14) << "the head stands out of the line";
    EXPECT_EQ(at(110, 96), 0);
    EXPECT_EQ(at(100, 98), 14) << "the start stays square";
}

// The line runs downwards, so an arrow at its start points up and its tip is (100, 100). Column 98
// is two off a one-pixel line: painted 6 rows below the tip, empty 30 rows below.
TEST_F(Draw, AnArrowAtTheStartPointsBackwards) {
    set_line_ends(m, end_arrow, end_square);
    draw_line(m, 100, 100, 100, 140);
    EXPECT_EQ(at(100, 100), 14);
    EXPECT_EQ(at(100, 99), 0);
    EXPECT_EQ(at(98, 106), 14) << "wider than a thin line below the tip";
    EXPECT_EQ(at(98, 130), 0);
}

// Style 0 has only background pixels, so a single pixel of colour 14 would mean that an arrow head
// took the foreground colour instead of the colour of the line's end.
TEST_F(Draw, LineEndsTakeTheColourTheStyleGivesTheLineThere) {
    set_line_style(m, 0);
    set_line_width(m, 3);
    set_line_ends(m, end_arrow, end_arrow);
    draw_line(m, 73, 73, 83, 63);
    const auto used = painted();
    ASSERT_FALSE(used.empty());
    for (const Pixel& p : used) EXPECT_EQ(at(p.first, p.second), 2);
}

TEST_F(Draw, BoxOutlinesTakeEachCornerOnceWithTheStyleRunningOn) {
    set_line_style(m, 5);  // eight on, eight off
    draw_box(m, 10, 10, 13, 20);
    // Clockwise from (10, 10): the top's 4 pixels, then down the right side
    // from (13, 11), so the style turns to background at pixel 8, (13, 15).
    EXPECT_EQ(at(13, 14), 14);
    EXPECT_EQ(at(13, 15), 2);
    EXPECT_EQ(at(11, 11), 0);
    int outline = 0;
    for (const Pixel& p : painted()) outline += p.first >= 10 && p.first <= 13 && p.second >= 10 && p.second <= 20;
    // The box is 4 pixels wide and 11 high: two full rows of 4 and, between them, two sides of 9,
    // together 26. The count covers the inside too, so a missing outline pixel or a painted inner
    // one changes it.
    EXPECT_EQ(outline, 2 * 4 + 2 * 9);
}

struct PatternCase {
    int pattern;
    std::uint8_t even_row;  // bit 7 the leftmost pixel of a screen column divisible by 8
    std::uint8_t odd_row;
};

constexpr PatternCase pattern_cases[] = {
    // pattern even odd
    {0, 0x00, 0x00},
    {4, 0xAA, 0x55},
    {6, 0xAA, 0xFF},
    {8, 0xFF, 0xFF},
};

TEST_F(Draw, FillPatternsAreFixedToTheScreen) {
    // A window at an odd place shows that the pattern follows the screen.
    open_window(m, 1, {3, 5, 40, 30});
    // Pattern 6 shows what the odd window position is for: the window's first row is screen row 5,
    // which is odd and therefore solid 0xFF, whereas a pattern counted from the window's top would
    // begin with 0xAA.
    for (const auto& c : pattern_cases) {
        set_fill_pattern(m, c.pattern);
        fill_box(m, 0, 0, 39, 29);
        for (int y = 5; y < 35; ++y) {
            for (int x = 3; x < 43; ++x) {
                const std::uint8_t row = (y % 2 == 0) ? c.even_row : c.odd_row;
                // Picks the bit for the screen column, bit 7 for columns divisible by 8. At (3, 5)
                // pattern 4 uses 0x55, and 3 % 8 = 3 selects bit 4, which is set, so the pixel is
                // 14. A clear bit is painted in colour 2.
                const int expected = (row >> (7 - x % 8) & 1) != 0 ? 14 : 2;
                ASSERT_EQ(at(x, y), expected) << "pattern " << c.pattern << " at " << x << "," << y;
            }
        }
    }
}

TEST_F(Draw, FilledCirclesUseThePatternOfTheScreen) {
    set_fill_pattern(m, 4);
    // Without an outline only pattern pixels remain. The square checked below reaches 10 from the
    // centre each way, its corners about 14, well inside the radius of 20.
    set_outline(m, false, 0);
    fill_circle(m, 100, 100, 20);
    for (int y = 90; y <= 110; ++y) {
        for (int x = 90; x <= 110; ++x) {
            // Shifting 0x55 left by one gives 0xAA for the even rows; odd rows keep 0x55. At (90,
            // 90) that is 0xAA with bit 7 - 90 % 8 = 5, which is set, so 14 is expected.
            const int expected = (0x55 << (y % 2 == 0 ? 1 : 0) >> (7 - x % 8) & 1) != 0 ? 14 : 2;
            ASSERT_EQ(at(x, y), expected) << x << "," << y;
        }
    }
}

struct Radii {
    int rx;
    int ry;
};

// rx   ry
constexpr Radii radii_cases[] = {
    {0, 0}, {1, 1}, {2, 2}, {3, 3}, {5, 5}, {2, 5}, {10, 1}, {1, 10},
    {0, 7}, {9, 0}, {37, 23}, {23, 37}, {100, 100}, {156, 156}, {150, 60},
};

// The largest radius, 156, plus the extra pixel of width 3 still fits around (320, 240), so
// clipping cannot spoil the symmetry. Each painted pixel must have its mirror image painted:
// column 330 needs column 310, since 2 * 320 - 330 = 310.
TEST_F(Draw, OutlinesAreSymmetricAboutBothAxesAndReachTheirRadii) {
    constexpr int cx = 320, cy = 240;
    for (const int width : {1, 3}) {
        set_line_width(m, width);
        for (const auto& c : radii_cases) {
            clear_screen();
            draw_ellipse(m, cx, cy, c.rx, c.ry);
            const auto used = painted();
            ASSERT_FALSE(used.empty());
            int left = cx, right = cx, top = cy, bottom = cy;
            for (const Pixel& p : used) {
                EXPECT_TRUE(used.count({2 * cx - p.first, p.second})) << c.rx << "x" << c.ry << " w" << width;
                EXPECT_TRUE(used.count({p.first, 2 * cy - p.second})) << c.rx << "x" << c.ry << " w" << width;
                left = std::min(left, p.first);
                right = std::max(right, p.first);
                top = std::min(top, p.second);
                bottom = std::max(bottom, p.second);
            }
            // The thin outline reaches exactly its radii; a wide one half its width beyond.
            if (width == 1) {
                EXPECT_EQ(right - cx, c.rx) << c.rx << "x" << c.ry;
                EXPECT_EQ(bottom - cy, c.ry) << c.rx << "x" << c.ry;
            }
            EXPECT_EQ(cx - left, right - cx);
            EXPECT_EQ(cy - top, bottom - cy);
        }
    }
}

TEST_F(Draw, ThinOutlinesAreClosedCurves) {
    // Every pixel of a thin outline has exactly two neighbours on it (a ring),
    // unless the ring is too small to have room for it.
    for (const auto& c : radii_cases) {
        if (c.rx < 3 || c.ry < 3) continue;
        clear_screen();
        draw_ellipse(m, 320, 240, c.rx, c.ry);
        const auto used = painted();
        for (const Pixel& p : used) {
            int neighbours = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                for (int dx = -1; dx <= 1; ++dx) {
                    if (dx != 0 || dy != 0) neighbours += used.count({p.first + dx, p.second + dy}) ? 1 : 0;
                }
            }
            // Two or more neighbours are asked for, so a pixel touching a third one at a bend
            // passes, while the loose end of a broken curve, with one neighbour, fails.
            EXPECT_GE(neighbours, 2) << c.rx << "x" << c.ry << " at " << p.first << "," << p.second;
        }
    }
}

TEST_F(Draw, ZeroRadiusIsOnePixelAndNegativeRadiiCountAsPositive) {
    draw_circle(m, 50, 60, 0);
    EXPECT_EQ(painted(), (std::set<Pixel>{{50, 60}}));
    clear_screen();
    draw_ellipse(m, 200, 200, 30, 12);
    const auto positive = painted();
    clear_screen();
    draw_ellipse(m, 200, 200, -30, -12);
    EXPECT_EQ(painted(), positive);
}

// The pattern is solid in foreground 14 and the outline is 4, so painted_in(4) separates the
// outline from the filling. Each case first checks the filled shape row by row and then compares
// its outline with what draw_ellipse paints alone.
TEST_F(Draw, FilledEllipsesAreOutlinedByExactlyTheirOutlineWithoutHoles) {
    set_outline(m, true, 4);
    set_fill_pattern(m, 8);
    set_line_style(m, 3);   // the outline of a filled shape ignores the line settings
    set_line_width(m, 5);
    for (const auto& c : radii_cases) {
        clear_screen();
        fill_ellipse(m, 320, 240, c.rx, c.ry);
        const auto outline_of_fill = painted_in(4);
        for (int y = 240 - c.ry; y <= 240 + c.ry; ++y) {
            // These start values cross over if a row has no painted pixel, so the ASSERT_LE stops
            // the test before they could be used as columns.
            int left = INT_MAX, right = INT_MIN;
            for (int x = 0; x < screen_width(m); ++x) {
                if (at(x, y) != 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
            }
            ASSERT_LE(left, right) << c.rx << "x" << c.ry << " row " << y;
            EXPECT_EQ(at(left, y), 4);
            EXPECT_EQ(at(right, y), 4);
            for (int x = left; x <= right; ++x) ASSERT_NE(at(x, y), 0) << c.rx << "x" << c.ry << " hole " << x << "," << y;
        }
        clear_screen();
        // For comparison the ellipse is drawn thin and solid in the outline's colour, since
        // draw_ellipse does obey the line settings.
        set_foreground(m, 4);
        set_line_style(m, 1);
        set_line_width(m, 1);
        draw_ellipse(m, 320, 240, c.rx, c.ry);
        EXPECT_EQ(painted(), outline_of_fill) << c.rx << "x" << c.ry;
        // Settings outlast the iteration. If the foreground stayed 4, the next filling would have
        // the outline's colour and painted_in(4) would return the whole shape; style 3 and width 5
        // must also return so that the next filled shape has something to ignore.
        set_foreground(m, 14);
        set_line_style(m, 3);
        set_line_width(m, 5);
    }
}

TEST_F(Draw, FilledEllipsesWithoutOutlineCoverTheSamePixels) {
    set_fill_pattern(m, 8);
    set_outline(m, true, 4);
    fill_ellipse(m, 300, 200, 41, 17);
    const auto with_outline = painted();
    clear_screen();
    set_outline(m, false, 4);
    fill_ellipse(m, 300, 200, 41, 17);
    EXPECT_EQ(painted(), with_outline);
    EXPECT_TRUE(painted_in(4).empty());
}

// Angles in degrees and the axis points the arc must touch. An end below the start runs on through
// 0, as in 315 to 45, and both end angles belong to the arc: 0 to 90 takes in the right and the
// top point. From 270 to 630 is a full turn.
struct ArcCase {
    int start;
    int end;
    bool right;  // which of the four axis points the arc takes in
    bool top;
    bool left;
    bool bottom;
};

// start end  right  top    left   bottom
constexpr ArcCase arc_cases[] = {
    {0,    90,  true,  true,  false, false},
    {90,  180,  false, true,  true,  false},
    {60,  120,  false, true,  false, false},
    {315,  45,  true,  false, false, false},
    {-45,  45,  true,  false, false, false},
    {180, 360,  true,  false, true,  true},
    {270, 630,  true,  true,  true,  true},
};

TEST_F(Draw, ArcsRunCounterClockwiseWithNinetyDegreesStraightUp) {
    constexpr int cx = 200, cy = 200, r = 30;
    for (const auto& c : arc_cases) {
        clear_screen();
        draw_arc(m, cx, cy, r, r, c.start, c.end);
        EXPECT_EQ(at(cx + r, cy) != 0, c.right) << c.start << ".." << c.end;
        // Rows grow downwards on the screen, so 90 degrees is at cy - r and 270 degrees at cy + r.
        EXPECT_EQ(at(cx, cy - r) != 0, c.top) << c.start << ".." << c.end;
        EXPECT_EQ(at(cx - r, cy) != 0, c.left) << c.start << ".." << c.end;
        EXPECT_EQ(at(cx, cy + r) != 0, c.bottom) << c.start << ".." << c.end;
    }
}

// The arc has a start and an end where the ellipse has none, so the comparison at width 3 shows a
// gap or a protruding end at the place where they meet.
TEST_F(Draw, AFullTurnOfArcIsTheWholeEllipse) {
    set_line_width(m, 3);
    draw_ellipse(m, 300, 200, 80, 45);
    const auto whole = painted();
    clear_screen();
    draw_arc(m, 300, 200, 80, 45, 0, 360);
    EXPECT_EQ(painted(), whole);
}

TEST_F(Draw, ArcStyleStartsAtTheArcsStart) {
    set_line_style(m, 5);
    draw_arc(m, 200, 200, 40, 40, 90, 180);
    // Near the top the outline has one pixel per column, so step k of the arc
    // lies in column 200 - k: eight steps on, then eight off.
    EXPECT_EQ(at(200, 160), 14) << "the first pixel takes the style's first bit";
    // Step 7 is still in the style's first eight and step 8 is the first background pixel. The
    // curve has dropped by less than a pixel there, 40 - sqrt(1600 - 64) being about 0.8, which
    // rounds to row 161.
    EXPECT_EQ(at(193, 161), 14);
    EXPECT_EQ(at(192, 161), 2);
    EXPECT_EQ(at(201, 160), 0) << "nothing before the start";
}

TEST_F(Draw, ArcEndsPointAlongTheOutline) {
    set_line_width(m, 3);
    set_line_ends(m, end_arrow, end_round);
    draw_arc(m, 200, 200, 40, 40, 0, 90);
    // The arc starts at (240, 200) going up; the arrow there points down.
    EXPECT_EQ(at(240, 200), 14);
    // Eight rows above the start the arc is near column 239, and a width of 3 reaches one column
    // further, to 240. Column 243 can therefore only belong to the head.
    EXPECT_EQ(at(243, 192), 14) << "the head is wider than the arc below its tip";
    EXPECT_EQ(at(240, 201), 0);
    // The round end at the top adds pixels to the left of (200, 160).
    EXPECT_EQ(at(199, 160), 14);
}

// The y values count from the line's start in row 200. Each clipped end is an exact point of the
// far line: 638 to 319 is 2 to 1 like 1000000 to 500000, and 636 to 212 is 3 to 1. With a rounded
// end the slopes would differ and the pixels could too.
struct FarLineCase {
    int x2;
    int y2;
    int clipped_x;  // where the same direction leaves the window's last column
    int clipped_y;
};

// far end              end at the window edge
constexpr FarLineCase far_line_cases[] = {
    {1000000, 500000, 638, 319},
    {1000000, -250000, 636, -159},
    {3000000, 1000000, 636, 212},
};

TEST_F(Draw, ALineToAFarPointShowsWhatTheLineToItsClippedEndShows) {
    const Rect window{0, 0, 639, 400};
    for (const int width : {1, 3}) {
        set_line_width(m, width);
        for (const auto& c : far_line_cases) {
            open_window(m, 1, window);
            clear_screen();
            draw_line(m, 0, 200, c.x2, 200 + c.y2);
            std::set<Pixel> far;
            for (const Pixel& p : painted()) {
                // The far line goes on to the window's edge, past the end of the near one, so only
                // the columns up to clipped_x can be compared.
                if (p.first <= c.clipped_x) far.insert(p);
            }
            clear_screen();
            draw_line(m, 0, 200, c.clipped_x, 200 + c.clipped_y);
            std::set<Pixel> near;
            for (const Pixel& p : painted()) {
                if (p.first <= c.clipped_x) near.insert(p);
            }
            EXPECT_EQ(far, near) << c.x2 << "," << c.y2 << " width " << width;
            EXPECT_FALSE(painted_outside(window));
        }
    }
}

// Clipping must not restart the style at the window's edge. Window row 10 is screen row 60, and
// screen column 103 is pixel 8 of the line, where the second group of foreground pixels begins.
TEST_F(Draw, StyleKeepsItsPhaseWhenTheStartIsClipped) {
    open_window(m, 1, {100, 50, 200, 100});
    set_line_style(m, 2);  // 1111000011110000
    draw_line(m, -5, 10, 50, 10);
    // Window x 0 is pixel 5 of the line: background up to pixel 7, then on again.
    EXPECT_EQ(at(100, 60), 2);
    EXPECT_EQ(at(102, 60), 2);
    EXPECT_EQ(at(103, 60), 14);
    EXPECT_EQ(at(99, 60), 0);
    clear_screen();
    draw_line(m, -1000000005, 10, 50, 10);  // 1e9 is a multiple of 16
    EXPECT_EQ(at(100, 60), 2);
    EXPECT_EQ(at(103, 60), 14);
}

// Shapes with coordinates at the ends of the int range, drawn into a window.
struct ExtremeCase {
    const char* what;
    void (*draw)(Machine&);
};

// These values break plain int arithmetic: INT_MAX - INT_MIN does not fit in an int, nor does the
// positive counterpart of INT_MIN, which matters for a radius whose sign is dropped.
const ExtremeCase extreme_cases[] = {
    {"line min to max", [](Machine& m) { draw_line(m, INT_MIN, INT_MIN, INT_MAX, INT_MAX); }},
    {"line max to min", [](Machine& m) { draw_line(m, INT_MAX, 10, INT_MIN, 20); }},
    {"steep line", [](Machine& m) { draw_line(m, 10, INT_MIN, 20, INT_MAX); }},
    {"line to far corner", [](Machine& m) { draw_line(m, 10, 10, INT_MIN, INT_MAX); }},
    {"box", [](Machine& m) { draw_box(m, INT_MIN, INT_MIN, INT_MAX, INT_MAX); }},
    {"filled box", [](Machine& m) { fill_box(m, INT_MIN, INT_MIN, INT_MAX, INT_MAX); }},
    {"pixel", [](Machine& m) { plot(m, INT_MIN, INT_MAX); }},
    {"circle at min", [](Machine& m) { draw_circle(m, INT_MIN, INT_MIN, INT_MAX); }},
    {"circle radius min", [](Machine& m) { draw_circle(m, 50, 50, INT_MIN); }},
    {"ellipse", [](Machine& m) { draw_ellipse(m, INT_MAX, 50, INT_MAX, INT_MIN); }},
    {"filled circle", [](Machine& m) { fill_circle(m, 50, INT_MAX, INT_MAX); }},
    {"filled ellipse", [](Machine& m) { fill_ellipse(m, INT_MIN, INT_MIN, INT_MIN, INT_MIN); }},
    {"arc", [](Machine& m) { draw_arc(m, 50, 50, INT_MAX, INT_MIN, INT_MIN, INT_MAX); }},
    {"arc far", [](Machine& m) { draw_arc(m, INT_MIN, INT_MAX, 30, 30, 0, 360); }},
};

TEST_F(Draw, ExtremeCoordinatesNeverWriteOutsideTheWindow) {
    const Rect window{100, 80, 300, 200};
    // Width 7 with an arrow and a round end makes shapes spread beyond their centre line, so that
    // spread has to be clipped as well. Only painting outside the window fails here; a shape that
    // shows nothing passes.
    for (const int width : {1, 7}) {
        for (const auto& c : extreme_cases) {
            clear_screen();
            open_window(m, 1, window);
            set_line_width(m, width);
            set_line_ends(m, end_arrow, end_round);
            set_fill_pattern(m, 8);
            set_outline(m, true, 4);
            c.draw(m);
            EXPECT_FALSE(painted_outside(window)) << c.what << " width " << width;
        }
    }
}

// The clip rectangle is larger than the 640 x 480 screen, so it would let these points through by
// itself, and put_clipped has to respect the screen's own limits. The last pixel, (639, 479), must
// still be written, and it must be the only one painted at the end.
TEST_F(Draw, TheOnePixelWriteStaysOnTheScreenWhateverItsClip) {
    clear_screen();
    const Rect too_big{-10, -10, 2000, 2000};
    for (const auto& [x, y] : {std::pair{-1, 0}, {0, -1}, {640, 0}, {0, 480}, {639, 900}, {1000, 1000}}) {
        put_clipped(m, too_big, x, y, 4);
    }
    put_clipped(m, too_big, 639, 479, 4);
    EXPECT_EQ(screen_pixel(m, 639, 479), 4);
    EXPECT_FALSE(painted_outside({639, 479, 1, 1}));
}

// The line has 2^32 - 1 steps, more than an int can count. Window row 10 is screen row 90, and the
// window covers columns 100 to 399.
TEST_F(Draw, ALineAcrossTheWholeIntRangeFillsItsWindowRow) {
    open_window(m, 1, {100, 80, 300, 200});
    draw_line(m, INT_MIN, 10, INT_MAX, 10);
    for (int x = 100; x < 400; ++x) ASSERT_EQ(at(x, 90), 14) << x;
    EXPECT_EQ(at(99, 90), 0);
    EXPECT_EQ(at(400, 90), 0);
}

// In window coordinates the top lies at 1000050 - 1000000 = 50, which is screen row 130 in column
// 250. One column aside a circle this large falls by only about half a millionth of a pixel, so
// rows 129 and 131 must stay empty. The second circle does the same for the left end, at screen
// column 250 and row 180.
TEST_F(Draw, AHugeCircleShowsTheArcThatCrossesTheWindow) {
    open_window(m, 1, {100, 80, 300, 200});
    draw_circle(m, 150, 1000050, 1000000);
    EXPECT_EQ(at(250, 130), 14) << "the circle's top";
    EXPECT_EQ(at(250, 129), 0);
    EXPECT_EQ(at(250, 131), 0);
    EXPECT_EQ(at(249, 130) != 0, at(251, 130) != 0) << "symmetric about the centre's column";
    clear_screen();
    draw_circle(m, 1000150, 100, 1000000);
    EXPECT_EQ(at(250, 180), 14) << "the circle's left end";
    EXPECT_EQ(at(249, 180), 0);
    EXPECT_EQ(at(251, 180), 0);
    EXPECT_FALSE(painted_outside({100, 80, 300, 200}));
}

TEST_F(Draw, PixelsAndReadsAreRelativeToTheWindow) {
    open_window(m, 1, {100, 80, 300, 200});
    plot(m, 5, 6);
    EXPECT_EQ(at(105, 86), 14);
    EXPECT_EQ(read_pixel(m, 5, 6), 14);
    plot(m, -1, 0);  // outside the window, on the screen: not drawn
    EXPECT_EQ(at(99, 80), 0);
    EXPECT_EQ(read_pixel(m, -1, 0), 0) << "points outside the window are still read";
    // Window column -101 is screen column -1. Off the screen there is no pixel to read, and -1
    // cannot be mistaken for a colour.
    EXPECT_EQ(read_pixel(m, -101, 0), -1);
    EXPECT_EQ(read_pixel(m, INT_MAX, INT_MIN), -1);
}

// A window pen puts each point where plot puts it with that window current
// and that foreground colour, reduced to the mode's bits, and clipped the
// same way; it selects and sets nothing.
TEST_F(Draw, AWindowPenPlotsAsPlotDoesInItsWindowAndColourAndLeavesTheSettings) {
    constexpr Rect area{100, 50, 40, 30};
    open_window(m, 2, area);
    open_window(m, 3, Rect{300, 200, 20, 20});
    constexpr Pixel points[] = {
        {0, 0}, {39, 29}, {39, 0}, {0, 29}, {17, 11},     // inside, at every corner
        {-1, 0}, {40, 0}, {0, -1}, {0, 30},               // just outside each side
        {INT_MIN, 5}, {5, INT_MAX}, {INT_MAX, INT_MIN},   // far outside
    };
    // The second colour has bits beyond the 16 colours of this mode: 0x1C & 15 = 12.
    for (const int colour : {9, 0x1C}) {
        clear_screen();
        select_window(m, 2);
        set_foreground(m, colour);
        for (const Pixel& p : points) plot(m, p.first, p.second);
        const std::set<Pixel> by_plot = painted();

        clear_screen();
        // Window 3 and colours 4 and 5 are current while the pen draws in window 2, so a pen that
        // used the current window or foreground would paint elsewhere or in another colour. The
        // checks after it show that this selection is still in place.
        select_window(m, 3);
        set_colours(m, 4, 5);
        const WindowPen pen(m, 2, colour);
        for (const Pixel& p : points) pen.plot(p.first, p.second);
        EXPECT_EQ(painted(), by_plot) << "colour " << colour;
        // The sets compare positions only, so the colour is checked separately at one of the inner
        // points.
        EXPECT_EQ(at(area.x + 17, area.y + 11), colour & 15) << "colour " << colour;
        EXPECT_EQ(current_window(m), 3);
        EXPECT_EQ(m.draw.fg, 4);
        EXPECT_EQ(m.draw.bg, 5);
    }
    // Unrounded points go where the truncated ones go, the far and the
    // undefined ones nowhere.
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr std::pair<double, double> unrounded[] = {
        {0, 0}, {-0.0, 0}, {-0.5, 3}, {-0.999, 3}, {-1, 3}, {-1.001, 3}, {39.999, 29.5}, {40, 5}, {5, 30},
        {5, 29.999}, {17.7, -0.2}, {nan, 4}, {4, nan}, {inf, 4}, {-inf, 4}, {1e300, 4}, {4, -1e300},
        {2147483648.0, 1}, {-2147483649.0, 1},
    };
    clear_screen();
    // Window 3 is still selected from the loop above, and plot draws in the current window, so
    // window 2 has to be selected for the comparison.
    select_window(m, 2);
    set_foreground(m, 11);
    for (const auto& [x, y] : unrounded) plot(m, to_position(x), to_position(y));
    const std::set<Pixel> truncated = painted();
    clear_screen();
    const WindowPen pen(m, 2, 11);
    for (const auto& [x, y] : unrounded) pen.plot_at(x, y);
    EXPECT_EQ(painted(), truncated);
    // Five different pixels remain: (0, 0), (0, 3), (39, 29), (5, 29) and (17, 0). Truncation
    // toward zero brings -0.5 and -0.999 into column 0, while -1 and 40 stay outside.
    EXPECT_EQ(painted().size(), 5u);

    close_window(m, 2);
    clear_screen();
    // A negative number, a window just closed and one this test never opened: making a pen for
    // them must be possible, and its plots must do nothing.
    for (const int window : {-1, 2, 5}) {
        const WindowPen pen(m, window, 15);
        pen.plot(0, 0);
        pen.plot(1, 1);
        EXPECT_TRUE(painted().empty()) << "window " << window << " is not open";
    }
}

}  // namespace
