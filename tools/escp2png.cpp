// escp2png: renders a raw ESC/P print file (as kehrwelt and sonnbahn write
// it with --printer FILE) into a PNG of the paper, to look at a printout
// without a dot-matrix printer, and with --pdf as a PDF at its true size.
//   escp2png [--pins 8|24] [--pdf] IN.prn OUT.png
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/printout_pdf.h"
#include "common/printout_png.h"
#include "escp/escp.h"

namespace {

constexpr int exit_failed = 1;
constexpr int exit_usage = 2;
// A print file of a whole lesson is a few megabytes; anything this large is
// not a print file (or a device that never ends).
constexpr std::size_t largest_input = 256u << 20;

// The usage: asked for with --help, on standard output and status 0, as
// the programs' own --help (1 when it cannot be written); after a mistake
// on the command line, on standard error with the reason and status 2.
int usage(const char* why) {
    std::FILE* out = why == nullptr ? stdout : stderr;
    if (why != nullptr) std::fprintf(stderr, "escp2png: %s\n", why);
    const int written = std::fprintf(out,
                 "usage: escp2png [--pins 8|24] [--pdf] IN.prn OUT.png\n"
                 "  Renders the ESC/P bit images of IN as the printer would print them:\n"
                 "  an 8-inch print line at %d pixels per inch, black dots on white.\n"
                 "  --pins says the print head for a file whose images do not tell it\n"
                 "  (modes of 32 and more are printed by 24 needles).\n"
                 "  --pdf also writes OUT.pdf beside it: A4 pages with the dots at their\n"
                 "  true size and place, to print on any printer at 100 %%.\n",
                 escp::pixels_per_inch);
    if (why != nullptr) return exit_usage;
    if (written < 0 || std::fflush(stdout) != 0) {
        std::fprintf(stderr, "escp2png: cannot write to standard output: %s\n", std::strerror(errno));
        return exit_failed;
    }
    return 0;
}

bool read_all(const std::string& path, std::vector<std::uint8_t>& out, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = std::strerror(errno);
        return false;
    }
    char buffer[65536];
    while (in) {
        in.read(buffer, sizeof buffer);
        out.insert(out.end(), buffer, buffer + in.gcount());
        if (out.size() > largest_input) {
            error = "larger than 256 MiB, not a print file";
            return false;
        }
    }
    if (in.bad()) {
        error = "read error";
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    escp::Head head = escp::Head::from_stream;
    bool pdf = false;
    std::vector<std::string> files;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--help" || a == "-h") return usage(nullptr);
        if (a == "--pins") {
            if (i + 1 >= argc) return usage("--pins needs 8 or 24");
            const std::string v = argv[++i];
            if (v != "8" && v != "24") return usage(("--pins takes 8 or 24, not \"" + v + "\"").c_str());
            head = v == "8" ? escp::Head::pins_8 : escp::Head::pins_24;
            continue;
        }
        if (a == "--pdf") {
            pdf = true;
            continue;
        }
        if (a.size() > 1 && a[0] == '-') return usage(("unknown option " + a).c_str());
        files.push_back(a);
    }
    if (files.size() != 2) return usage("give one print file and one PNG");

    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!read_all(files[0], bytes, error)) {
        std::fprintf(stderr, "escp2png: cannot read %s: %s\n", files[0].c_str(), error.c_str());
        return exit_failed;
    }
    const escp::Printout printout = escp::render(bytes, head);
    if (!frontends::save_printout(files[1], printout, error)) {
        std::fprintf(stderr, "escp2png: cannot write %s: %s\n", files[1].c_str(), error.c_str());
        return exit_failed;
    }
    const std::string pdf_path = frontends::pdf_beside(files[1]);
    if (pdf && !frontends::save_printout_pdf(pdf_path, printout, true, error)) {
        std::fprintf(stderr, "escp2png: cannot write %s: %s\n", pdf_path.c_str(), error.c_str());
        return exit_failed;
    }
    if (printout.skipped_bytes > 0) {
        std::fprintf(stderr, "escp2png: skipped %zu bytes that are no bit image, feed or return\n",
                     printout.skipped_bytes);
    }
    if (printout.dots_off_paper > 0) {
        std::fprintf(stderr, "escp2png: %zu dots fell beyond the 8-inch line or the end of the paper\n",
                     printout.dots_off_paper);
    }
    return 0;
}
