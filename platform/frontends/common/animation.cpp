// Frames of the run's screen on the hundredth-of-a-second grid: the frame on
// view waits until the next change says how long it lasted, and the frame
// before it waits once more, so a last frame too short to be seen can still
// join it.
#include "common/animation.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/host_texts.h"
#include "platform/clock.h"
#include "platform/host.h"

namespace frontends {
namespace {

bool same_colours(const std::vector<platform::Rgb>& a, const std::vector<platform::Rgb>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].r != b[i].r || a[i].g != b[i].g || a[i].b != b[i].b) return false;
    }
    return true;
}

std::vector<platform::Rgb> shown_palette(const platform::Machine& m) {
    std::vector<platform::Rgb> palette(static_cast<std::size_t>(platform::colour_count(m)));
    for (std::size_t c = 0; c < palette.size(); ++c) palette[c] = platform::shown_colour(m, static_cast<int>(c));
    return palette;
}

bool text_mode(const platform::Machine& m) {
    const int mode = platform::query_video_mode(m).mode;
    return mode == platform::mode_text || mode == platform::mode_mono_text;
}

// The machine's screen is what `screen` holds, compared where it lies.
bool shows(const platform::Machine& m, const AnimationScreen& screen) {
    if (platform::screen_width(m) != screen.width || platform::screen_height(m) != screen.height) return false;
    if (!same_colours(shown_palette(m), screen.palette)) return false;
    const std::vector<std::uint8_t>& pixels = platform::screen_pixels(m);
    return pixels.size() == screen.pixels.size() &&
           std::memcmp(pixels.data(), screen.pixels.data(), pixels.size()) == 0;
}

// A colour number that none of the rectangle's new pixels has, for a mode
// whose colours fill the whole table; -1 when it uses them all.
int unused_colour(const AnimationScreen& before, const AnimationScreen& after, const platform::Rect& area) {
    std::vector<bool> used(256, false);
    for (int y = area.y; y < area.y + area.h; ++y) {
        const std::size_t row = static_cast<std::size_t>(y) * after.width;
        for (int x = area.x; x < area.x + area.w; ++x) {
            if (before.pixels[row + x] != after.pixels[row + x]) used[after.pixels[row + x]] = true;
        }
    }
    const auto free = std::find(used.begin(), used.end(), false);
    return free == used.end() ? -1 : static_cast<int>(free - used.begin());
}

}  // namespace

bool AnimationScreen::same_palette(const AnimationScreen& other) const {
    return same_colours(palette, other.palette);
}

bool AnimationScreen::operator==(const AnimationScreen& other) const {
    return width == other.width && height == other.height && same_palette(other) && pixels == other.pixels;
}

std::optional<AnimationScreen> animation_screen(const platform::Machine& m) {
    if (text_mode(m)) return std::nullopt;
    return AnimationScreen{platform::screen_width(m), platform::screen_height(m), shown_palette(m),
                           platform::screen_pixels(m)};
}

std::vector<platform::Rgb> colour_table(const std::vector<platform::Rgb>& palette) {
    std::size_t size = 2;
    while (size < 2 * palette.size() && size < 256) size *= 2;
    std::vector<platform::Rgb> table(size);
    std::copy_n(palette.begin(), std::min(palette.size(), size), table.begin());
    return table;
}

AnimationFrame frame_between(const AnimationScreen& before, const AnimationScreen& after,
                             const std::vector<platform::Rgb>& first_palette) {
    AnimationFrame frame;
    frame.palette = after.palette;
    frame.own_palette = !same_colours(after.palette, first_palette);
    if (before.width == 0 || !before.same_palette(after)) {
        frame.area = {0, 0, after.width, after.height};
        frame.pixels = after.pixels;
        return frame;
    }
    const int w = after.width;
    auto row_differs = [&](int y) {
        const std::size_t at = static_cast<std::size_t>(y) * w;
        return std::memcmp(&before.pixels[at], &after.pixels[at], static_cast<std::size_t>(w)) != 0;
    };
    int top = 0;
    while (top < after.height && !row_differs(top)) ++top;
    if (top == after.height) return frame;  // nothing changed
    int bottom = after.height - 1;
    while (!row_differs(bottom)) --bottom;
    int left = w;
    int right = -1;
    for (int y = top; y <= bottom; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * w;
        for (int x = 0; x < left; ++x) {
            if (before.pixels[at + x] != after.pixels[at + x]) {
                left = x;
                break;
            }
        }
        for (int x = w - 1; x > right; --x) {
            if (before.pixels[at + x] != after.pixels[at + x]) {
                right = x;
                break;
            }
        }
    }
    frame.area = {left, top, right - left + 1, bottom - top + 1};
    // Pixels that stay as they were become one colour number, which makes
    // long runs for the compression wherever little moved.
    frame.unchanged = after.palette.size() < 256 ? static_cast<int>(after.palette.size())
                                                 : unused_colour(before, after, frame.area);
    frame.pixels.resize(static_cast<std::size_t>(frame.area.w) * frame.area.h);
    std::size_t i = 0;
    for (int y = top; y <= bottom; ++y) {
        const std::size_t at = static_cast<std::size_t>(y) * w;
        for (int x = left; x <= right; ++x, ++i) {
            const std::uint8_t now = after.pixels[at + x];
            frame.pixels[i] = frame.unchanged >= 0 && before.pixels[at + x] == now
                                  ? static_cast<std::uint8_t>(frame.unchanged)
                                  : now;
        }
    }
    return frame;
}

bool ScreenAnimation::observe(const platform::Machine& m) {
    if (failed()) return false;
    const std::int64_t units = platform::machine_units(m);
    if (units != last_request_units_) {
        request_before_units_ = last_request_units_;
        last_request_units_ = units;
    }
    if (started_ && units < next_look_units_) return true;
    look(m, request_before_units_);
    return !failed();
}

bool ScreenAnimation::finish(const platform::Machine& m) {
    if (failed()) return false;
    const std::int64_t units = platform::machine_units(m);
    // Ended at a request already seen, the screen was drawn before it.
    look(m, units == last_request_units_ ? request_before_units_ : last_request_units_);
    if (failed()) return false;
    if (!started_) return fail(host_text(language_, HostText::screen_showed_no_picture));
    const std::int64_t end_cs = centiseconds(units);
    const std::int64_t last_cs = end_cs - pending_.start_cs;
    if (held_ && last_cs < shortest_frame_cs) {
        // Too short to be seen: the frame before shows it for the time both had.
        held_->screen = std::move(pending_.screen);
        held_->delay_cs += static_cast<int>(last_cs);
    } else {
        hold_pending(end_cs);
    }
    write_held();
    if (failed()) return false;
    std::string why;
    return sink_.end(why) || fail(why);
}

// Drawing takes no machine time: what a request finds on the screen was
// drawn when the request before it returned, and that is where its frame
// starts (after a long wait, the wait's start).
void ScreenAnimation::look(const platform::Machine& m, std::int64_t drawn_units) {
    const std::int64_t units = platform::machine_units(m);
    if (text_mode(m)) {
        next_look_units_ = units + units_per_centisecond;
        return;
    }
    if (!started_ || platform::screen_width(m) != pending_.screen.width ||
        platform::screen_height(m) != pending_.screen.height) {
        start(*animation_screen(m), units);
        return;
    }
    if (shows(m, pending_.screen)) {
        next_look_units_ = start_units_ + (centiseconds(units) + 1) * units_per_centisecond;
        return;
    }
    const std::int64_t drawn_cs = std::min(centiseconds(std::max(drawn_units, start_units_)), centiseconds(units));
    if (drawn_cs - pending_.start_cs >= shortest_frame_cs) {
        hold_pending(drawn_cs);
        pending_.start_cs = drawn_cs;
    } else if (centiseconds(units) - pending_.start_cs >= shortest_frame_cs) {
        // Drawn within the frame's first two hundredths and seen later: it
        // starts as soon as a frame may.
        hold_pending(pending_.start_cs + shortest_frame_cs);
        pending_.start_cs += shortest_frame_cs;
    }
    // Otherwise the change joins the frame on view (only the end looks so soon).
    pending_.screen = *animation_screen(m);
    next_look_units_ = start_units_ + (pending_.start_cs + shortest_frame_cs) * units_per_centisecond;
}

void ScreenAnimation::start(AnimationScreen screen, std::int64_t units) {
    std::string why;
    if (!sink_.begin(screen.width, screen.height, screen.palette, why)) {
        fail(why);
        return;
    }
    started_ = true;
    start_units_ = units;
    next_look_units_ = units + shortest_frame_cs * units_per_centisecond;
    written_ = AnimationScreen{};
    held_.reset();
    first_palette_ = screen.palette;
    pending_ = Timed{std::move(screen), 0, 0};
    frames_written_ = 0;
}

void ScreenAnimation::hold_pending(std::int64_t until_cs) {
    if (held_) write_held();
    held_ = Timed{std::move(pending_.screen), pending_.start_cs, static_cast<int>(until_cs - pending_.start_cs)};
    pending_.screen = AnimationScreen{};
}

void ScreenAnimation::write_held() {
    if (!held_ || failed()) return;
    AnimationFrame frame = frame_between(written_, held_->screen, first_palette_);
    if (frame.area.w == 0) {
        // The screen came back to what the frame before showed: one pixel
        // as it stands carries the time.
        frame.area = {0, 0, 1, 1};
        frame.pixels = {held_->screen.pixels[0]};
    }
    frame.delay_cs = held_->delay_cs;
    std::string why;
    if (!sink_.frame(frame, why)) {
        fail(why);
        return;
    }
    ++frames_written_;
    written_ = std::move(held_->screen);
    held_.reset();
}

bool ScreenAnimation::fail(const std::string& why) {
    error_ = why.empty() ? "cannot write the animation" : why;
    return false;
}

}  // namespace frontends
