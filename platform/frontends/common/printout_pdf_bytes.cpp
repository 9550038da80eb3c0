// The printout as a PDF written out by hand, for the browser build, which
// has no PDF library: per page a 1-bit image mask of its rows of paper,
// inked black, at the size and place the cairo writer gives it.
#include "common/printout_pdf.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

namespace frontends {
namespace {

// A length in pixels of the paper picture as points, written as PDF takes it.
std::string points(double pixels) {
    char text[32];
    std::snprintf(text, sizeof text, "%.4f", pixels * 72.0 / escp::pixels_per_inch);
    return text;
}

}  // namespace

std::string pdf_beside(const std::string& png_path) {
    const std::string png = ".png";
    if (png_path.size() > png.size() && png_path.compare(png_path.size() - png.size(), png.size(), png) == 0) {
        return png_path.substr(0, png_path.size() - png.size()) + ".pdf";
    }
    return png_path + ".pdf";
}

std::string printout_pdf_bytes(const escp::Printout& printout) {
    const int rows = pdf_rows_a_page();
    std::vector<std::size_t> offsets;  // of objects 1, 2, ...
    std::string pdf = "%PDF-1.4\n%\xE2\xE3\xCF\xD3\n";
    auto begin_object = [&] {
        offsets.push_back(pdf.size());
        pdf += std::to_string(offsets.size()) + " 0 obj\n";
    };
    // Objects 1 and 2 are the catalogue and the page tree; each page then
    // takes three: the page, its drawing and its image.
    const int pages = (printout.height + rows - 1) / rows;
    begin_object();
    pdf += "<< /Type /Catalog /Pages 2 0 R >>\nendobj\n";
    begin_object();
    pdf += "<< /Type /Pages /Count " + std::to_string(pages) + " /Kids [";
    for (int p = 0; p < pages; ++p) pdf += " " + std::to_string(3 + 3 * p) + " 0 R";
    pdf += " ] >>\nendobj\n";
    const std::string page_height = points(a4_height_pt / 72.0 * escp::pixels_per_inch);
    for (int p = 0; p < pages; ++p) {
        const int first = p * rows;
        const int height = std::min(rows, printout.height - first);
        const int page = 3 + 3 * p;
        begin_object();
        pdf += "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 " + points(a4_width_pt / 72.0 * escp::pixels_per_inch) +
               " " + page_height + "] /Resources << /XObject << /Ink " + std::to_string(page + 2) +
               " 0 R >> >> /Contents " + std::to_string(page + 1) + " 0 R >>\nendobj\n";
        // The image's unit square scaled to its inches, its top row at the
        // top margin.
        const std::string draw = "q " + points(printout.width) + " 0 0 " + points(height) + " " +
                                 points(pdf_left_margin_px) + " " +
                                 points(a4_height_pt / 72.0 * escp::pixels_per_inch - pdf_top_margin_px - height) +
                                 " cm 0 g /Ink Do Q\n";
        begin_object();
        pdf += "<< /Length " + std::to_string(draw.size()) + " >>\nstream\n" + draw + "endstream\nendobj\n";
        // Ink is a set bit; a mask paints its samples of 0 unless decoded the other way.
        const std::size_t bytes = static_cast<std::size_t>(height) * printout.row_bytes();
        begin_object();
        pdf += "<< /Type /XObject /Subtype /Image /Width " + std::to_string(printout.width) + " /Height " +
               std::to_string(height) + " /ImageMask true /BitsPerComponent 1 /Decode [1 0] /Interpolate false" +
               " /Length " + std::to_string(bytes) + " >>\nstream\n";
        const auto* from = printout.rows.data() + static_cast<std::size_t>(first) * printout.row_bytes();
        pdf.append(reinterpret_cast<const char*>(from), bytes);
        pdf += "\nendstream\nendobj\n";
    }
    const std::size_t xref = pdf.size();
    pdf += "xref\n0 " + std::to_string(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (const std::size_t at : offsets) {
        char entry[24];
        std::snprintf(entry, sizeof entry, "%010zu 00000 n \n", at);
        pdf += entry;
    }
    pdf += "trailer\n<< /Size " + std::to_string(offsets.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
           std::to_string(xref) + "\n%%EOF\n";
    return pdf;
}

}  // namespace frontends
