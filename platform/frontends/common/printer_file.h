// The printer port's far end: a file or a device such as /dev/usb/lp0. It is
// opened on the first byte, so a run that prints nothing touches nothing.
#pragma once

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

namespace frontends {

class PrinterFile {
public:
    // An empty path means no printer is connected.
    PrinterFile(std::string program_name, std::string path, std::ostream& messages = std::cerr);
    ~PrinterFile();
    PrinterFile(const PrinterFile&) = delete;
    PrinterFile& operator=(const PrinterFile&) = delete;

    // Appends one byte, unaltered and unbuffered, opening the path (created or
    // appended) if it is not open. False without a printer or when opening or
    // writing fails; the first failure is reported on messages, and the next
    // byte tries to open the path again, for the next print job.
    bool write(std::uint8_t byte);

private:
    void report(const char* what, int error_number);

    std::string program_name_;
    std::string path_;
    std::ostream& messages_;
    std::FILE* file_ = nullptr;
    bool reported_ = false;
};

}  // namespace frontends
