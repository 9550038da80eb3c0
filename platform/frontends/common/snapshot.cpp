// Snapshots of the screen as indexed PNG files, and reading them back. The
// writing goes through the shared writer of png_io.h; the reading keeps to
// small functions that hold only plain pointers, since libpng leaves a
// failed call by longjmp.
#include "common/snapshot.h"

#include "common/host_texts.h"
#include "common/png_io.h"
#include "common/temporary_file.h"

#include <fcntl.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace frontends {
namespace {

struct PngHeader {
    png_uint_32 width;
    png_uint_32 height;
    int colour_type;
    png_colorp palette;
    int palette_size;
};

// Reads up to the pixel rows and asks libpng for one byte per pixel whatever
// the file's bit depth.
bool read_png_header(png_structp png, png_infop info, std::FILE* file, PngHeader* header) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    header->width = png_get_image_width(png, info);
    header->height = png_get_image_height(png, info);
    header->colour_type = png_get_color_type(png, info);
    header->palette = nullptr;
    header->palette_size = 0;
    if (header->colour_type != PNG_COLOR_TYPE_PALETTE) return true;
    png_get_PLTE(png, info, &header->palette, &header->palette_size);
    png_set_packing(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool read_png_rows(png_structp png, png_infop info, png_bytep* rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    png_read_end(png, info);
    return true;
}

// A device or a pipe (/dev/stdout into another program) takes the picture as
// it stands: putting a file in its place would take the node from everyone
// else who uses it. Standard output redirected to a file gets it at its end,
// as the shell's ">>" asks. It is opened without waiting, so a pipe nobody reads
// fails at once instead of holding the run for ever.
bool write_in_place(const std::string& path, const PngPicture& picture, std::string& error, Language language) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        struct stat found {};
        const bool pipe = errno == ENXIO && ::stat(path.c_str(), &found) == 0 && S_ISFIFO(found.st_mode);
        error = pipe ? host_text(language, HostText::pipe_has_no_reader) : std::strerror(errno);
        return false;
    }
    // Once open, the picture is written whole, however slowly it is read.
    const int flags = ::fcntl(fd, F_GETFL);
    std::FILE* file = flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0 ? nullptr : ::fdopen(fd, "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        ::close(fd);
        return false;
    }
    return write_png_and_close(file, picture, error);
}

// Written beside the target and renamed at the end, so a failed write never
// leaves half a picture under the snapshot's name. A target that is there
// must be one the user may write, and the picture that replaces it keeps
// its permissions (a private picture stays private).
bool write_beside_and_rename(const std::string& target, const PngPicture& picture, std::string& error,
                             Language language) {
    struct stat found {};
    const bool exists = ::stat(target.c_str(), &found) == 0;
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        error = std::strerror(errno);
        return false;
    }
    TemporaryFile part;
    if (!part.create(target, error, exists ? static_cast<int>(found.st_mode & 0777) : -1)) {
        // Beside a file that is there, the reason is the folder's, not the file's.
        if (exists) error = host_text(language, HostText::cannot_create_beside, {error});
        return false;
    }
    std::FILE* file = part.release_stream(error);
    if (file == nullptr) return false;
    return write_png_and_close(file, picture, error) && part.put_in_place(error);
}

}  // namespace

bool write_snapshot(const platform::Machine& m, const std::string& path, std::string& error, Language language) {
    const int width = platform::screen_width(m);
    const int height = platform::screen_height(m);
    const int colours = platform::colour_count(m);
    std::vector<png_color> palette(colours);
    for (int c = 0; c < colours; ++c) {
        const platform::Rgb rgb = platform::shown_colour(m, c);
        palette[c] = {rgb.r, rgb.g, rgb.b};
    }
    // The reduced colour number is the one whose colour the screen shows, and
    // it always has a palette entry.
    std::vector<png_byte> pixels(static_cast<std::size_t>(width) * height);
    std::vector<png_bytep> rows(height);
    for (int y = 0; y < height; ++y) {
        rows[y] = &pixels[static_cast<std::size_t>(y) * width];
        for (int x = 0; x < width; ++x) {
            rows[y][x] = static_cast<png_byte>(platform::reduce_colour(m, platform::screen_pixel(m, x, y)));
        }
    }
    const PngPicture picture{width, height, 8, palette.data(), colours, rows.data(), 0};
    // The system would take the name only up to the NUL: another file.
    if (path.find('\0') != std::string::npos) {
        error = "the file name holds a NUL byte";
        return false;
    }

    struct stat found {};
    if (names_open_descriptor(path) || (::stat(path.c_str(), &found) == 0 && !S_ISREG(found.st_mode))) {
        return write_in_place(path, picture, error, language);
    }
    std::string target;
    return follow_links(path, target, error) && write_beside_and_rename(target, picture, error, language);
}

bool read_indexed_png(const std::string& path, IndexedImage& out, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    PngError png_error;
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &png_error, on_png_error, on_png_warning);
    png_infop info = png == nullptr ? nullptr : png_create_info_struct(png);
    bool ok = info != nullptr;
    PngHeader header{};
    IndexedImage image;
    if (ok) ok = read_png_header(png, info, file, &header);
    if (ok && header.colour_type != PNG_COLOR_TYPE_PALETTE) {
        std::snprintf(png_error.message, sizeof png_error.message, "not an indexed PNG");
        ok = false;
    }
    if (ok) {
        image.width = static_cast<int>(header.width);
        image.height = static_cast<int>(header.height);
        for (int c = 0; c < header.palette_size; ++c) {
            image.palette.push_back({header.palette[c].red, header.palette[c].green, header.palette[c].blue});
        }
        image.pixels.resize(static_cast<std::size_t>(header.width) * header.height);
        std::vector<png_bytep> rows(header.height);
        for (png_uint_32 y = 0; y < header.height; ++y) {
            rows[y] = &image.pixels[static_cast<std::size_t>(y) * header.width];
        }
        ok = read_png_rows(png, info, rows.data());
    }
    if (!ok) error = png_error.message[0] != '\0' ? png_error.message : "cannot read the PNG";
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(file);
    if (ok) out = std::move(image);
    return ok;
}

}  // namespace frontends
