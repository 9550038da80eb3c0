// The printer of a run without --printer: each job is rendered as an ESC/P
// printer would have put it on paper, and the picture is handed to the front
// end's writer (numbered PNG files in common/printout_png.h; a browser could
// offer a download instead).
#pragma once

#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "common/printer_file.h"
#include "escp/escp.h"

namespace frontends {

// Where a picture went: a short name for the user's message box and a fuller
// description for the messages.
struct SavedPrintout {
    std::string name;
    std::string path;
    // Where it went, as the message box on the emulated screen says it, in
    // German as every text there ("im Ordner ~/Bilder/Weltbilder"); empty:
    // the name says enough.
    std::string folder_shown;
};
// Keeps a finished job's picture; false with the reason in error.
using PrintoutWriter =
    std::function<bool(const escp::Printout& printout, SavedPrintout& saved, std::string& error)>;

class PrinterPicture : public PrinterSink {
public:
    // What it tells on `messages` is in `language`.
    PrinterPicture(std::string program_name, PrintoutWriter write, std::ostream& messages = std::cerr,
                   Language language = Language::english);

    // Keeps the byte for the job's picture; never fails.
    bool write(std::uint8_t byte) override;
    // A complete job is rendered and written; `where` is the short name and,
    // as a line of its own after a "|", the folder shown; the full path goes
    // to messages, as does the reason when it cannot be
    // written (then false). A job given up leaves no picture.
    bool end_job(bool complete, std::string& where) override;

private:
    std::string program_name_;
    PrintoutWriter write_;
    std::ostream& messages_;
    Language language_;
    std::vector<std::uint8_t> job_;
};

// The printer a run gets: the file or device at path (PrinterFile, which
// calls `waiting` while a slow printer holds its bytes back), or without a
// path a picture of each job kept by write_printout. Its messages are in
// `language`.
std::unique_ptr<PrinterSink> connect_printer(const std::string& program_name, const std::string& path,
                                             PrintoutWriter write_printout, std::ostream& messages = std::cerr,
                                             PrinterWaiting waiting = {}, Language language = Language::english);

}  // namespace frontends
