// An animation written as a looping GIF file through giflib: the screen's
// own colour numbers and palette, each frame the rectangle that changed,
// left in place for the next (no disposal).
#pragma once

#include <iostream>
#include <memory>
#include <string>

#include "common/animation.h"
#include "common/language.h"
#include "common/options.h"
#include "platform/machine.h"

namespace frontends {

class TemporaryFile;

class GifFile : public AnimationSink {
public:
    // The reasons of its own it gives are in `language`.
    explicit GifFile(Language language = Language::english);
    ~GifFile() override;  // a file never ended is removed
    GifFile(const GifFile&) = delete;
    GifFile& operator=(const GifFile&) = delete;

    // Where the GIF goes. A new or regular file is written beside it and
    // renamed over it at the end, so it appears whole or not at all (a file
    // that is replaced keeps its permissions); a pipe or a device gets the
    // whole GIF at the end, opened without waiting. False with the reason.
    bool open(const std::string& path, std::string& error);
    const std::string& path() const { return path_; }

    bool begin(int width, int height, const std::vector<platform::Rgb>& palette, std::string& error) override;
    bool frame(const AnimationFrame& frame, std::string& error) override;
    bool end(std::string& error) override;

    struct Encoder;

private:
    bool put_in_place(std::string& error);
    void discard();

    Language language_;
    std::string path_;
    std::unique_ptr<TemporaryFile> part_;  // the file beside the target; none for a pipe or device
    int fd_ = -1;        // the file written now: part_, or an unnamed one
    std::unique_ptr<Encoder> encoder_;
};

// An animation of a whole run into a GIF file: the screen at each request
// of the program, the last frame at the run's end. What a front end's host
// holds for --animation and the window's animation key.
class RunAnimation {
public:
    // What it says, and the reasons it gives, are in `language`.
    explicit RunAnimation(Language language = Language::english) : language_(language) {}
    // Starts the file; false with the reason.
    bool start(const std::string& path, std::string& error);
    bool recording() const { return animation_ != nullptr; }
    // A recording that stopped because its file could not be written.
    bool failed() const { return failed_; }
    const std::string& path() const { return path_; }
    Language language() const { return language_; }
    // At every request while recording; a failure ends the recording and
    // says why once on `messages`.
    void on_request(const platform::Machine& m, const std::string& program, std::ostream& messages = std::cerr);
    // Ends it with the screen now; false with the reason.
    bool finish(const platform::Machine& m, std::string& error);

private:
    Language language_;
    std::string path_;
    bool failed_ = false;
    std::unique_ptr<GifFile> file_;
    std::unique_ptr<ScreenAnimation> animation_;
};

// Before a run: with --animation, starts its file; false with a message
// when it cannot be made (the run ends there with status 3). The messages
// of these two are in the animation's language.
bool start_animation(RunAnimation& animation, const Options& options, const std::string& program,
                     std::ostream& messages = std::cerr);

// After a run: the animation under way, if any, ends with the screen on
// view; one that cannot be written makes a status 0 a 3, with a message.
int finish_animation(int status, RunAnimation& animation, const platform::Machine& m, const std::string& program,
                     std::ostream& messages = std::cerr);

}  // namespace frontends
