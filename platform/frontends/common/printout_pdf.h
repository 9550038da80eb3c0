// A printout of the ESC/P renderer as a PDF at its true size, through cairo:
// A4 pages with the paper's dots where the printer would have struck them,
// so that a laser printer of today prints the page the dot-matrix printer
// would have printed.
#pragma once

#include <iostream>
#include <string>

#include "common/printer_picture.h"
#include "escp/escp.h"

namespace frontends {

// The A4 page in points (1/72 inch) and where the print line lies on it:
// the 8-inch line a sixth of an inch from the left edge (near the middle),
// and half an inch of paper above the first row. Both margins are whole
// points (cairo sets the bounds of what it draws in whole points, and would
// cut a dot that begins between two) and whole steps of every density's dot
// pitch that is a whole number of pixels (1/60, 1/72, 1/90, ... 1/360 inch),
// so the page seen at a printer's own pitch has the dots on its grid.
constexpr double a4_width_pt = 210.0 / 25.4 * 72.0;
constexpr double a4_height_pt = 297.0 / 25.4 * 72.0;
constexpr int pdf_margin_step_px = escp::pixels_per_inch / 6;
constexpr int pdf_left_margin_px = pdf_margin_step_px;
constexpr int pdf_top_margin_px = 3 * pdf_margin_step_px;

// Writes the printout to path as one A4 page, or as many as its paper needs
// when it is longer than a page. A file of that name is replaced only if
// `replace`, else refused; the PDF is written whole beside it first and
// put in place once complete. False with the reason.
bool save_printout_pdf(const std::string& path, const escp::Printout& printout, bool replace,
                       std::string& error);

// The PDF that goes beside a printout's PNG: the same name with ".pdf" for
// ".png" (or ".pdf" added).
std::string pdf_beside(const std::string& png_path);

// The writer `write` with the PDF of each printout it saves put beside its
// PNG (never over a file that is there). A PDF that cannot be written is
// said in messages, after the program's name, in `language`; the PNG stays
// saved.
PrintoutWriter with_pdf_beside(PrintoutWriter write, const std::string& program_name,
                               std::ostream& messages = std::cerr, Language language = Language::english);

}  // namespace frontends
