// The printer port's far end. With --printer PATH it is a file or a device
// such as /dev/usb/lp0, opened on the first byte of a job, so a run that
// prints nothing touches nothing; without one, a picture of the paper
// (common/printer_picture.h).
#pragma once

#include <cstdint>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "common/host_texts.h"

namespace frontends {

// What a host hands the printer bytes and the end of each job to.
class PrinterSink {
public:
    virtual ~PrinterSink() = default;
    // One byte of the job; false when it could not be taken, now or on an
    // earlier byte of the job.
    virtual bool write(std::uint8_t byte) = 0;
    // Sends the bytes write has kept back, before the program waits for
    // something else; a failure shows at the next write and at end_job.
    virtual void flush() {}
    // The job is over: all its bytes were sent (`complete`) or it was given
    // up. Says in `where` where it went if there is something to tell the
    // user; false when finishing it failed.
    virtual bool end_job(bool complete, std::string& where) = 0;
};

// What a printer that is slow to take its bytes does between the short
// slices of waiting for it: the window answers its events there (and may
// end the run by throwing platform::RunEnded).
using PrinterWaiting = std::function<void()>;

// The bytes are kept until a printer request's worth (256) has come, and
// then written without blocking: a slow device or a pipe read slowly is
// waited for in slices of printer_wait_slice_ms, with `waiting` called
// between them.
constexpr int printer_wait_slice_ms = 50;

class PrinterFile : public PrinterSink {
public:
    // A failure is told on `messages` in `language`.
    PrinterFile(std::string program_name, std::string path, std::ostream& messages = std::cerr,
                PrinterWaiting waiting = {}, Language language = Language::english);
    ~PrinterFile() override;
    PrinterFile(const PrinterFile&) = delete;
    PrinterFile& operator=(const PrinterFile&) = delete;

    // Keeps one byte, unaltered, opening the path (created or appended,
    // without waiting: a pipe nobody reads fails at once) if it is not open,
    // and writes the bytes kept once there are 256. False when opening or
    // writing failed on this job; the failure is reported on messages once a
    // job.
    bool write(std::uint8_t byte) override;
    void flush() override;
    // Writes what is kept and closes the path, so a device is free between
    // jobs; false when the job failed. Bytes already written stay where they
    // went; the user was asked for this printer, so there is nothing to tell.
    bool end_job(bool complete, std::string& where) override;

private:
    bool open_path();
    void wait_until_writable();
    void fail(HostText what, const std::string& why);

    std::string program_name_;
    std::string path_;
    std::ostream& messages_;
    PrinterWaiting waiting_;
    Language language_;
    int fd_ = -1;
    std::vector<std::uint8_t> kept_;
    bool failed_ = false;  // this job's bytes go nowhere from now on
};

}  // namespace frontends
