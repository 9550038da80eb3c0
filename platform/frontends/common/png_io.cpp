// libpng reports errors by longjmp, which must not cross a C++ object with a
// destructor, so the one call into libpng holds only plain pointers.
#include "common/png_io.h"

#include <cerrno>
#include <csetjmp>
#include <cstring>

namespace frontends {

// The error pointer is the PngError that write_png passed to png_create_write_struct. A message
// over 159 characters is cut to fit. The handler must not return to libpng, so it jumps to the
// setjmp in write_png.
void on_png_error(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(error->message, sizeof error->message, "%s", message);
    png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

namespace {

bool write_png(std::FILE* file, const PngPicture& picture, PngError* error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, on_png_error, on_png_warning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    // Gives 0 when set and 1 when on_png_error jumps back here. Both pointers are assigned before
    // it and left alone until the cleanup, so their values still hold after the jump.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(picture.width), static_cast<png_uint_32>(picture.height),
                 picture.bit_depth, PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, picture.palette, picture.palette_size);
    if (picture.pixels_per_metre != 0) {
        png_set_pHYs(png, info, picture.pixels_per_metre, picture.pixels_per_metre, PNG_RESOLUTION_METER);
    }
    png_write_info(png, info);
    png_write_image(png, picture.rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_png_and_close(std::FILE* file, const PngPicture& picture, std::string& error) {
    PngError png_error;
    // Cleared so that a zero after a failed write means no system error, and libpng's message is
    // given instead.
    errno = 0;
    const bool written = write_png(file, picture, &png_error);
    const int write_errno = errno;
    // Closing flushes what stdio still buffers, so a full disk may show only here, after write_png
    // succeeded. It can also change errno, hence the copy taken before.
    const bool closed = std::fclose(file) == 0;
    const int close_errno = errno;
    if (written && closed) return true;
    if (written) {
        error = std::strerror(close_errno);
    } else {
        error = write_errno != 0 ? std::strerror(write_errno) : png_error.message;
    }
    return false;
}

}  // namespace frontends
