// How a window shows the emulated screen: every mode fills a 4:3 picture, as
// on a monitor of the time, centred in the window with black bars; the mouse
// cursor and the rubber band are laid over the picture here and never enter
// the machine's pixels.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "platform/host.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace frontends::window {

// A colour as the 0xAARRGGBB word of an opaque pixel.
std::uint32_t argb_of(platform::Rgb c);

// The colours of all 256 colour numbers as the screen shows them now.
using Palette = std::array<std::uint32_t, 256>;
Palette argb_palette(const platform::Machine& m);

// The screen through its palette alone, without cursor or rubber band, as a
// snapshot has it: 0xAARRGGBB words, row by row.
std::vector<std::uint32_t> screen_argb(const platform::Machine& m);

// The largest 4:3 rectangle that fits a window_w x window_h area, centred.
// An empty area gives an empty rectangle.
platform::Rect letterbox(int window_w, int window_h);

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// The emulated screen pixel under window pixel (window_x, window_y) when the
// screen fills the letterbox of a window_w x window_h window. Points on the
// bars or outside the window are clamped to the nearest screen pixel.
ScreenPoint window_to_screen(int window_x, int window_y, int window_w, int window_h,
                             int screen_w, int screen_h);

// Rows of the picture: `count` rows from `first`; none when count is 0.
struct RowBand {
    int first = 0;
    int count = 0;
    bool empty() const { return count <= 0; }
    bool operator==(const RowBand&) const = default;
};

// The picture is composed again in blocks of this many columns, the blocks
// the machine marks its writes in; within each block the runs of rows that
// changed, over the columns that changed in them.
constexpr int damage_block_width = platform::written_block_width;

// The parts of the picture that changed: screen rectangles, each a run of
// changed rows of one column block over its changed columns, or such runs
// of neighbouring blocks in the same rows that meet at the blocks' edge.
// The overlay's may overlap the machine's.
struct Damage {
    std::vector<platform::Rect> rects;
    bool empty() const { return rects.empty(); }
    // From the first row that changed to the last, in any block.
    RowBand rows() const;
};

// The picture as 0xAARRGGBB words, screen-sized, row by row: the screen
// through its palette, then the rubber band and the mouse cursor on top.
// Only what the machine's writers touched is composed again, block by
// block, and nothing is compared, so a program that sits at a prompt costs
// no per-pixel work and a moving planet costs about the box it crosses. The cache takes the machine's damage (host.h): one cache a machine.
class FrameCache {
public:
    // How the words are laid out: 0xAARRGGBB (a window's texture), or with
    // red and blue traded (0xAABBGGRR), which little-endian memory holds as
    // the bytes R, G, B, A a browser's canvas takes.
    enum class Order { argb, canvas_rgba };
    explicit FrameCache(Order order = Order::argb) : order_(order) {}

    // Brings the picture up to date; gives what changed since the last
    // call, the whole screen after a change of mode or palette.
    Damage update(platform::Machine& m);
    const std::vector<std::uint32_t>& argb() const { return argb_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    // The rectangle the cursor and the rubber band cover on a w x h screen;
    // empty when neither is shown or it lies off the screen.
    static platform::Rect overlay_area(const platform::Overlay& o, int w, int h);

    bool valid_ = false;
    int width_ = 0;
    int height_ = 0;
    Palette palette_{};
    // What was laid over the picture, with only what shows kept: the mouse
    // while something follows it, the band's corner while it is shown.
    platform::Overlay overlay_;
    std::vector<std::uint32_t> argb_;
    Order order_;
};

// The arrow cursor's size; its hot spot is its top-left pixel.
constexpr int cursor_width = 10;
constexpr int cursor_height = 16;

}  // namespace frontends::window
