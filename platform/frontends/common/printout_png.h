// A printout of the ESC/P renderer as a PNG of two colours: white paper
// (index 0) and black dots (index 1), one bit a pixel.
#pragma once

#include <cstdio>
#include <string>

#include "common/printer_picture.h"
#include "escp/escp.h"
#include "platform/language.h"

namespace frontends {

// Writes the PNG to an open file and closes it; false with the reason.
bool write_printout_png(std::FILE* file, const escp::Printout& printout, std::string& error);

// Writes the PNG to path, replacing a file of that name: written whole beside
// it first and renamed over it (a link stays and its file is written); a
// device or a pipe takes it as it stands. False with the reason.
bool save_printout(const std::string& path, const escp::Printout& printout, std::string& error);

// Saves under the first free name "<stem>-1.png", "<stem>-2.png", ... in
// folder, written whole beside it first and never over a file that is there;
// name is what was used (folder not included). False with the reason, in
// `language` where it is ours.
bool save_printout_numbered(const std::string& folder, const std::string& stem,
                            const escp::Printout& printout, std::string& name, std::string& error,
                            platform::Language language = platform::Language::english);

// The writer of the headless and desktop runs: save_printout_numbered in
// folder (empty: the current one) with the stem "<program>-hardcopy"; the
// saved path is the absolute one.
// The message box names the folder in the program's language; a reason
// of ours is in the messages' language.
PrintoutWriter numbered_printout_files(const std::string& program_name, const std::string& folder = "",
                                       platform::Language language = platform::Language::german,
                                       platform::Language messages_language = platform::Language::english);

// The folder as the hardcopy's message box names it: "im aktuellen Ordner"
// ("in the current folder") for the current one (empty), else "im Ordner "
// ("in the folder ") and the folder, the home folder written "~", and a
// folder too long for the narrowest box (the 40 columns of a CGA screen)
// shortened in front with "...".
std::string printout_folder_shown(const std::string& folder, const std::string& home,
                                  platform::Language language = platform::Language::german);

}  // namespace frontends
