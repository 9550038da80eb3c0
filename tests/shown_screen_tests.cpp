// The page's copy of the screen it drew from: of a rectangle the machine
// touched, only the pixels that really changed are drawn again.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "web/shown_screen.h"

namespace {

using frontends::web::ShownScreen;

constexpr int width = 64;
constexpr int height = 48;

struct Change {
    int x, y;
    std::uint32_t colour;
};

bool same(platform::Rect a, platform::Rect b) {
    if (a.w <= 0 || a.h <= 0) return b.w <= 0 || b.h <= 0;
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

TEST(ShownScreen, ARectangleShrinksToThePixelsThatChanged) {
    constexpr std::uint32_t sky = 0xFF0000AAu;
    struct Case {
        const char* what;
        std::vector<Change> changes;
        platform::Rect touched;
        platform::Rect want;
    };
    const Case cases[] = {
        {"nothing written", {}, {0, 0, width, height}, {}},
        {"written with what was there", {{5, 5, sky}}, {0, 0, 16, 16}, {}},
        {"one pixel", {{9, 7, 0xFFFFFFFFu}}, {8, 0, 8, 16}, {9, 7, 1, 1}},
        {"two pixels far apart", {{17, 3, 1u}, {30, 20, 2u}}, {16, 0, 16, 24}, {17, 3, 14, 18}},
        {"the rectangle's corners", {{16, 0, 1u}, {31, 23, 2u}}, {16, 0, 16, 24}, {16, 0, 16, 24}},
        {"a change outside it", {{40, 40, 1u}}, {0, 0, 32, 32}, {}},
        {"cut at the screen's edge", {{63, 47, 1u}, {60, 45, 1u}}, {56, 40, 16, 16}, {60, 45, 4, 3}},
        {"off the screen", {{0, 0, 1u}}, {-20, -20, 10, 10}, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::uint32_t> screen(static_cast<std::size_t>(width) * height, sky);
        ShownScreen shown;
        shown.take(screen.data(), width, height);
        for (const Change& change : c.changes) screen[static_cast<std::size_t>(change.y) * width + change.x] = change.colour;
        EXPECT_TRUE(same(shown.changed(screen.data(), c.touched), c.want)) << c.what;
        // What was reported counts as drawn; asked again, nothing is left
        // but what lay outside the rectangle.
        EXPECT_TRUE(same(shown.changed(screen.data(), c.touched), {})) << c.what << ", asked again";
    }
}

// A change outside the rectangle asked about is not taken as drawn: it is
// found when a rectangle that holds it is asked about, and a pixel written
// back to what was drawn is no change.
TEST(ShownScreen, WhatWasNotAskedAboutIsFoundLater) {
    std::vector<std::uint32_t> screen(static_cast<std::size_t>(width) * height, 0xFF000000u);
    ShownScreen shown;
    shown.take(screen.data(), width, height);
    screen[5 * width + 50] = 0xFF00FF00u;
    screen[6 * width + 2] = 0xFFFF0000u;
    EXPECT_TRUE(same(shown.changed(screen.data(), {0, 0, 8, 8}), {2, 6, 1, 1}));
    screen[5 * width + 50] = 0xFF000000u;
    EXPECT_TRUE(same(shown.changed(screen.data(), {0, 0, width, height}), {}));
    screen[5 * width + 50] = 0xFF00FF00u;
    EXPECT_TRUE(same(shown.changed(screen.data(), {0, 0, width, height}), {50, 5, 1, 1}));
}

}  // namespace
