// The language the front ends speak to their user: the programs speak
// German on the emulated screen, and what the host says around them (the
// usage, the window's status line and title) follows the user's locale.
#pragma once

namespace frontends {

enum class Language { english, german };

// The language for the locale variables as the environment has them (null:
// not set): the first of LC_ALL, LC_MESSAGES and LANG that is set and not
// empty decides, as for every program; a German locale ("de",
// "de_DE.UTF-8", "de_AT@euro") gives German, everything else English.
Language message_language(const char* lc_all, const char* lc_messages, const char* lang);
// The same from the process's environment.
Language message_language();

}  // namespace frontends
