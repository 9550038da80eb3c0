// Snapshots of the emulated screen as indexed PNGs: each pixel's byte is its
// colour number and the palette is what the mode shows, so a test reads colour
// numbers back and a person sees the picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/language.h"
#include "platform/machine.h"
#include "platform/video.h"

namespace frontends {

// Writes the whole screen to path (relative paths from the current folder),
// one byte per pixel and a palette of colour_count entries. A new or regular
// file appears complete or not at all: the picture is written to a file of
// our own beside it (common/temporary_file.h) and renamed over it; a file there that the user may not
// write is refused ("Permission denied"), and one that is replaced keeps its
// permissions. A symbolic link stays and the file it leads to is written; a
// device or a pipe is written as it stands and never replaced, and a pipe
// that nobody reads fails at once; so is standard output named as a file
// (/dev/stdout, /dev/fd/1), where the shell put it. False with the reason in
// error, in `language` where the reason is ours and not the system's.
bool write_snapshot(const platform::Machine& m, const std::string& path, std::string& error,
                    Language language = Language::english);

struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;    // palette index per pixel, row by row
    std::vector<platform::Rgb> palette;  // 8-bit levels

    int at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// Reads an indexed PNG (any bit depth) back; false with the reason in error,
// also for a PNG that is not indexed.
bool read_indexed_png(const std::string& path, IndexedImage& out, std::string& error);

}  // namespace frontends
