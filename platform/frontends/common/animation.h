// The run's screen as an animation: a frame for each change of the screen,
// timed by machine time in hundredths of a second, as a GIF counts. What
// the frames are made of lives here; how they are written (giflib into a
// file, an encoder in a browser) is the sink's.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/language.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace frontends {

// Machine time in a hundredth of a second (clock.h counts 273000 units a second).
constexpr std::int64_t units_per_centisecond = 2730;
// Viewers show no frame shorter than this; changes closer together make one frame.
constexpr int shortest_frame_cs = 2;

// The screen as a frame sees it: its size, the colours its colour numbers
// show and the colour number of each pixel.
struct AnimationScreen {
    int width = 0;
    int height = 0;
    std::vector<platform::Rgb> palette;  // one entry per colour number of the mode
    std::vector<std::uint8_t> pixels;    // row by row

    bool same_palette(const AnimationScreen& other) const;
    bool operator==(const AnimationScreen& other) const;
};

// The screen of the machine now; nullopt in a text mode, which no frame shows.
std::optional<AnimationScreen> animation_screen(const platform::Machine& m);

// One frame as the sink writes it: the rectangle that changed since the
// frame before, shown for delay_cs hundredths of a second. Inside the
// rectangle a pixel of colour number `unchanged` (when not -1) keeps what
// the frames before left there; that number is none of the screen's own
// (the table holds twice the mode's colours) or, with 256 colours, one the
// rectangle's new pixels do not use. A frame whose palette is not the first
// frame's carries its own.
struct AnimationFrame {
    platform::Rect area;
    std::vector<std::uint8_t> pixels;    // area.w * area.h, row by row
    int unchanged = -1;
    std::vector<platform::Rgb> palette;  // the screen's colours when shown
    bool own_palette = false;            // differs from the first frame's
    int delay_cs = 0;
};

// The GIF's colour table for a palette: a power of two of at least twice the
// screen's colours (at most 256), the screen's colours first, the rest black.
std::vector<platform::Rgb> colour_table(const std::vector<platform::Rgb>& palette);

class AnimationSink {
public:
    virtual ~AnimationSink() = default;
    // A new animation of a width x height screen whose first palette is
    // `palette`; a second call drops what was written before it (the screen
    // changed its size). False with the reason in error.
    virtual bool begin(int width, int height, const std::vector<platform::Rgb>& palette, std::string& error) = 0;
    virtual bool frame(const AnimationFrame& frame, std::string& error) = 0;
    // The last frame has been given.
    virtual bool end(std::string& error) = 0;
};

// Watches the screen at the program's requests and hands the sink its
// frames. A frame starts where the screen differs from the frame before,
// on the hundredth-of-a-second grid counted from the animation's start, and
// lasts until the next (a change found at a request was drawn when the
// request before it returned, so it starts there): each delay is the whole hundredths between the
// starts, so the remainders carry on and the delays add up to the run's
// machine time. A change within two hundredths of the frame's start joins
// that frame, and the screen is looked at no more often than once a
// hundredth, so a busy screen costs no comparison at most requests. A
// change of the screen's size begins the animation anew.
class ScreenAnimation {
public:
    // The reasons of its own it gives are in `language`.
    explicit ScreenAnimation(AnimationSink& sink, Language language = Language::english)
        : sink_(sink), language_(language) {}

    // At a request of the program; false once the sink has failed (the
    // reason in error(), and nothing more is written).
    bool observe(const platform::Machine& m);
    // The animation ends at the machine's time, with the screen as it is
    // now as its last frame; false with the reason in error().
    bool finish(const platform::Machine& m);

    bool failed() const { return !error_.empty(); }
    const std::string& error() const { return error_; }
    // Frames handed to the sink so far.
    int frames_written() const { return frames_written_; }

private:
    struct Timed {
        AnimationScreen screen;
        std::int64_t start_cs = 0;
        int delay_cs = 0;
    };

    std::int64_t centiseconds(std::int64_t units) const { return (units - start_units_) / units_per_centisecond; }
    void look(const platform::Machine& m, std::int64_t drawn_units);
    void start(AnimationScreen screen, std::int64_t units);
    void hold_pending(std::int64_t until_cs);
    void write_held();
    bool fail(const std::string& why);

    AnimationSink& sink_;
    Language language_;
    std::string error_;
    bool started_ = false;
    std::int64_t start_units_ = 0;
    std::int64_t next_look_units_ = 0;
    std::int64_t last_request_units_ = -1;   // the latest request seen
    std::int64_t request_before_units_ = -1; // the one before it
    // What the frames written so far show; the frame that waits to be
    // written, its delay known; the frame on view, whose delay is not.
    AnimationScreen written_;
    std::optional<Timed> held_;
    Timed pending_;
    std::vector<platform::Rgb> first_palette_;
    int frames_written_ = 0;
};

// The frame that takes `before` to `after` (the same size): the bounding
// rectangle of the pixels that differ, or the whole screen when the palette
// changed or there is nothing before (before.width == 0). Empty area when
// they are equal.
AnimationFrame frame_between(const AnimationScreen& before, const AnimationScreen& after,
                             const std::vector<platform::Rgb>& first_palette);

}  // namespace frontends
