// The texts of sonnbahn: menu bar (wide and narrow screens), information page,
// title page.
#pragma once

#include "shell/program.h"

namespace sonnbahn {

extern const char* const menu_wide[];
extern const char* const menu_narrow[];
extern const char* const info_text[];
extern const shell::TitleTexts title_texts;

}  // namespace sonnbahn
