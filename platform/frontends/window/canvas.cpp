/*
 * Turns the composed screen, its damage list and a status text into window pixels, and lists the
 * window rectangles that were redrawn. Canvas::update drives it: a stale or resized canvas is
 * painted whole, otherwise only the damaged areas are, and the status line goes on last because
 * paint overwrites whatever lay there. Picture and line share one buffer, either the canvas's own
 * words or the target given to draw_into. The remembered sizes, scaler and line layout have to
 * match what that buffer holds, so a mismatch forces a full repaint.
 */
#include "window/canvas.h"

#include <algorithm>

#include "platform/text.h"

namespace frontends::window {
namespace {

constexpr std::uint32_t bar = 0xFF000000u;
constexpr int glyph_width = 8;

// Empty rectangles overlap nothing, and right and bottom edges are exclusive: x 0 with w 8 does
// not meet x 8.
bool overlap(const platform::Rect& a, const platform::Rect& b) {
    return a.w > 0 && a.h > 0 && b.w > 0 && b.h > 0 && a.x < b.x + b.w && b.x < a.x + a.w &&
           a.y < b.y + b.h && b.y < a.y + a.h;
}

// A miss in either direction gives a rectangle without width, so paint needs to test w alone.
platform::Rect intersection(const platform::Rect& a, const platform::Rect& b) {
    const int x0 = std::max(a.x, b.x);
    const int y0 = std::max(a.y, b.y);
    const int x1 = std::min(a.x + a.w, b.x + b.w);
    const int y1 = std::min(a.y + a.h, b.y + b.h);
    if (x1 <= x0 || y1 <= y0) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

}  // namespace

StatusLayout status_layout(int window_w, int window_h, platform::Rect box, const std::u32string& text) {
    StatusLayout line;
    if (text.empty() || window_w <= 0 || window_h <= 0) return line;
    const auto width = [](std::size_t chars, int k) { return static_cast<int>(chars) * glyph_width * k + 16 * k; };
    // In a 1280 x 960 window 78 characters doubled take 78 * 16 + 32 = 1280 pixels and just fit;
    // 79 fall back to single size.
    line.scale = window_h >= 960 && width(text.size(), 2) <= window_w ? 2 : 1;
    const int k = line.scale;
    const std::size_t fits = static_cast<std::size_t>(std::max((window_w - 16 * k) / (glyph_width * k), 0));
    line.text = text;
    if (text.size() > fits) {
        const std::u32string dots = U"...";
        // In a window 640 wide at single size fits is 78, so a text of 100 keeps 75: the first 37
        // and the last 38 around the dots.
        const std::size_t keep = fits > dots.size() ? fits - dots.size() : 0;
        line.text = text.substr(0, keep / 2) + dots + text.substr(text.size() - (keep - keep / 2));
        // With room for fewer than three characters the dots themselves are cut, down to nothing.
        line.text.resize(std::min(line.text.size(), fits));
    }
    const int line_h = platform::font_8x16().height * k + 8 * k;
    const int below = window_h - (box.y + box.h);
    // A 640 x 480 window has no bar below, so the 24 rows start at 456, over the picture; 800 x
    // 700 leaves 50 rows and the line starts at 676.
    const int y = below >= line_h ? window_h - line_h : std::max(box.y + box.h - line_h, 0);
    const int x = std::clamp(box.x, 0, window_w - 1);
    line.area = intersection({x, y, width(line.text.size(), k), line_h}, {0, 0, window_w, window_h});
    return line;
}

void draw_status_line(std::uint32_t* pixels, int pitch, const StatusLayout& line) {
    const platform::Font& font = platform::font_8x16();
    const platform::Rect area = line.area;
    const int scale = line.scale;
    if (area.w <= 0 || area.h <= 0) return;
    for (int y = area.y; y < area.y + area.h; ++y) {
        std::fill_n(pixels + static_cast<std::size_t>(y) * pitch + area.x, area.w, status_background);
    }
    // These margins are half of the 16 and 8 pixels, times the scale, that status_layout added.
    // Its area never starts left of or above the window, so glyphs need clipping only at the right
    // and bottom.
    const int left = area.x + 8 * scale;
    const int top = area.y + 4 * scale;
    for (std::size_t i = 0; i < line.text.size(); ++i) {
        const std::uint8_t* rows = platform::glyph_rows(font, line.text[i]);
        const int x0 = left + static_cast<int>(i) * glyph_width * scale;
        for (int row = 0; row < font.height; ++row) {
            for (int col = 0; col < glyph_width; ++col) {
                if ((rows[row] & (0x80 >> col)) == 0) continue;
                for (int dy = 0; dy < scale; ++dy) {
                    const int y = top + row * scale + dy;
                    if (y >= area.y + area.h) continue;
                    for (int dx = 0; dx < scale; ++dx) {
                        const int x = x0 + col * scale + dx;
                        if (x < area.x + area.w) pixels[static_cast<std::size_t>(y) * pitch + x] = status_text;
                    }
                }
            }
        }
    }
}

void Canvas::draw_into(std::uint32_t* target, int pitch) {
    if (target == target_ && pitch == target_pitch_) return;
    target_ = target;
    target_pitch_ = pitch;
    // A different buffer lacks everything drawn so far, so damage alone could not complete it.
    valid_ = false;
}

void Canvas::paint(const FrameCache& frame, platform::Rect area) {
    area = intersection(area, {0, 0, width_, height_});
    if (area.w <= 0) return;
    const platform::Rect box = scaler_.box();
    const int right = area.x + area.w;
    for (int y = area.y; y < area.y + area.h; ++y) {
        std::uint32_t* row = out() + static_cast<std::size_t>(y) * pitch();
        if (y < box.y || y >= box.y + box.h) {
            std::fill(row + area.x, row + right, bar);
            continue;
        }
        if (area.x < box.x) std::fill(row + area.x, row + std::min(box.x, right), bar);
        if (right > box.x + box.w) std::fill(row + std::max(area.x, box.x + box.w), row + right, bar);
    }
    // An empty frame has no pixels to scale, which leaves only the bars drawn.
    if (frame.width() > 0 && frame.height() > 0) scaler_.draw(frame.argb().data(), out(), pitch(), area);
}

std::vector<platform::Rect> Canvas::update(const FrameCache& frame, const Damage& damage, int window_w,
                                           int window_h, const std::string& status) {
    std::vector<platform::Rect> changed;
    // Negative sizes would turn into huge counts in the buffer's size below.
    window_w = std::max(window_w, 0);
    window_h = std::max(window_h, 0);
    const std::u32string text = platform::decode_utf8(status);
    if (!valid_ || window_w != width_ || window_h != height_ || frame.width() != screen_w_ ||
        frame.height() != screen_h_) {
        valid_ = true;
        width_ = window_w;
        height_ = window_h;
        screen_w_ = frame.width();
        screen_h_ = frame.height();
        scaler_.set(screen_w_, screen_h_, letterbox(window_w, window_h));
        if (target_ == nullptr) {
            pixels_.assign(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), bar);
        } else {
            pixels_.clear();
        }
        // The damage list is ignored here, since the whole frame is painted anyway.
        paint(frame, {0, 0, width_, height_});
        status_ = text;
        line_ = status_layout(width_, height_, scaler_.box(), status_);
        draw_status_line(out(), pitch(), line_);
        if (width_ > 0 && height_ > 0) changed.push_back({0, 0, width_, height_});
        return changed;
    }
    for (const platform::Rect& r : damage.rects) {
        const platform::Rect area = scaler_.affected(r);
        if (area.w <= 0) continue;
        paint(frame, area);
        changed.push_back(area);
    }
    const bool new_text = text != status_;
    if (new_text) {
        // The old line is wiped with its old layout, before line_ is replaced; a shorter new text
        // would otherwise leave the old one's end standing.
        paint(frame, line_.area);
        if (line_.area.w > 0) changed.push_back(line_.area);
        status_ = text;
        line_ = status_layout(width_, height_, scaler_.box(), status_);
    }
    // The line stays on top of whatever was drawn beneath it.
    const bool covered = std::any_of(changed.begin(), changed.end(),
                                     [&](const platform::Rect& r) { return overlap(r, line_.area); });
    // Even a partly covered line is drawn again in full, so the rectangles returned may overlap.
    if (line_.area.w > 0 && (new_text || covered)) {
        draw_status_line(out(), pitch(), line_);
        changed.push_back(line_.area);
    }
    return changed;
}

}  // namespace frontends::window
