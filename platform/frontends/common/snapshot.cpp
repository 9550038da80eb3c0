// Snapshots of the screen as indexed PNG files, and reading them back. The
// writing goes through the shared writer of png_io.h; the reading keeps to
// small functions that hold only plain pointers, since libpng leaves a
// failed call by longjmp.
#include "common/snapshot.h"

#include "common/png_io.h"

#include <fcntl.h>
#include <png.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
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
// else who uses it. It is opened without waiting, so a pipe nobody reads
// fails at once instead of holding the run for ever.
bool write_in_place(const std::string& path, const PngPicture& picture, std::string& error) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        struct stat found {};
        const bool pipe = errno == ENXIO && ::stat(path.c_str(), &found) == 0 && S_ISFIFO(found.st_mode);
        error = pipe ? "the pipe has no reader" : std::strerror(errno);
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

// The file a chain of symbolic links leads to, which need not exist yet.
// Renaming onto the link itself would put a plain file where the link was.
bool follow_links(const std::string& path, std::string& target, std::string& error) {
    namespace fs = std::filesystem;
    constexpr int most_links = 40;  // as many as the system itself follows
    fs::path at = path;
    for (int n = 0; n < most_links; ++n) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) {
            target = at.string();
            return true;
        }
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    error = std::strerror(ELOOP);
    return false;
}

// The temporary file being written, for a signal that ends the run
// meanwhile. It is set and cleared only while those signals are held back,
// so the handler never sees half a name, nor a name that is not ours.
std::array<char, 4096> temporary_name{};
volatile sig_atomic_t temporary_named = 0;

void remove_temporary_and_end(int signal_number) {
    if (temporary_named != 0) ::unlink(temporary_name.data());
    ::signal(signal_number, SIG_DFL);
    ::raise(signal_number);
}

// SIGINT and SIGTERM wait while held; a name that does not fit the buffer is
// not noted (it could not be removed then, but neither would it be written:
// no folder path is that long in practice).
class EndingSignalsHeld {
public:
    EndingSignalsHeld() {
        sigset_t ending;
        sigemptyset(&ending);
        sigaddset(&ending, SIGINT);
        sigaddset(&ending, SIGTERM);
        pthread_sigmask(SIG_BLOCK, &ending, &before_);
    }
    ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &before_, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;

private:
    sigset_t before_;
};

void note_temporary(const std::string& name) {
    if (name.size() >= temporary_name.size()) return;
    std::memcpy(temporary_name.data(), name.c_str(), name.size() + 1);
    temporary_named = 1;
}

// Removes the temporary file, or it has been renamed; either way a signal
// from now on has nothing to remove.
void drop_temporary(const std::string& name, bool remove) {
    const EndingSignalsHeld held;
    if (remove) std::remove(name.c_str());
    temporary_named = 0;
}

// A new file in the target's folder, made by us alone: whatever already has
// one of the names tried (a file, a link planted there) is left as it is and
// the next name is tried. The name is short whatever the target's, so a
// target whose name is as long as the system allows can be written too.
// Gives the descriptor and the name, or -1.
int create_beside(const std::string& target, std::string& part) {
    constexpr int names_tried = 100;
    const std::string folder = std::filesystem::path(target).parent_path().string();
    for (int n = 0; n < names_tried; ++n) {
        part = temporary_snapshot_name(folder, n);
        const EndingSignalsHeld held;
        // The mode a new file gets from the umask, as the system's own tools give it.
        const int fd = ::open(part.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd >= 0) note_temporary(part);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

// Written beside the target and renamed at the end, so a failed write never
// leaves half a picture under the snapshot's name. A target that is there
// must be one the user may write, and the picture that replaces it keeps
// its permissions (a private picture stays private).
bool write_beside_and_rename(const std::string& target, const PngPicture& picture,
                             std::string& error) {
    struct stat found {};
    const bool exists = ::stat(target.c_str(), &found) == 0;
    if (exists && ::faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0) {
        error = std::strerror(errno);
        return false;
    }
    std::string part;
    const int fd = create_beside(target, part);
    if (fd < 0) {
        // Beside a file that is there, the reason is the folder's, not the file's.
        error = exists ? std::string("cannot create a file beside it: ") + std::strerror(errno)
                       : std::strerror(errno);
        return false;
    }
    std::FILE* file = exists && ::fchmod(fd, found.st_mode & 0777) != 0 ? nullptr : ::fdopen(fd, "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        ::close(fd);
        drop_temporary(part, true);
        return false;
    }
    if (!write_png_and_close(file, picture, error)) {
        drop_temporary(part, true);
        return false;
    }
    const EndingSignalsHeld held;
    if (std::rename(part.c_str(), target.c_str()) != 0) {
        error = std::strerror(errno);
        drop_temporary(part, true);
        return false;
    }
    drop_temporary(part, false);
    return true;
}

}  // namespace

std::string temporary_snapshot_name(const std::string& folder, int n) {
    const std::string name = ".snapshot-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".part";
    return folder.empty() ? name : folder + "/" + name;
}

void remove_snapshot_temporaries_on_signals() {
    for (const int signal_number : {SIGINT, SIGTERM}) {
        struct sigaction now {};
        if (::sigaction(signal_number, nullptr, &now) != 0 || now.sa_handler != SIG_DFL) continue;
        struct sigaction removing {};
        removing.sa_handler = remove_temporary_and_end;
        sigemptyset(&removing.sa_mask);
        ::sigaction(signal_number, &removing, nullptr);
    }
}

bool write_snapshot(const platform::Machine& m, const std::string& path, std::string& error) {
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
    if (::stat(path.c_str(), &found) == 0 && !S_ISREG(found.st_mode)) {
        return write_in_place(path, picture, error);
    }
    std::string target;
    return follow_links(path, target, error) && write_beside_and_rename(target, picture, error);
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
