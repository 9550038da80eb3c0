// Bytes go out one at a time without a buffer, so a printer that stops
// accepting them shows as a failed write at once, and the hardcopy can tell
// the user while the job is still running.
#include "common/printer_file.h"

#include "common/quote.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace frontends {

PrinterFile::PrinterFile(std::string program_name, std::string path, std::ostream& messages)
    : program_name_(std::move(program_name)), path_(std::move(path)), messages_(messages) {}

PrinterFile::~PrinterFile() {
    if (fd_ >= 0) ::close(fd_);
}

// A signal that arrives while the printer holds a byte back (a slow device,
// a full pipe) interrupts the call; that is no fault of the printer.
bool PrinterFile::write(std::uint8_t byte) {
    while (fd_ < 0) {
        fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd_ >= 0) break;
        if (errno == EINTR) continue;
        report("cannot open", errno);
        return false;
    }
    for (;;) {
        const ssize_t written = ::write(fd_, &byte, 1);
        if (written == 1) return true;
        if (written < 0 && errno == EINTR) continue;
        report("cannot write to", written < 0 ? errno : EIO);
        ::close(fd_);
        fd_ = -1;
        return false;
    }
}

bool PrinterFile::end_job(bool complete, std::string& where) {
    where.clear();
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    return complete;
}

void PrinterFile::report(const char* what, int error_number) {
    if (reported_) return;
    reported_ = true;
    messages_ << program_name_ << ": " << what << " the printer " << quoted_path(path_) << ": "
              << std::strerror(error_number) << "\n";
    messages_.flush();
}

}  // namespace frontends
