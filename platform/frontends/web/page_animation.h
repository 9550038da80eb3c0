// The animation button's GIF on the page: the frames of common/animation.h
// handed to the page's GIF encoder (omggif, bundled into the page at build
// time), which offers the file as a download at the end.
#pragma once

#include <string>
#include <vector>

#include "common/animation.h"

namespace frontends::web {

class PageAnimation : public AnimationSink {
public:
    // `file_name`: the download's name, "<program>-animation-<n>.gif".
    explicit PageAnimation(std::string file_name) : file_name_(std::move(file_name)) {}

    bool begin(int width, int height, const std::vector<platform::Rgb>& palette, std::string& error) override;
    bool frame(const AnimationFrame& frame, std::string& error) override;
    bool end(std::string& error) override;

private:
    std::string file_name_;
};

}  // namespace frontends::web
