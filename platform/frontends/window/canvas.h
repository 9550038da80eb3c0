// The whole window's picture: black bars, the screen scaled into its 4:3
// letterbox, and the front end's status line on top. It is drawn where
// something changed only, and says which window rectangles those are, so a
// window system can be handed just them. The status line lives here, never
// in the machine's screen, so snapshots and scripts never see it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "window/frame.h"
#include "window/scale.h"

namespace frontends::window {

// The status line's colours.
constexpr std::uint32_t status_background = 0xFF303030u;
constexpr std::uint32_t status_text = 0xFFFFFFFFu;

// How the status line is laid out in a window_w x window_h window with the
// picture in `box`: the 8 x 16 font enlarged twice on a large window, once
// where the text would not fit so; a text too long even then loses the
// middle, marked "...". The line goes on the bar below the picture where
// that is high enough, else over the picture's lower edge, left-aligned
// with the picture and cut at the window's right edge.
struct StatusLayout {
    platform::Rect area;
    int scale = 1;
    std::u32string text;
};
StatusLayout status_layout(int window_w, int window_h, platform::Rect box, const std::u32string& text);
// Draws the line into a picture `pitch` words wide.
void draw_status_line(std::uint32_t* pixels, int pitch, const StatusLayout& line);

class Canvas {
public:
    // Brings the canvas to a window_w x window_h window showing `frame`,
    // which changed in `damage` since the last call, with the status line
    // `status` (none when empty). Gives the window rectangles that changed:
    // all of the window after a change of its size or of the screen's.
    std::vector<platform::Rect> update(const FrameCache& frame, const Damage& damage, int window_w,
                                       int window_h, const std::string& status);
    // The next update draws everything again, as after the window was hidden.
    void invalidate() { valid_ = false; }
    // From the next update on, the canvas is drawn into `target`, `pitch`
    // words a row, which holds a picture of the window's size and which
    // nothing else writes (a window surface), instead of into pixels(); a
    // new target is drawn in full. Null: into pixels() again.
    void draw_into(std::uint32_t* target, int pitch);
    const std::uint32_t* target() const { return target_; }

    // The picture, while it is drawn into the canvas's own words.
    const std::vector<std::uint32_t>& pixels() const { return pixels_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    // Bars and picture, without the status line, in `area`.
    void paint(const FrameCache& frame, platform::Rect area);
    // Where the picture is drawn, and its words a row.
    std::uint32_t* out() { return target_ != nullptr ? target_ : pixels_.data(); }
    int pitch() const { return target_ != nullptr ? target_pitch_ : width_; }

    bool valid_ = false;
    int width_ = 0;
    int height_ = 0;
    int screen_w_ = 0;
    int screen_h_ = 0;
    AreaScaler scaler_;
    std::vector<std::uint32_t> pixels_;
    std::uint32_t* target_ = nullptr;
    int target_pitch_ = 0;
    std::u32string status_;
    StatusLayout line_;
};

}  // namespace frontends::window
