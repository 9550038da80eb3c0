// The paper picture (a bit a pixel at escp::pixels_per_inch) goes into the
// PDF as a stencil of ink over the white page, scaled to its inches and
// never smoothed, so every dot keeps the size and place the needles gave it.
#include "common/printout_pdf.h"

#include "common/host_texts.h"
#include "common/quote.h"
#include "common/temporary_file.h"

#include <cairo-pdf.h>
#include <cairo.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <bit>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <utility>

namespace frontends {
namespace {

struct Output {
    std::FILE* file = nullptr;
    int write_errno = 0;
};

// SOURCE_DATE_EPOCH (seconds since 1970, the usual way to ask for output
// that does not depend on when it was made) fixes the PDF's creation date,
// so the same printout gives the same bytes; without it the date is now.
std::string fixed_creation_date() {
    const char* epoch = std::getenv("SOURCE_DATE_EPOCH");
    if (epoch == nullptr || *epoch == '\0') return {};
    char* end = nullptr;
    errno = 0;
    const long long seconds = std::strtoll(epoch, &end, 10);
    if (*end != '\0' || errno != 0 || seconds < 0) return {};
    const auto t = static_cast<std::time_t>(seconds);
    std::tm utc{};
    if (::gmtime_r(&t, &utc) == nullptr) return {};
    char text[32];
    if (std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &utc) == 0) return {};
    return text;
}

cairo_status_t write_out(void* closure, const unsigned char* data, unsigned int length) {
    auto* out = static_cast<Output*>(closure);
    if (std::fwrite(data, 1, length, out->file) == length) return CAIRO_STATUS_SUCCESS;
    out->write_errno = errno != 0 ? errno : EIO;
    return CAIRO_STATUS_WRITE_ERROR;
}

std::uint8_t reversed(std::uint8_t b) {
    b = static_cast<std::uint8_t>((b & 0xF0) >> 4 | (b & 0x0F) << 4);
    b = static_cast<std::uint8_t>((b & 0xCC) >> 2 | (b & 0x33) << 2);
    return static_cast<std::uint8_t>((b & 0xAA) >> 1 | (b & 0x55) << 1);
}

// The ink as a cairo A1 surface. Its pixels are packed into 32-bit words
// leftmost in the word's lowest bit on a little-endian machine, so there
// each byte of the printout's rows (leftmost in the highest bit) turns round.
cairo_surface_t* ink_of(const escp::Printout& printout) {
    cairo_surface_t* ink = cairo_image_surface_create(CAIRO_FORMAT_A1, printout.width, printout.height);
    if (cairo_surface_status(ink) != CAIRO_STATUS_SUCCESS) return ink;
    cairo_surface_flush(ink);
    unsigned char* data = cairo_image_surface_get_data(ink);
    const int stride = cairo_image_surface_get_stride(ink);
    const bool turn = std::endian::native == std::endian::little;
    for (int y = 0; y < printout.height; ++y) {
        const std::uint8_t* row = printout.rows.data() + static_cast<std::size_t>(y) * printout.row_bytes();
        unsigned char* to = data + static_cast<std::size_t>(y) * stride;
        for (int i = 0; i < printout.row_bytes(); ++i) to[i] = turn ? reversed(row[i]) : row[i];
    }
    cairo_surface_mark_dirty(ink);
    return ink;
}

cairo_status_t draw_pages(cairo_surface_t* pdf, cairo_surface_t* ink, const escp::Printout& printout) {
    cairo_pattern_t* stencil = cairo_pattern_create_for_surface(ink);
    cairo_pattern_set_filter(stencil, CAIRO_FILTER_NEAREST);
    const int rows = pdf_rows_a_page();
    cairo_status_t status = CAIRO_STATUS_SUCCESS;
    for (int first = 0; first < printout.height && status == CAIRO_STATUS_SUCCESS; first += rows) {
        cairo_t* cr = cairo_create(pdf);
        // User space in pixels of the paper picture.
        cairo_scale(cr, 72.0 / escp::pixels_per_inch, 72.0 / escp::pixels_per_inch);
        cairo_translate(cr, pdf_left_margin_px, pdf_top_margin_px - first);
        cairo_rectangle(cr, 0, first, printout.width, rows);
        cairo_clip(cr);
        cairo_set_source_rgb(cr, 0, 0, 0);
        cairo_mask(cr, stencil);
        cairo_show_page(cr);
        status = cairo_status(cr);
        cairo_destroy(cr);
    }
    cairo_pattern_destroy(stencil);
    return status;
}

}  // namespace

bool save_printout_pdf(const std::string& path, const escp::Printout& printout, bool replace, std::string& error) {
    // Written whole beside its place first, so a PDF cut short never stands
    // under its name; without `replace` it takes the name only if it is free.
    struct stat found {};
    if (!replace && ::lstat(path.c_str(), &found) == 0) {
        error = std::strerror(EEXIST);
        return false;
    }
    TemporaryFile part;
    if (!part.create(path, error)) return false;
    Output out;
    out.file = part.release_stream(error);
    if (out.file == nullptr) return false;
    cairo_surface_t* pdf = cairo_pdf_surface_create_for_stream(write_out, &out, a4_width_pt, a4_height_pt);
    cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATOR, "Weltbilder");
    if (const std::string date = fixed_creation_date(); !date.empty()) {
        cairo_pdf_surface_set_metadata(pdf, CAIRO_PDF_METADATA_CREATE_DATE, date.c_str());
    }
    cairo_surface_t* ink = ink_of(printout);
    cairo_status_t status = cairo_surface_status(ink);
    if (status == CAIRO_STATUS_SUCCESS) status = draw_pages(pdf, ink, printout);
    cairo_surface_finish(pdf);
    if (status == CAIRO_STATUS_SUCCESS) status = cairo_surface_status(pdf);
    cairo_surface_destroy(ink);
    cairo_surface_destroy(pdf);
    const bool closed = std::fclose(out.file) == 0;
    if (status == CAIRO_STATUS_SUCCESS && closed) {
        if (replace) return part.put_in_place(error);
        if (part.put_in_place_new(path)) return true;
        error = std::strerror(errno);
        return false;
    }
    error = out.write_errno != 0 ? std::strerror(out.write_errno)
            : !closed           ? std::strerror(errno)
                                : cairo_status_to_string(status);
    return false;
}

PrintoutWriter with_pdf_beside(PrintoutWriter write, const std::string& program_name, std::ostream& messages,
                               Language language) {
    return [write = std::move(write), program_name, &messages, language](
               const escp::Printout& printout, SavedPrintout& saved, std::string& error) {
        if (!write(printout, saved, error)) return false;
        std::string why;
        const std::string pdf = pdf_beside(saved.path);
        if (!save_printout_pdf(pdf, printout, false, why)) {
            messages << program_name << ": "
                     << host_text(language, HostText::printout_pdf_not_saved, {quoted_path(pdf), why}) << "\n";
            messages.flush();
        }
        return true;
    };
}

}  // namespace frontends
