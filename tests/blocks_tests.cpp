// Screen blocks: saving a rectangle with both corners, putting it back
// anywhere, clipping to the window, and empty blocks.
#include <gtest/gtest.h>

#include <climits>

#include "platform/blocks.h"
#include "platform/video.h"
#include "platform/windows.h"

namespace {

using namespace platform;

class Blocks : public ::testing::Test {
protected:
    void SetUp() override {
        set_video_mode(m, mode_vga);
        // Every pixel a colour of its own place, so a misplaced copy shows.
        for (int y = 0; y < screen_height(m); ++y) {
            for (int x = 0; x < screen_width(m); ++x) set(x, y, 1 + (x * 7 + y * 3) % 15);
        }
    }
    int at(int x, int y) const { return screen_pixel(m, x, y); }
    void set(int x, int y, int c) { m.video.pixels[static_cast<std::size_t>(y) * screen_width(m) + x] = c; }
    void clear() { std::fill(m.video.pixels.begin(), m.video.pixels.end(), 0); }

    Machine m{platform::Adapter::vga};
};

TEST_F(Blocks, ASavedBlockHoldsBothCornersAndComesBackInPlace) {
    const auto before = m.video.pixels;
    const Block b = save_block(m, 88, 88, 112, 111);  // a symbol box: 25 x 24
    EXPECT_EQ(b.w, 25);
    EXPECT_EQ(b.h, 24);
    clear();
    put_block(m, b, 88, 88);
    for (int y = 87; y <= 112; ++y) {
        for (int x = 87; x <= 113; ++x) {
            const bool inside = x >= 88 && x <= 112 && y >= 88 && y <= 111;
            const int expected = inside ? before[static_cast<std::size_t>(y) * 640 + x] : 0;
            ASSERT_EQ(at(x, y), expected) << x << "," << y;
        }
    }
}

// Rows are copied by length: short, a symbol's width and wide ones each
// their own way. Every width from 1 to 40 saves exactly its rectangle, on the
// screen and cut at the left edge, and puts it back with nothing beside it.
TEST_F(Blocks, EveryRowWidthIsSavedAndPutPixelForPixel) {
    const auto before = m.video.pixels;
    const auto was = [&](int x, int y) { return static_cast<int>(before[static_cast<std::size_t>(y) * 640 + x]); };
    for (int w = 1; w <= 40; ++w) {
        for (const int left : {200, -3}) {
            m.video.pixels = before;
            const Block b = save_block(m, left, 50, left + w - 1, 52);
            ASSERT_EQ(b.w, w);
            for (int y = 0; y < 3; ++y) {
                for (int x = 0; x < w; ++x) {
                    const int sx = left + x;
                    ASSERT_EQ(b.pixels[static_cast<std::size_t>(y * w + x)], sx < 0 ? 0 : was(sx, 50 + y))
                        << "width " << w << " from " << left << " at " << x << "," << y;
                }
            }
            clear();
            put_block(m, b, 300, 100);
            for (int y = 99; y <= 103; ++y) {
                for (int x = 299; x <= 300 + w; ++x) {
                    const bool inside = x >= 300 && x < 300 + w && y >= 100 && y < 103;
                    const int expected = inside ? b.pixels[static_cast<std::size_t>((y - 100) * w + x - 300)] : 0;
                    ASSERT_EQ(at(x, y), expected) << "width " << w << " from " << left << " at " << x << "," << y;
                }
            }
        }
    }
}

TEST_F(Blocks, CornersMayBeGivenInEitherOrder) {
    const Block a = save_block(m, 10, 20, 30, 25);
    const Block b = save_block(m, 30, 25, 10, 20);
    const Block c = save_block(m, 10, 25, 30, 20);
    EXPECT_EQ(a.pixels, b.pixels);
    EXPECT_EQ(a.pixels, c.pixels);
}

TEST_F(Blocks, BlocksAreSavedAndPutRelativeToTheWindow) {
    const int corner = at(105, 206);
    open_window(m, 1, {100, 200, 50, 50});
    const Block b = save_block(m, 5, 6, 5, 6);
    EXPECT_EQ(b.pixels.at(0), corner);
    put_block(m, b, 0, 0);
    EXPECT_EQ(at(100, 200), corner);
}

TEST_F(Blocks, PuttingIsClippedToTheWindow) {
    const Block b = save_block(m, 0, 0, 39, 39);
    clear();
    const Rect window{100, 200, 50, 50};
    open_window(m, 1, window);
    put_block(m, b, 30, -10);  // sticks out at the top and the right
    for (int y = 180; y < 260; ++y) {
        for (int x = 90; x < 180; ++x) {
            const bool in_window = x >= 100 && x < 150 && y >= 200 && y < 250;
            const bool in_block = x >= 130 && x < 170 && y >= 190 && y < 230;
            if (in_window && in_block) {
                ASSERT_EQ(at(x, y), 1 + ((x - 130) * 7 + (y - 190) * 3) % 15) << x << "," << y;
            } else {
                ASSERT_EQ(at(x, y), 0) << x << "," << y;
            }
        }
    }
}

TEST_F(Blocks, OffScreenPartsAreSavedAsColourZero) {
    const Block b = save_block(m, -2, -1, 1, 0);
    ASSERT_EQ(b.w, 4);
    ASSERT_EQ(b.h, 2);
    EXPECT_EQ(b.pixels, (std::vector<std::uint8_t>{0, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(at(0, 0)),
                                                   static_cast<std::uint8_t>(at(1, 0))}));
}

TEST_F(Blocks, ABlockReachingFarOffTheScreenKeepsItsPartOnTheScreen) {
    const auto before = m.video.pixels;
    const Block b = save_block(m, -100000, 5, 10, 7);
    clear();
    put_block(m, b, -100000, 5);
    for (int x = 0; x <= 10; ++x) {
        EXPECT_EQ(at(x, 5), before[5 * 640 + x]) << "x " << x;
        EXPECT_EQ(at(x, 7), before[7 * 640 + x]) << "x " << x;
    }
    EXPECT_EQ(at(11, 5), 0) << "right of the block";
    EXPECT_EQ(at(0, 8), 0) << "below the block";
}

// Saving into a block that held another rectangle gives what a fresh save
// gives, offsets and all, in the storage it had when that is large enough.
TEST_F(Blocks, SavingIntoABlockReplacesAllItHeld) {
    struct Case {
        const char* what;
        int before[4];  // the rectangle the block held first
        int now[4];
        bool same_storage;
    };
    const Case cases[] = {
        {"a symbol box moved on", {88, 88, 112, 111}, {90, 91, 114, 114}, true},
        {"from far off the screen to on it", {-100000, 5, 10, 7}, {3, 4, 8, 6}, true},
        {"from on the screen to far off it", {3, 4, 8, 6}, {-100000, 5, 10, 7}, false},
        {"a larger one", {0, 0, 1, 1}, {0, 0, 39, 39}, false},
        {"to an empty rectangle", {0, 0, 9, 9}, {INT_MAX, INT_MAX, INT_MAX, INT_MAX}, true},
        // The old pixels are all colours 1 to 15: the parts off the screen
        // must become colour 0 in storage that held them.
        {"over old pixels, off the left and the top", {0, 0, 39, 39}, {-3, -2, 5, 4}, true},
        {"over old pixels, off the right and the bottom", {0, 0, 39, 39}, {630, 470, 645, 485}, true},
        {"over old pixels, wholly off to the right", {0, 0, 39, 39}, {700, 5, 710, 9}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Block b = save_block(m, c.before[0], c.before[1], c.before[2], c.before[3]);
        const std::uint8_t* storage = b.pixels.data();
        save_block_into(m, b, c.now[0], c.now[1], c.now[2], c.now[3]);
        const Block fresh = save_block(m, c.now[0], c.now[1], c.now[2], c.now[3]);
        EXPECT_EQ(b.w, fresh.w);
        EXPECT_EQ(b.h, fresh.h);
        EXPECT_EQ(b.x_offset, fresh.x_offset);
        EXPECT_EQ(b.y_offset, fresh.y_offset);
        EXPECT_EQ(b.pixels, fresh.pixels);
        if (c.same_storage) {
            EXPECT_EQ(b.pixels.data(), storage) << "no new storage";
        }
    }
}

TEST_F(Blocks, EmptyAndMalformedBlocksPutNothing) {
    const auto before = m.video.pixels;
    put_block(m, Block{}, 10, 10);
    Block without_pixels;
    without_pixels.w = 5;
    without_pixels.h = 5;
    put_block(m, without_pixels, 10, 10);
    EXPECT_EQ(m.video.pixels, before);
}

TEST_F(Blocks, ExtremePositionsStayOnTheScreen) {
    const auto before = m.video.pixels;
    const Block huge = save_block(m, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    EXPECT_FALSE(huge.empty());
    const Block small = save_block(m, 0, 0, 9, 9);
    put_block(m, small, INT_MAX, INT_MIN);
    put_block(m, small, INT_MIN, INT_MAX);
    put_block(m, huge, INT_MIN, INT_MIN);
    EXPECT_EQ(m.video.pixels, before);
}

}  // namespace
