// The paper as an ESC/P dot-matrix printer would have printed a byte stream:
// bit images (ESC *), paper feed (ESC J, line feed, ESC 2) and carriage
// returns, dot by dot at each density's true spacing, on an 8-inch print
// line at one common resolution. Every other byte is skipped and counted, so
// any stream at all gives a picture. No files and no image library: the
// result is a buffer that each front end saves its own way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace escp {

constexpr int pixels_per_inch = 360;
constexpr int print_line_inches = 8;
constexpr int page_width = pixels_per_inch * print_line_inches;
// Paper beyond this is not drawn (its dots are counted); an endless feed
// from a broken stream cannot ask for endless memory.
constexpr int longest_paper_inches = 100;

// Which print head the stream is for: an 8-pin head (needles 1/72 inch
// apart, ESC J in 1/216 inch) or a 24-pin one (1/180 inch, ESC J in 1/180
// inch, 8-dot images every third needle, 1/60 inch). From the stream, the
// head has 24 pins when any bit image uses a mode of 32 or more.
enum class Head { from_stream, pins_8, pins_24 };

// Black dots on white paper, one bit a pixel, row by row, the most
// significant bit of each byte leftmost.
struct Printout {
    int width = page_width;
    int height = 1;                  // the paper fed, at least one row
    int pins = 8;                    // the head it was printed with
    std::vector<std::uint8_t> rows;  // (width / 8) bytes a row
    std::size_t skipped_bytes = 0;   // bytes of sequences this printer does not know
    std::size_t dots_off_paper = 0;  // dots beyond the print line or the longest paper

    int row_bytes() const { return width / 8; }
    bool inked(int x, int y) const;
};

// Renders a whole stream. Never fails: unknown or cut-off sequences are
// skipped and counted.
Printout render(const std::uint8_t* bytes, std::size_t count, Head head = Head::from_stream);
inline Printout render(const std::vector<std::uint8_t>& bytes, Head head = Head::from_stream) {
    return render(bytes.data(), bytes.size(), head);
}

// A dot is a disc as wide as the needle that strikes it: 1/72 inch on the
// 8-pin head, 1/120 inch on the 24-pin one. Its disc's bounding square
// begins at the dot's place: column c of a bit image at d dots per inch lies
// c * 360 / d pixels right of where the image began, and the needles lie
// 1/72, 1/180 or (8-dot images on 24 pins) 1/60 inch apart.
constexpr int dot_px_8_pins = 5;
constexpr int dot_px_24_pins = 3;

}  // namespace escp
