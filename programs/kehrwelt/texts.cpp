// Placeholder texts until the real ones are written.
#include "programs/kehrwelt/texts.h"

namespace kehrwelt {

const char* const menu_wide[] = {"DESK │", "  _Quit", "*", "", "ende"};
const char* const menu_narrow[] = {"DESK │", "  _Quit", "*", "", "ende"};
const char* const info_text[] = {" ", "*"};
namespace {
const char* const title_lines[] = {"kehrwelt", nullptr};
const int title_y[] = {40};
const char* const address[] = {"Weltbilder", "", "", ""};
}  // namespace
const shell::TitleTexts title_texts = {title_lines, 90, title_y, "Weltbilder", address, nullptr};

}  // namespace kehrwelt
