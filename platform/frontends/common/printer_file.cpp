// The bytes are written a printer request's worth at a time, never blocking:
// a printer that stops accepting them (a stalled device, a pipe its reader
// takes slowly) is waited for in short slices, between which the window goes
// on answering, so it can be closed while the printer takes its time.
#include "common/printer_file.h"

#include "common/quote.h"
#include "platform/printer.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace frontends {

PrinterFile::PrinterFile(std::string program_name, std::string path, std::ostream& messages,
                         PrinterWaiting waiting, Language language)
    : program_name_(std::move(program_name)),
      path_(std::move(path)),
      messages_(messages),
      waiting_(std::move(waiting)),
      language_(language) {
    kept_.reserve(platform::printer_bytes_per_request);
}

// A run that ends inside a job (the window closed while printing) leaves
// what the printer takes at once, and never waits for the rest.
PrinterFile::~PrinterFile() {
    if (fd_ < 0) return;
    if (!kept_.empty() && !failed_) {
        const ssize_t written = ::write(fd_, kept_.data(), kept_.size());
        static_cast<void>(written);
    }
    ::close(fd_);
}

bool PrinterFile::write(std::uint8_t byte) {
    if (failed_) return false;
    if (fd_ < 0 && !open_path()) return false;
    kept_.push_back(byte);
    if (kept_.size() >= static_cast<std::size_t>(platform::printer_bytes_per_request)) flush();
    return !failed_;
}

// A signal that arrives while the printer holds the bytes back interrupts
// the call; that is no fault of the printer.
void PrinterFile::flush() {
    while (!kept_.empty() && !failed_) {
        const ssize_t written = ::write(fd_, kept_.data(), kept_.size());
        if (written > 0) {
            kept_.erase(kept_.begin(), kept_.begin() + written);
        } else if (written < 0 && errno == EINTR) {
            continue;
        } else if (written < 0 && (errno == EAGAIN || errno == EWOULDBLOCK)) {
            wait_until_writable();
        } else {
            fail(HostText::cannot_write_printer, std::strerror(written < 0 ? errno : EIO));
        }
    }
}

bool PrinterFile::end_job(bool complete, std::string& where) {
    where.clear();
    if (fd_ >= 0) flush();
    const bool printed = complete && !failed_;
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    kept_.clear();
    failed_ = false;
    return printed;
}

// Without waiting: a pipe nobody reads would otherwise hold the run in
// open() until a reader comes, with no way to close the window meanwhile.
// The descriptor stays non-blocking for the writes.
bool PrinterFile::open_path() {
    for (;;) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_CLOEXEC | O_NONBLOCK, 0666);
        if (fd_ >= 0) return true;
        if (errno != EINTR) break;
    }
    const int error_number = errno;
    struct stat found {};
    const bool pipe = error_number == ENXIO && ::stat(path_.c_str(), &found) == 0 && S_ISFIFO(found.st_mode);
    fail(HostText::cannot_open_printer,
         pipe ? host_text(language_, HostText::pipe_has_no_reader) : std::string(std::strerror(error_number)));
    return false;
}

// A reader that has gone shows as POLLERR, and the next write fails with
// EPIPE; a printer that takes nothing at all is waited for as long as the
// user lets it, slice by slice.
void PrinterFile::wait_until_writable() {
    pollfd printer{fd_, POLLOUT, 0};
    ::poll(&printer, 1, printer_wait_slice_ms);
    if (waiting_) waiting_();
}

void PrinterFile::fail(HostText what, const std::string& why) {
    kept_.clear();
    if (failed_) return;
    failed_ = true;
    messages_ << program_name_ << ": " << host_text(language_, what, {quoted_path(path_), why}) << "\n";
    messages_.flush();
}

}  // namespace frontends
