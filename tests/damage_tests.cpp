// What the machine says it wrote: every writer marks the rows and columns of
// the column blocks it touched, and the host takes that as rectangles. The
// damage must hold every changed pixel and, in each column block, exactly
// the rows that changed, and no column beyond the 8-column parts of the
// changes each rectangle holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <set>
#include <vector>

#include "platform/blocks.h"
#include "platform/draw.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/text.h"
#include "platform/video.h"
#include "platform/windows.h"

namespace {

using namespace platform;

constexpr int screen_colour = 9;  // neither the foreground nor the background below

// Per column block, the rows in which a set of pixels lies.
struct BlockRows {
    std::vector<std::set<int>> rows;
    bool operator==(const BlockRows&) const = default;
};

void PrintTo(const BlockRows& rows, std::ostream* os) {
    for (std::size_t b = 0; b < rows.rows.size(); ++b) {
        if (rows.rows[b].empty()) continue;
        *os << " block " << b << ":";
        int run_start = -2, run_end = -2;
        const auto flush = [&] {
            if (run_start >= 0) *os << " " << run_start << "-" << run_end;
        };
        for (int y : rows.rows[b]) {
            if (y != run_end + 1) {
                flush();
                run_start = y;
            }
            run_end = y;
        }
        flush();
        *os << ";";
    }
}

BlockRows no_rows(int w) {
    return {std::vector<std::set<int>>(static_cast<std::size_t>((w + written_block_width - 1) / written_block_width))};
}

void include(BlockRows& rows, int x, int y) { rows.rows[static_cast<std::size_t>(x / written_block_width)].insert(y); }

// The rows per block that changed between two screens.
BlockRows changed_rows(const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after, int w) {
    BlockRows rows = no_rows(w);
    for (std::size_t i = 0; i < after.size(); ++i) {
        if (before[i] != after[i]) include(rows, static_cast<int>(i % w), static_cast<int>(i / w));
    }
    return rows;
}

// The columns a damage rectangle may take beyond the changed pixels it
// holds: a pixel's mark tells its part of 8 columns, no more.
constexpr int part_width = 1 << written_part_shift;

// Whether r reaches no further left and right than the parts of 8 columns
// that hold the first and the last changed pixel inside it (and holds one).
bool fits_its_changes(const Rect& r, const std::vector<std::uint8_t>& before, const std::vector<std::uint8_t>& after,
                      int w) {
    int first = w;
    int last = -1;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * w + x;
            if (before[i] == after[i]) continue;
            first = std::min(first, x);
            last = std::max(last, x);
        }
    }
    return last >= 0 && r.x >= first / part_width * part_width && r.x + r.w <= (last / part_width + 1) * part_width;
}

// The rows per block the damage covers; each of its rectangles must lie on
// the screen and overlap no other.
BlockRows damaged_rows(const ScreenDamage& damage, int w, int h) {
    BlockRows rows = no_rows(w);
    std::vector<bool> covered(static_cast<std::size_t>(w) * h, false);
    for (const Rect& r : damage.rects) {
        EXPECT_TRUE(r.w > 0 && r.h > 0 && r.x >= 0 && r.y >= 0 && r.x + r.w <= w && r.y + r.h <= h);
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                EXPECT_FALSE(covered[static_cast<std::size_t>(y) * w + x]) << "rectangles overlap at " << x << "," << y;
                covered[static_cast<std::size_t>(y) * w + x] = true;
                include(rows, x, y);
            }
        }
    }
    return rows;
}

class ScreenDamageTest : public ::testing::Test {
protected:
    ScreenDamageTest() { start_afresh(); }
    // One colour over the screen, so whatever a writer writes changes it.
    void start_afresh() {
        set_video_mode(m, mode_vga);
        restore_drawing_state(m, DrawState{});
        set_colours(m, screen_colour, screen_colour);
        fill_box(m, 0, 0, 639, 479);
        // A window away from the screen's corner, so window coordinates and
        // screen coordinates differ.
        open_window(m, 1, {100, 50, 400, 300});
        select_window(m, 1);
        set_colours(m, 15, 4);
        set_fill_pattern(m, 4);
        take_damage(m);
    }
    Machine m;
};

TEST_F(ScreenDamageTest, AMachineThatWroteNothingReportsNothing) {
    EXPECT_TRUE(take_damage(m).empty());
    // Reading, choosing a window and settings write nothing.
    read_pixel(m, 5, 5);
    select_window(m, 0);
    set_colours(m, 2, 3);
    set_dac_entry(m, 15, 63, 63, 63);  // what colour 15 already shows
    EXPECT_TRUE(take_damage(m).empty());
    // Everything clipped away writes nothing.
    select_window(m, 1);
    plot(m, -1, 10);
    draw_line(m, 500, -20, 900, -20);
    fill_box(m, 400, 300, 600, 400);
    EXPECT_TRUE(take_damage(m).empty());
}

TEST_F(ScreenDamageTest, EachWriterReportsTheRowsAndColumnsItChangedInEachColumnBlock) {
    static const Block block = [] {
        Machine source;
        set_video_mode(source, mode_vga);
        set_colours(source, 14, 1);
        set_fill_pattern(source, 6);
        fill_box(source, 0, 0, 99, 99);
        return save_block(source, 0, 0, 30, 20);
    }();
    struct Case {
        const char* what;
        void (*write)(Machine&);
    };
    const Case cases[] = {
        {"one pixel", [](Machine& mm) { plot(mm, 10, 10); }},
        {"one pixel on a block's last column", [](Machine& mm) { plot(mm, 27, 299); }},
        {"a pixel through a pen", [](Machine& mm) { WindowPen(mm, 1, 12).plot(200, 7); }},
        {"an unrounded pixel through a pen", [](Machine& mm) { WindowPen(mm, 1, 12).plot_at(300.9, 7.5); }},
        {"a solid line", [](Machine& mm) { draw_line(mm, 3, 4, 350, 120); }},
        {"a dashed wide line", [](Machine& mm) {
             set_line_style(mm, 2);
             set_line_width(mm, 5);
             draw_line(mm, 300, 20, 20, 250);
         }},
        {"a line with arrows", [](Machine& mm) {
             set_line_ends(mm, end_arrow, end_round);
             set_line_width(mm, 3);
             draw_line(mm, 50, 150, 250, 140);
         }},
        {"a line reaching far off", [](Machine& mm) { draw_line(mm, 20, 20, 2000000000, -1500000000); }},
        {"a box outline", [](Machine& mm) { draw_box(mm, 30, 40, 170, 90); }},
        {"a filled box", [](Machine& mm) { fill_box(mm, 60, 70, 130, 75); }},
        {"an ellipse", [](Machine& mm) { draw_ellipse(mm, 200, 150, 90, 40); }},
        {"a filled circle", [](Machine& mm) { fill_circle(mm, 390, 290, 30); }},
        // More spans than the machine keeps as rectangles: the rest widen
        // the rows of their blocks, which a round shape fills anyway.
        {"a large filled circle", [](Machine& mm) { fill_circle(mm, 200, 150, 140); }},
        {"an arc", [](Machine& mm) { draw_arc(mm, 100, 100, 60, 60, 30, 200); }},
        {"graphics text", [](Machine& mm) { draw_text(mm, 70, 100, "Hohlwelt"); }},
        {"text on the grid", [](Machine& mm) { print_at(mm, 3, 2, "Jahr ÄÖÜ"); }},
        {"a block", [](Machine& mm) { put_block(mm, block, 90, 30); }},
        {"a block cut by the window", [](Machine& mm) { put_block(mm, block, 385, -10); }},
        {"a window cleared", [](Machine& mm) { clear_window(mm, 1); }},
        {"two writes far apart", [](Machine& mm) {
             plot(mm, 0, 0);
             draw_text(mm, 300, 290, "x");
         }},
    };
    for (const Case& c : cases) {
        start_afresh();
        const std::vector<std::uint8_t> before = screen_pixels(m);
        c.write(m);
        const BlockRows changed = changed_rows(before, screen_pixels(m), 640);
        ASSERT_NE(changed, no_rows(640)) << c.what << " changed nothing: the case shows no fault";
        const ScreenDamage damage = take_damage(m);
        EXPECT_FALSE(damage.all) << c.what;
        EXPECT_EQ(damaged_rows(damage, 640, 480), changed) << c.what;
        for (const Rect& r : damage.rects) {
            EXPECT_TRUE(fits_its_changes(r, before, screen_pixels(m), 640))
                << c.what << ": " << r.x << "," << r.y << " " << r.w << "x" << r.h << " holds more columns than changed";
        }
        EXPECT_TRUE(take_damage(m).empty()) << c.what << ": taking the damage starts afresh";
    }
}

TEST_F(ScreenDamageTest, NeighbouringBlocksWrittenInTheSameRowsAreOneRectangle) {
    select_window(m, 0);
    set_colours(m, 15, 4);
    draw_line(m, 0, 200, 639, 200);
    const ScreenDamage across = take_damage(m);
    ASSERT_EQ(across.rects.size(), 1u);
    EXPECT_EQ(across.rects[0].x, 0);
    EXPECT_EQ(across.rects[0].y, 200);
    EXPECT_EQ(across.rects[0].w, 640);
    EXPECT_EQ(across.rects[0].h, 1);
}

TEST_F(ScreenDamageTest, AModeOrPaletteChangeMarksTheWholeScreen) {
    struct Case {
        const char* what;
        void (*change)(Machine&);
        int w, h;
    };
    const Case cases[] = {
        {"a DAC entry", [](Machine& mm) { set_dac_entry(mm, 3, 10, 20, 30); }, 640, 480},
        {"a mode", [](Machine& mm) { set_video_mode(mm, mode_cga_320); }, 320, 200},
        {"the CGA palette", [](Machine& mm) {
             set_video_mode(mm, mode_cga_320);
             take_damage(mm);
             select_cga_palette(mm, 0);
         }, 320, 200},
        {"a screen put back", [](Machine& mm) {
             const auto kept = copy_screen(mm);
             take_damage(mm);
             restore_screen(mm, *kept);
         }, 640, 480},
    };
    for (const Case& c : cases) {
        Machine fresh;
        set_video_mode(fresh, mode_vga);
        take_damage(fresh);
        c.change(fresh);
        const ScreenDamage damage = take_damage(fresh);
        EXPECT_TRUE(damage.all) << c.what;
        ASSERT_EQ(damage.rects.size(), 1u) << c.what;
        EXPECT_EQ(damage.rects[0].w, c.w) << c.what;
        EXPECT_EQ(damage.rects[0].h, c.h) << c.what;
        EXPECT_TRUE(take_damage(fresh).empty()) << c.what;
    }
}

}  // namespace
