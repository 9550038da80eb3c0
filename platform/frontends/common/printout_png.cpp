// The printer's paper as a PNG file: its rows handed to the shared writer,
// and the files it goes into, numbered so that none is overwritten.
#include "common/printout_png.h"

#include "common/host_texts.h"
#include "common/png_io.h"
#include "common/temporary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

namespace frontends {

bool write_printout_png(std::FILE* file, const escp::Printout& printout, std::string& error) {
    // libpng reads the rows and never writes them.
    std::vector<png_bytep> rows(static_cast<std::size_t>(printout.height));
    for (int y = 0; y < printout.height; ++y) {
        rows[static_cast<std::size_t>(y)] = const_cast<png_bytep>(
            printout.rows.data() + static_cast<std::size_t>(y) * printout.row_bytes());
    }
    //                              paper             ink
    static const png_color palette[] = {{255, 255, 255}, {0, 0, 0}};
    // The paper's true size, so a viewer or a printer of today shows it at
    // eight inches across.
    const auto per_metre = static_cast<png_uint_32>(escp::pixels_per_inch * 10000 / 254);
    const PngPicture picture{printout.width, printout.height, 1, palette, 2, rows.data(), per_metre};
    return write_png_and_close(file, picture, error);
}

bool save_printout(const std::string& path, const escp::Printout& printout, std::string& error) {
    struct stat found {};
    const bool in_place = names_open_descriptor(path) || (::stat(path.c_str(), &found) == 0 && !S_ISREG(found.st_mode));
    if (in_place) {
        // A device or a pipe (escp2png lp.prn /dev/stdout) takes it as it stands.
        std::FILE* file = std::fopen(path.c_str(), "ab");
        if (file == nullptr) {
            error = std::strerror(errno);
            return false;
        }
        return write_printout_png(file, printout, error);
    }
    std::string target;
    if (!follow_links(path, target, error)) return false;
    const bool exists = ::stat(target.c_str(), &found) == 0;
    TemporaryFile part;
    if (!part.create(target, error, exists ? static_cast<int>(found.st_mode & 0777) : -1)) return false;
    std::FILE* file = part.release_stream(error);
    if (file == nullptr) return false;
    return write_printout_png(file, printout, error) && part.put_in_place(error);
}

bool save_printout_numbered(const std::string& folder, const std::string& stem,
                            const escp::Printout& printout, std::string& name, std::string& error,
                            platform::Language language) {
    // Far more than a lesson prints; a folder that full is a mistake.
    constexpr int most_files = 9999;
    const std::string prefix = folder.empty() || folder.back() == '/' ? folder : folder + "/";
    // The picture is written whole under a temporary name first and then
    // given the first free number: a printout cut short by a signal or a
    // full disk never stands under a printout's name.
    TemporaryFile part;
    if (!part.create(prefix + stem + "-1.png", error)) return false;
    std::FILE* file = part.release_stream(error);
    if (file == nullptr) return false;
    if (!write_printout_png(file, printout, error)) return false;
    for (int n = 1; n <= most_files; ++n) {
        const std::string candidate = stem + "-" + std::to_string(n) + ".png";
        if (part.put_in_place_new(prefix + candidate)) {
            name = candidate;
            return true;
        }
        if (errno != EEXIST) {
            error = std::strerror(errno);
            return false;
        }
    }
    error = host_text(language, HostText::no_free_name, {stem + "-" + std::to_string(most_files) + ".png"});
    return false;
}

namespace {

struct FolderWords {
    const char* current_folder;
    const char* in_folder;
};

//                                current folder            a folder
constexpr FolderWords german_words{"im aktuellen Ordner",   "im Ordner "};
constexpr FolderWords english_words{"in the current folder", "in the folder "};

// The box's frame and margins leave this much of a line for the words and
// the folder.
constexpr std::size_t line_room = 36;

}  // namespace

std::string printout_folder_shown(const std::string& folder, const std::string& home, platform::Language language) {
    const FolderWords& words = language == platform::Language::english ? english_words : german_words;
    if (folder.empty() || folder == ".") return words.current_folder;
    std::string shown = folder;
    if (!home.empty() && home != "/" && shown.rfind(home, 0) == 0 &&
        (shown.size() == home.size() || shown[home.size()] == '/')) {
        shown = "~" + shown.substr(home.size());
    }
    const std::size_t widest = line_room - std::string(words.in_folder).size();
    if (shown.size() > widest) {
        std::size_t from = shown.size() - (widest - 3);
        // Not in the middle of a letter's UTF-8 bytes.
        while (from < shown.size() && (static_cast<unsigned char>(shown[from]) & 0xC0) == 0x80) ++from;
        shown = "..." + shown.substr(from);
    }
    return words.in_folder + shown;
}

PrintoutWriter numbered_printout_files(const std::string& program_name, const std::string& folder,
                                       platform::Language language, platform::Language messages_language) {
    return [program_name, folder, language, messages_language](const escp::Printout& printout, SavedPrintout& saved,
                                                                std::string& error) {
        const std::string where = folder.empty() ? "." : folder;
        if (!save_printout_numbered(where, program_name + "-hardcopy", printout, saved.name, error,
                                    messages_language)) {
            error = where + ": " + error;
            return false;
        }
        std::error_code ec;
        const std::filesystem::path full = std::filesystem::absolute(std::filesystem::path(where) / saved.name, ec);
        saved.path = ec ? saved.name : full.lexically_normal().string();
        const char* home = std::getenv("HOME");
        saved.folder_shown = printout_folder_shown(folder, home != nullptr ? home : "", language);
        return true;
    };
}

}  // namespace frontends
