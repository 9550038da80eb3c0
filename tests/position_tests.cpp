// Doubles turned into drawing positions and segments: truncation toward zero,
// far values and NaN, and segments to far points cut along their direction.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/position.h"

namespace {

using namespace platform;

// Checks the conversion of doubles to int drawing coordinates in two forms. to_position turns one
// value into an int and has an answer for every input, even NaN, while to_segment fills a Segment
// and returns whether there is anything to draw. Single values and refused segments run from
// tables, and cut segments have tests of their own with end points worked out by hand. The limit
// in both is far_position, the half-width of a square around the origin.
constexpr double inf = std::numeric_limits<double>::infinity();
constexpr double nan = std::numeric_limits<double>::quiet_NaN();

struct PositionCase {
    double value;
    int expected;
};

// The row 1048575.9 pins far_position to 1048576, since truncation gives 1048575. NaN has a fixed
// result here, so a conversion that lets it reach a plain int cast, which is undefined, breaks the
// last row.
constexpr PositionCase position_cases[] = {
    // value            expected
    {0.0,               0},
    {0.9,               0},
    {-0.9,              0},
    {235.61,            235},
    {-235.61,           -235},
    {1048575.9,         far_position - 1},
    {far_position + 0.5, far_position},
    {1e300,             far_position},
    {-1e300,            -far_position},
    {inf,               far_position},
    {-inf,              -far_position},
    {nan,               -far_position},
};

TEST(Position, TruncatesTowardZeroAndClampsFarValues) {
    for (const auto& c : position_cases) EXPECT_EQ(to_position(c.value), c.expected) << c.value;
}

TEST(Position, SegmentsInsideTheFarSquareAreOnlyTruncated) {
    Segment s;
    ASSERT_TRUE(to_segment(152.7, 208.2, -235.61, 9.99, s));
    EXPECT_EQ(s.x1, 152);
    EXPECT_EQ(s.y1, 208);
    EXPECT_EQ(s.x2, -235);
    EXPECT_EQ(s.y2, 9);
}

TEST(Position, ASegmentToAFarPointKeepsItsDirection) {
    Segment s;
    // The slope is exactly (5e11 - 50) / (1e12 - 100) = 1/2, so the cut at x = 1048576 falls at y
    // = 100 + 1048476 / 2 = 524338. Clamping x and y separately would give 1048576 for both and
    // bend the line.
    ASSERT_TRUE(to_segment(100.0, 100.0, 1e12, 5e11 + 50.0, s));
    EXPECT_EQ(s.x1, 100);
    EXPECT_EQ(s.y1, 100);
    EXPECT_EQ(s.x2, far_position);
    // y - 100 = (x - 100) / 2 along the segment.
    EXPECT_NEAR(s.y2, 100 + (far_position - 100) / 2, 1);
}

TEST(Position, AFarStartIsCutAsPreciselyAsAFarEnd) {
    Segment forward;
    Segment backward;
    ASSERT_TRUE(to_segment(0.5, 0.5, 3e17, 1e17, forward));
    // Near 3e17 neighbouring doubles lie 64 apart, so a cut reckoned from the far end could miss
    // by many positions.
    ASSERT_TRUE(to_segment(3e17, 1e17, 0.5, 0.5, backward));
    // y = 0.5 + (x - 0.5) / 3 at x = far_position.
    EXPECT_EQ(forward.x2, far_position);
    // 0.5 + 1048575.5 / 3 = 349525.67, truncated.
    EXPECT_EQ(forward.y2, 349525);
    EXPECT_EQ(backward.x1, forward.x2);
    EXPECT_EQ(backward.y1, forward.y2);
    EXPECT_EQ(backward.x2, 0);
    EXPECT_EQ(backward.y2, 0);
}

TEST(Position, SegmentsBetweenTheLargestDoublesCrossTheWholeSquare) {
    // The difference big - (-big) overflows to infinity, so a slope taken from it directly would
    // be lost.
    const double big = std::numeric_limits<double>::max();
    Segment s;
    ASSERT_TRUE(to_segment(-big, 7.5, big, 7.5, s));
    EXPECT_EQ(s.x1, -far_position);
    EXPECT_EQ(s.x2, far_position);
    EXPECT_EQ(s.y1, 7);
    EXPECT_EQ(s.y2, 7);
    ASSERT_TRUE(to_segment(-3.5, 1e308, -3.5, -1e308, s));
    EXPECT_EQ(s.x1, -3);
    EXPECT_EQ(s.x2, -3);
    EXPECT_EQ(s.y1, far_position);
    EXPECT_EQ(s.y2, -far_position);
}

struct RefusedCase {
    double x1, y1, x2, y2;
};

constexpr RefusedCase refused_cases[] = {
    // x1        y1    x2     y2
    {nan,        0.0,  10.0,  10.0},
    {0.0,        0.0,  10.0,  nan},
    {inf,        0.0,  10.0,  10.0},
    {0.0,        -inf, 10.0,  10.0},
    {2e6,        0.0,  3e6,   5.0},    // wholly beyond the square
    {-2e6,       -2e6, 2e6,   -3e6},   // passes by a corner of it
};

// Infinity is refused here although to_position clamps it, because a segment to an infinite point
// has no usable direction.
TEST(Position, NaNInfiniteAndMissingSegmentsAreRefusedAndLeaveTheOutputAlone) {
    for (const auto& c : refused_cases) {
        Segment s{1, 2, 3, 4};
        EXPECT_FALSE(to_segment(c.x1, c.y1, c.x2, c.y2, s)) << c.x1 << "," << c.y1 << " " << c.x2 << "," << c.y2;
        EXPECT_EQ(s.x1, 1);
        EXPECT_EQ(s.y1, 2);
        EXPECT_EQ(s.x2, 3);
        EXPECT_EQ(s.y2, 4);
    }
}

}  // namespace
