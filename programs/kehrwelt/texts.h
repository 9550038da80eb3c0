// The texts of kehrwelt: its menus after DESK (and their narrow forms), the
// information page, the title page.
#pragma once

#include "shell/program.h"

namespace kehrwelt {

const char* const* menu_texts();
extern const shell::NarrowText narrow_menu_texts[];
extern const char* const info_text[];
extern const shell::TitleTexts title_texts;

}  // namespace kehrwelt
