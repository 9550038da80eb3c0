// What the snapshot library's files share of libpng: its error handlers and
// the one PNG writer, an indexed picture into an open file, for the screen's
// snapshots (8 bits a pixel) and the printer's paper (1 bit a pixel, with its
// true size). Only the library's own files use it.
#pragma once

#include <png.h>

#include <cstdio>
#include <string>

namespace frontends {

// libpng's message for a failed call, filled by on_png_error, which then
// leaves the call by longjmp: the calls into libpng hold only plain pointers.
struct PngError {
    char message[160] = "";
};
void on_png_error(png_structp png, png_const_charp message);
// The warnings libpng gives (an unknown chunk, say) stop nothing.
void on_png_warning(png_structp png, png_const_charp message);

struct PngPicture {
    int width;
    int height;
    int bit_depth;                  // 1 or 8: rows hold packed palette indices
    const png_color* palette;
    int palette_size;
    png_bytep* rows;
    png_uint_32 pixels_per_metre;   // the physical size; 0 leaves it out
};

// Writes the picture into an open file and closes it; false with the reason
// (the system's, which says more than libpng's "Write Error", where there is one).
bool write_png_and_close(std::FILE* file, const PngPicture& picture, std::string& error);

}  // namespace frontends
