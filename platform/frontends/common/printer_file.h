// The printer port's far end. With --printer PATH it is a file or a device
// such as /dev/usb/lp0, opened on the first byte of a job, so a run that
// prints nothing touches nothing; without one, a picture of the paper
// (common/printer_picture.h).
#pragma once

#include <cstdint>
#include <iostream>
#include <string>

namespace frontends {

// What a host hands the printer bytes and the end of each job to.
class PrinterSink {
public:
    virtual ~PrinterSink() = default;
    // One byte of the job; false when it could not be taken.
    virtual bool write(std::uint8_t byte) = 0;
    // The job is over: all its bytes were sent (`complete`) or it was given
    // up. Says in `where` where it went if there is something to tell the
    // user; false when finishing it failed.
    virtual bool end_job(bool complete, std::string& where) = 0;
};

class PrinterFile : public PrinterSink {
public:
    PrinterFile(std::string program_name, std::string path, std::ostream& messages = std::cerr);
    ~PrinterFile() override;
    PrinterFile(const PrinterFile&) = delete;
    PrinterFile& operator=(const PrinterFile&) = delete;

    // Appends one byte, unaltered and unbuffered, opening the path (created or
    // appended) if it is not open. False when opening or writing fails; the
    // first failure is reported on messages, and the next byte tries to open
    // the path again, for the next print job.
    bool write(std::uint8_t byte) override;
    // Closes the path, so a device is free between jobs. Bytes already
    // written stay where they went; the user was asked for this printer, so
    // there is nothing to tell.
    bool end_job(bool complete, std::string& where) override;

private:
    void report(const char* what, int error_number);

    std::string program_name_;
    std::string path_;
    std::ostream& messages_;
    int fd_ = -1;
    bool reported_ = false;
};

}  // namespace frontends
