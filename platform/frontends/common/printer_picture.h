// The printer of a run without --printer: each job is rendered as an ESC/P
// printer would have put it on paper and saved as "<program>-hardcopy-1.png",
// -2, ... in a folder (the current one), never over a file that is there.
#pragma once

#include <cstdint>
#include <iostream>
#include <string>
#include <vector>

#include "common/printer_file.h"

namespace frontends {

class PrinterPicture : public PrinterSink {
public:
    // An empty folder is the current one.
    PrinterPicture(std::string program_name, std::string folder = "", std::ostream& messages = std::cerr);

    // Keeps the byte for the job's picture; never fails.
    bool write(std::uint8_t byte) override;
    // A complete job is rendered and saved; `where` is the file's name. The
    // full path goes to messages, as does the reason when it cannot be saved
    // (then false). A job given up leaves no picture.
    bool end_job(bool complete, std::string& where) override;

private:
    std::string program_name_;
    std::string folder_;
    std::ostream& messages_;
    std::vector<std::uint8_t> job_;
};

}  // namespace frontends
