// libpng reports errors by longjmp, which must not cross a C++ object with a
// destructor, so the one call into libpng holds only plain pointers.
#include "common/printout_png.h"

#include <fcntl.h>
#include <png.h>
#include <unistd.h>

#include <cerrno>
#include <csetjmp>
#include <cstring>
#include <filesystem>
#include <vector>

namespace frontends {
namespace {

struct PngError {
    char message[160] = "";
};

void on_png_error(png_structp png, png_const_charp message) {
    auto* error = static_cast<PngError*>(png_get_error_ptr(png));
    std::snprintf(error->message, sizeof error->message, "%s", message);
    png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

bool write_png(std::FILE* file, int width, int height, png_bytep* rows, PngError* error) {
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, error, on_png_error, on_png_warning);
    if (png == nullptr) return false;
    png_infop info = png_create_info_struct(png);
    if (info == nullptr) {
        png_destroy_write_struct(&png, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return false;
    }
    //                              paper             ink
    static const png_color palette[] = {{255, 255, 255}, {0, 0, 0}};
    png_init_io(png, file);
    png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 1,
                 PNG_COLOR_TYPE_PALETTE, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_set_PLTE(png, info, palette, 2);
    // The paper's true size, so a viewer or a printer of today shows it
    // at eight inches across.
    const auto per_metre = static_cast<png_uint_32>(escp::pixels_per_inch * 10000 / 254);
    png_set_pHYs(png, info, per_metre, per_metre, PNG_RESOLUTION_METER);
    png_write_info(png, info);
    png_write_image(png, rows);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return true;
}

}  // namespace

bool write_printout_png(std::FILE* file, const escp::Printout& printout, std::string& error) {
    // libpng reads the rows and never writes them.
    std::vector<png_bytep> rows(static_cast<std::size_t>(printout.height));
    for (int y = 0; y < printout.height; ++y) {
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(
            printout.rows.data() + static_cast<std::size_t>(y) * printout.row_bytes());
    }
    PngError png_error;
    errno = 0;
    const bool written = write_png(file, printout.width, printout.height, rows.data(), &png_error);
    const int write_errno = errno;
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

bool save_printout(const std::string& path, const escp::Printout& printout, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        return false;
    }
    if (write_printout_png(file, printout, error)) return true;
    std::remove(path.c_str());
    return false;
}

bool save_printout_numbered(const std::string& folder, const std::string& stem,
                            const escp::Printout& printout, std::string& name, std::string& error) {
    // Far more than a lesson prints; a folder that full is a mistake.
    constexpr int most_files = 9999;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    for (int n = 1; n <= most_files; ++n) {
        const std::string candidate = stem + "-" + std::to_string(n) + ".png";
        const std::string path = prefix + candidate;
        const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY, 0644);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) {
            error = std::strerror(errno);
            return false;
        }
        std::FILE* file = ::fdopen(fd, "wb");
        if (file == nullptr) {
            error = std::strerror(errno);
            ::close(fd);
            ::unlink(path.c_str());
            return false;
        }
        if (!write_printout_png(file, printout, error)) {
            ::unlink(path.c_str());
            return false;
        }
        name = candidate;
        return true;
    }
    error = "no free name up to " + stem + "-" + std::to_string(most_files) + ".png";
    return false;
}

PrintoutWriter numbered_printout_files(const std::string& program_name, const std::string& folder) {
    return [program_name, folder](const escp::Printout& printout, SavedPrintout& saved, std::string& error) {
        const std::string where = folder.empty() ? "." : folder;
        if (!save_printout_numbered(where, program_name + "-hardcopy", printout, saved.name, error)) {
            error = where + ": " + error;
            return false;
        }
        std::error_code ec;
        const std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(where) / saved.name, ec);
        saved.path = ec ? saved.name : full.lexically_normal().string();
        return true;
    };
}

}  // namespace frontends
