// Snapshots of the emulated screen as indexed PNGs: each pixel's byte is its
// colour number and the palette is what the mode shows, so a test reads colour
// numbers back and a person sees the picture.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/machine.h"
#include "platform/video.h"

namespace frontends {

// Writes the whole screen to path (relative paths from the current folder),
// one byte per pixel and a palette of colour_count entries. A new or regular
// file appears complete or not at all: the picture is written to a file of
// our own beside it and renamed over it; a file there that the user may not
// write is refused ("Permission denied"), and one that is replaced keeps its
// permissions. A symbolic link stays and the file it leads to is written; a
// device or a pipe is written as it stands and never replaced, and a pipe
// that nobody reads fails at once. False with the reason in error.
bool write_snapshot(const platform::Machine& m, const std::string& path, std::string& error);

// The n-th name write_snapshot tries for its temporary file in folder (empty:
// the current one), a short hidden name of this process.
std::string temporary_snapshot_name(const std::string& folder, int n);

// For a run that SIGINT or SIGTERM ends by their default action (headless):
// a snapshot being written then has its temporary file removed first. A
// signal the run was started to ignore, or one with a handler of its own,
// is left as it is.
void remove_snapshot_temporaries_on_signals();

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
