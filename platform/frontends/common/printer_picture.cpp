// A job's bytes are kept until it ends, because the print head (8 or 24
// needles) is told only by the bit images, and the first feed comes before
// them.
#include "common/printer_picture.h"

#include <utility>

namespace frontends {

PrinterPicture::PrinterPicture(std::string program_name, PrintoutWriter write, std::ostream& messages,
                               Language language)
    : program_name_(std::move(program_name)), write_(std::move(write)), messages_(messages), language_(language) {}

bool PrinterPicture::write(std::uint8_t byte) {
    job_.push_back(byte);
    return true;
}

bool PrinterPicture::end_job(bool complete, std::string& where) {
    where.clear();
    // Swapped out first, so job_ is empty for the next job however this one ends: given up, saved
    // or failed in the writer.
    std::vector<std::uint8_t> job;
    job.swap(job_);
    if (!complete) return false;
    SavedPrintout saved;
    std::string error;
    // An unset writer counts as a failed save, since calling an empty std::function would throw.
    if (!write_ || !write_(escp::render(job), saved, error)) {
        messages_ << program_name_ << ": " << host_text(language_, HostText::hardcopy_not_saved, {error}) << "\n";
        messages_.flush();
        return false;
    }
    messages_ << program_name_ << ": " << host_text(language_, HostText::hardcopy_saved, {saved.path}) << "\n";
    messages_.flush();
    where = saved.name;
    // The name "a.png" with the folder text "im Ordner ~/Bilder" gives "a.png | im Ordner
    // ~/Bilder".
    if (!saved.folder_shown.empty()) where += " | " + saved.folder_shown;
    return true;
}

std::unique_ptr<PrinterSink> connect_printer(const std::string& program_name, const std::string& path,
                                             PrintoutWriter write_printout, std::ostream& messages,
                                             PrinterWaiting waiting, Language language) {
    // Each kind of printer uses one of the two callables: with a path write_printout is dropped,
    // and without one waiting is, because a picture's bytes only go to memory and no device holds
    // them back.
    if (!path.empty()) return std::make_unique<PrinterFile>(program_name, path, messages, std::move(waiting), language);
    return std::make_unique<PrinterPicture>(program_name, std::move(write_printout), messages, language);
}

}  // namespace frontends
