// The texts of sonnbahn as the shell takes them: its menus after DESK, the
// information page and the title page. One table a language.
#pragma once

#include "platform/machine.h"
#include "shell/texts.h"

namespace sonnbahn {

extern const shell::ProgramTexts german_texts;
extern const shell::ProgramTexts english_texts;

// The table in the given language.
const shell::ProgramTexts& texts(platform::Language language);

}  // namespace sonnbahn
