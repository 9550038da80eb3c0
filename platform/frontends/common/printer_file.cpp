// Bytes go out one at a time without a buffer, so a printer that stops
// accepting them shows as a failed write at once, and the hardcopy can tell
// the user while the job is still running.
#include "common/printer_file.h"

#include <cerrno>
#include <cstring>
#include <utility>

#include "common/printer_picture.h"

namespace frontends {

PrinterFile::PrinterFile(std::string program_name, std::string path, std::ostream& messages)
    : program_name_(std::move(program_name)), path_(std::move(path)), messages_(messages) {}

PrinterFile::~PrinterFile() {
    if (file_ != nullptr) std::fclose(file_);
}

bool PrinterFile::write(std::uint8_t byte) {
    if (file_ == nullptr) {
        file_ = std::fopen(path_.c_str(), "ab");
        if (file_ == nullptr) {
            report("cannot open", errno);
            return false;
        }
        std::setvbuf(file_, nullptr, _IONBF, 0);
    }
    if (std::fputc(byte, file_) == EOF) {
        report("cannot write to", errno);
        std::fclose(file_);
        file_ = nullptr;
        return false;
    }
    return true;
}

bool PrinterFile::end_job(bool complete, std::string& where) {
    where.clear();
    if (file_ != nullptr) std::fclose(file_);
    file_ = nullptr;
    return complete;
}

void PrinterFile::report(const char* what, int error_number) {
    if (reported_) return;
    reported_ = true;
    messages_ << program_name_ << ": " << what << " the printer " << path_ << ": "
              << std::strerror(error_number) << "\n";
    messages_.flush();
}

std::unique_ptr<PrinterSink> connect_printer(const std::string& program_name, const std::string& path,
                                             std::ostream& messages) {
    if (path.empty()) return std::make_unique<PrinterPicture>(program_name, "", messages);
    return std::make_unique<PrinterFile>(program_name, path, messages);
}

}  // namespace frontends
