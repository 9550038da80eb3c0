// The GIF goes into a file of our own from the first frame on, so a long
// animation never sits in memory; a change of the screen's size starts that
// file again from its first byte.
#include "common/gif_file.h"

#include "common/temporary_file.h"

#include <fcntl.h>
#include <gif_lib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "common/host_texts.h"
#include "common/quote.h"

namespace frontends {

// giflib's file with the last write error of ours, which says more than
// giflib's own "failed to write".
struct GifFile::Encoder {
    GifFileType* gif = nullptr;
    // Borrowed from GifFile::fd_. The encoder does not close it; discard() or end() does.
    int fd = -1;
    int write_errno = 0;
};

namespace {

// giflib calls this for its output. It loops over short writes, so a count below the one asked for
// means a failure, and write_errno then holds the cause for gif_error().
int write_out(GifFileType* gif, const GifByteType* bytes, int count) {
    auto* encoder = static_cast<GifFile::Encoder*>(gif->UserData);
    int done = 0;
    while (done < count) {
        const ssize_t n = ::write(encoder->fd, bytes + done, static_cast<std::size_t>(count - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write of 0 bytes sets no errno, so EIO stands in for it; left at 0, the field
            // would tell gif_error() that no write had failed.
            encoder->write_errno = n < 0 ? errno : EIO;
            return done;
        }
        done += static_cast<int>(n);
    }
    return done;
}

// The system's reason comes first, then giflib's text for the code, then a fixed text, because
// GifErrorString gives null for a code it does not know.
std::string gif_error(const GifFile::Encoder& encoder, int code) {
    if (encoder.write_errno != 0) return std::strerror(encoder.write_errno);
    const char* text = GifErrorString(code);
    return text != nullptr ? text : "cannot write the GIF";
}

// giflib's colour map for our table; the caller frees it.
ColorMapObject* colour_map(const std::vector<platform::Rgb>& palette) {
    // GifMakeMapObject refuses a count that is not a power of two, which colour_table() sees to: a
    // screen of 16 colours gets at least 32 entries.
    const std::vector<platform::Rgb> table = colour_table(palette);
    std::vector<GifColorType> colours(table.size());
    for (std::size_t i = 0; i < table.size(); ++i) colours[i] = {table[i].r, table[i].g, table[i].b};
    return GifMakeMapObject(static_cast<int>(colours.size()), colours.data());
}

// The loop for ever that browsers and viewers read: the NETSCAPE2.0 block,
// with a repeat count of 0.
bool put_loop(GifFileType* gif) {
    static const GifByteType name[] = {'N', 'E', 'T', 'S', 'C', 'A', 'P', 'E', '2', '.', '0'};
    static const GifByteType repeat_for_ever[] = {1, 0, 0};
    // The chain stops at the first block that fails. The name is a list of characters without a
    // closing zero, so sizeof gives exactly its 11 bytes.
    return EGifPutExtensionLeader(gif, APPLICATION_EXT_FUNC_CODE) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof name, name) == GIF_OK &&
           EGifPutExtensionBlock(gif, sizeof repeat_for_ever, repeat_for_ever) == GIF_OK &&
           EGifPutExtensionTrailer(gif) == GIF_OK;
}

// Opens a pipe or device without waiting: a pipe nobody reads fails at once.
int open_in_place(const std::string& path, std::string& error, Language language) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        struct stat found {};
        // ENXIO can also come from a device, so stat confirms that the path is a pipe before the
        // text about a missing reader is chosen.
        const bool pipe = errno == ENXIO && ::stat(path.c_str(), &found) == 0 && S_ISFIFO(found.st_mode);
        error = pipe ? host_text(language, HostText::pipe_has_no_reader) : std::strerror(errno);
        return -1;
    }
    // Non-blocking mode was wanted for the open alone. Left on, a full pipe would make write()
    // fail with EAGAIN, which write_all() reports as an error instead of waiting for the reader.
    const int flags = ::fcntl(fd, F_GETFL);
    if (flags < 0 || ::fcntl(fd, F_SETFL, flags & ~O_NONBLOCK) < 0) {
        error = std::strerror(errno);
        ::close(fd);
        return -1;
    }
    return fd;
}

bool write_all(int fd, const char* bytes, std::size_t count, std::string& error) {
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, count);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? std::strerror(errno) : "nothing was written";
            return false;
        }
        bytes += n;
        count -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

GifFile::GifFile(Language language) : language_(language) {}

GifFile::~GifFile() { discard(); }

// Brings the object back to the state before open(), from whatever step it had reached. giflib is
// closed first, since closing writes the GIF's last byte through write_out() and so still needs
// fd_ open.
void GifFile::discard() {
    if (encoder_ && encoder_->gif != nullptr) {
        int code = 0;
        EGifCloseFile(encoder_->gif, &code);
    }
    encoder_.reset();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    part_.reset();  // removes a file beside the target that was never ended
}

bool GifFile::open(const std::string& path, std::string& error) {
    discard();
    // A zero byte inside the name would end it early in c_str(), and a different file from the one
    // named would be opened.
    if (path.empty() || path.find('\0') != std::string::npos) {
        error = "no usable file name";
        return false;
    }
    path_ = path;
    struct stat found {};
    // stat follows links, so a link to a device is handled as the device itself.
    const bool exists = ::stat(path.c_str(), &found) == 0;
    if (exists && !S_ISREG(found.st_mode)) {
        // Held in a file nobody can see until the end, then handed over whole.
        std::FILE* held = std::tmpfile();
        // The stream's file has no name and lasts as long as a descriptor to it is open. The
        // duplicate keeps it alive when fclose closes the stream's own.
        fd_ = held == nullptr ? -1 : ::dup(::fileno(held));
        if (held != nullptr) std::fclose(held);
        if (fd_ < 0) error = std::strerror(errno);
        return fd_ >= 0;
    }
    // Renaming over a file asks for rights to its folder, not to the file. Without this check a
    // file the user has made read-only would be replaced.
    if (exists && ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) != 0) {
        error = std::strerror(errno);
        return false;
    }
    // A name of our own beside the target; whatever has a name tried
    // already, a file or a planted link, is left alone.
    part_ = std::make_unique<TemporaryFile>();
    // A replaced file passes on its permission bits, 0644 for example; -1 says that there is no
    // earlier file to take them from.
    if (!part_->create(path, error, exists ? static_cast<int>(found.st_mode & 0777) : -1)) {
        part_.reset();
        return false;
    }
    fd_ = part_->release_fd();
    return true;
}

bool GifFile::begin(int width, int height, const std::vector<platform::Rgb>& palette, std::string& error) {
    if (fd_ < 0) {
        error = "no file is open";
        return false;
    }
    if (encoder_) {
        int code = 0;
        // Closing writes the GIF's end into the old file, so it has to come before the file is cut
        // to nothing.
        EGifCloseFile(encoder_->gif, &code);
        encoder_.reset();
        // Both calls are needed: ftruncate leaves the write position where it was, and the new GIF
        // would otherwise start behind a gap of zero bytes.
        if (::ftruncate(fd_, 0) != 0 || ::lseek(fd_, 0, SEEK_SET) != 0) {
            error = std::strerror(errno);
            return false;
        }
    }
    encoder_ = std::make_unique<Encoder>();
    encoder_->fd = fd_;
    int code = 0;
    // The encoder's address becomes gif->UserData, where write_out() finds the descriptor, so fd
    // is set before this call and the encoder must outlive gif.
    encoder_->gif = EGifOpen(encoder_.get(), write_out, &code);
    if (encoder_->gif == nullptr) {
        error = gif_error(*encoder_, code);
        encoder_.reset();
        return false;
    }
    // Asks for the GIF89a header, which the loop block and the frames' delay and transparency
    // blocks need.
    EGifSetGifVersion(encoder_->gif, true);
    ColorMapObject* map = colour_map(palette);
    const bool ok = map != nullptr && EGifPutScreenDesc(encoder_->gif, width, height, 8, 0, map) == GIF_OK &&
                    put_loop(encoder_->gif);
    // giflib keeps a copy of the map, so ours is freed whether the calls worked or not; a null map
    // is accepted here.
    GifFreeMapObject(map);
    if (!ok) error = gif_error(*encoder_, encoder_->gif->Error);
    return ok;
}

bool GifFile::frame(const AnimationFrame& frame, std::string& error) {
    if (!encoder_) {
        error = "the animation has not begun";
        return false;
    }
    GifFileType* gif = encoder_->gif;
    GraphicsControlBlock control{};
    // The pixels stay after the frame's time is over. Frames that hold just the changed rectangle,
    // and pixels marked unchanged, rely on that.
    control.DisposalMode = DISPOSE_DO_NOT;
    control.UserInputFlag = false;
    control.DelayTime = frame.delay_cs;
    control.TransparentColor = frame.unchanged >= 0 ? frame.unchanged : NO_TRANSPARENT_COLOR;
    GifByteType extension[4];
    const std::size_t length = EGifGCBToExtension(&control, extension);
    // Without a map of its own the frame uses the table that begin() wrote from the first palette.
    ColorMapObject* map = frame.own_palette ? colour_map(frame.palette) : nullptr;
    bool ok = EGifPutExtension(gif, GRAPHICS_EXT_FUNC_CODE, static_cast<int>(length), extension) == GIF_OK &&
              EGifPutImageDesc(gif, frame.area.x, frame.area.y, frame.area.w, frame.area.h, false, map) == GIF_OK;
    GifFreeMapObject(map);
    std::vector<GifPixelType> row(static_cast<std::size_t>(frame.area.w));
    for (int y = 0; ok && y < frame.area.h; ++y) {
        // EGifPutLine takes a line it may alter, and the frame is const, so each row is copied
        // out. With a width of 40, row 3 starts at pixel 120.
        std::memcpy(row.data(), &frame.pixels[static_cast<std::size_t>(y) * frame.area.w], row.size());
        ok = EGifPutLine(gif, row.data(), frame.area.w) == GIF_OK;
    }
    if (!ok) error = gif_error(*encoder_, gif->Error);
    return ok;
}

bool GifFile::end(std::string& error) {
    if (!encoder_) {
        error = "the animation has not begun";
        return false;
    }
    int code = 0;
    const int closed = EGifCloseFile(encoder_->gif, &code);
    // Cleared before the error path, so that discard() does not close the same giflib handle a
    // second time.
    encoder_->gif = nullptr;
    if (closed != GIF_OK) {
        error = gif_error(*encoder_, code);
        discard();
        return false;
    }
    encoder_.reset();
    // No part_ means that open() found a pipe or device: the finished GIF still sits in the
    // unnamed file and has to be copied over.
    if (!part_) return put_in_place(error);
    // The data is forced to disk before the rename, so that the target's name does not come to
    // stand for contents not yet stored.
    if (::fsync(fd_) != 0 || ::close(fd_) != 0) {
        fd_ = -1;
        error = std::strerror(errno);
        discard();
        return false;
    }
    fd_ = -1;
    if (!part_->put_in_place(error)) {
        discard();
        return false;
    }
    part_.reset();
    return true;
}

// Copies the unnamed file to the target in blocks of 64 KiB. The read position stands at the end
// after writing, hence the seek to 0. Reading 0 bytes is the end of the file and counts as
// success. The unnamed file is given up in either case.
bool GifFile::put_in_place(std::string& error) {
    const int target = open_in_place(path_, error, language_);
    bool ok = target >= 0 && ::lseek(fd_, 0, SEEK_SET) == 0;
    std::vector<char> buffer(1 << 16);
    while (ok) {
        const ssize_t n = ::read(fd_, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = std::strerror(errno);
        if (n <= 0) {
            ok = n == 0;
            break;
        }
        ok = write_all(target, buffer.data(), static_cast<std::size_t>(n), error);
    }
    if (target >= 0) ::close(target);
    discard();
    return ok;
}

// The new file is opened in a local first, so a failure leaves the members, and a recording under
// way, as they were.
bool RunAnimation::start(const std::string& path, std::string& error) {
    auto file = std::make_unique<GifFile>(language_);
    if (!file->open(path, error)) return false;
    path_ = path;
    failed_ = false;
    file_ = std::move(file);
    animation_ = std::make_unique<ScreenAnimation>(*file_, language_);
    return true;
}

// Does nothing without a recording. After a failure animation_ is empty, so later requests return
// at once and the message is not repeated.
void RunAnimation::on_request(const platform::Machine& m, const std::string& program, std::ostream& messages) {
    if (!animation_ || animation_->observe(m)) return;
    const std::string why = animation_->error();
    messages << program << ": " << host_text(language_, HostText::animation_not_written, {quoted_path(path_), why})
             << "\n";
    failed_ = true;
    // The animation holds a reference to the file as its sink, so it goes first. Dropping the file
    // then removes what was written beside the target.
    animation_.reset();
    file_.reset();
}

bool RunAnimation::finish(const platform::Machine& m, std::string& error) {
    if (!animation_) {
        error = "no animation is being recorded";
        return false;
    }
    const bool ok = animation_->finish(m);
    // Copied before the reset below, because error() refers to a string inside the animation.
    if (!ok) error = animation_->error();
    animation_.reset();
    file_.reset();
    return ok;
}

bool start_animation(RunAnimation& animation, const Options& options, const std::string& program,
                     std::ostream& messages) {
    // No path means that no animation was asked for, which counts as success.
    if (options.animation_path.empty()) return true;
    std::string why;
    if (animation.start(options.animation_path, why)) return true;
    messages << program << ": "
             << host_text(animation.language(), HostText::cannot_write_animation,
                          {quoted_path(options.animation_path), why})
             << "\n";
    return false;
}

int finish_animation(int status, RunAnimation& animation, const platform::Machine& m, const std::string& program,
                     std::ostream& messages) {
    // on_request() has already printed the reason, so just the status changes: 0 becomes 3, while
    // a status such as 2 is kept, as the run's own failure matters more.
    if (animation.failed()) return status == 0 ? 3 : status;
    if (!animation.recording()) return status;
    const std::string path = animation.path();
    std::string why;
    if (animation.finish(m, why)) return status;
    messages << program << ": "
             << host_text(animation.language(), HostText::cannot_write_animation, {quoted_path(path), why}) << "\n";
    return status == 0 ? 3 : status;
}

}  // namespace frontends
