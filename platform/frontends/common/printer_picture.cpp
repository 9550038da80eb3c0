// A job's bytes are kept until it ends, because the print head (8 or 24
// needles) is told only by the bit images, and the first feed comes before
// them.
#include "common/printer_picture.h"

#include <filesystem>
#include <utility>

#include "common/printout_png.h"
#include "escp/escp.h"

namespace frontends {

PrinterPicture::PrinterPicture(std::string program_name, std::string folder, std::ostream& messages)
    : program_name_(std::move(program_name)), folder_(std::move(folder)), messages_(messages) {}

bool PrinterPicture::write(std::uint8_t byte) {
    job_.push_back(byte);
    return true;
}

bool PrinterPicture::end_job(bool complete, std::string& where) {
    where.clear();
    std::vector<std::uint8_t> job;
    job.swap(job_);
    if (!complete) return false;
    const escp::Printout printout = escp::render(job);
    std::string name;
    std::string error;
    const std::string folder = folder_.empty() ? "." : folder_;
    if (!save_printout_numbered(folder, program_name_ + "-hardcopy", printout, name, error)) {
        messages_ << program_name_ << ": cannot save the hardcopy in " << folder << ": " << error << "\n";
        messages_.flush();
        return false;
    }
    std::error_code ec;
    const std::filesystem::path saved = std::filesystem::absolute(std::filesystem::path(folder) / name, ec);
    messages_ << program_name_ << ": hardcopy saved as " << (ec ? name : saved.lexically_normal().string())
              << "\n";
    messages_.flush();
    where = name;
    return true;
}

}  // namespace frontends
