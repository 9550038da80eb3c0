// The language the front ends speak to their user: what the host says
// around the programs (the usage, the error lines, the window's status line
// and title) is in the language --language names, and without it follows
// the user's locale.
#pragma once

#include <string>

#include "platform/language.h"

namespace frontends {

using Language = platform::Language;

// The language for the locale variables as the environment has them (null:
// not set): the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty decides, as for every program; a German locale ("de",
// "de_DE.UTF-8", "de_AT@euro") gives German, everything else English.
Language message_language(const char* lc_all, const char* lc_messages, const char* lang);
// The same from the process's environment.
Language message_language();
// The language of the host's messages for a command line: what its last
// good "--language de" or "--language en" names, otherwise the locale's.
// It is read before the rest of the command line is checked, so that even a
// usage error is told in it.
Language message_language(int argc, const char* const* argv);

// The code of a language on the command line, in scenes and in the page's
// address: "de" German, "en" English.
const char* language_code(Language language);
// The language of a code; false for any other text.
bool language_of_code(const std::string& code, Language& language);

}  // namespace frontends
