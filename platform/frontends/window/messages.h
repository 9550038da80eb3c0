// What a window says to its user, on the screen and in its title bar: in
// German when the locale's messages are German, in English otherwise.
#pragma once

#include <string>

namespace frontends::window {

enum class Language { english, german };

// The language of messages as the C library chooses the locale of
// LC_MESSAGES: the first of LC_ALL, LC_MESSAGES and LANG that is set and
// not empty decides; "de", "de_AT.UTF-8" and the like are German. Null
// stands for an unset variable.
Language message_language(const char* lc_all, const char* lc_messages, const char* lang);
// The same from the process's environment.
Language message_language();

enum class Message {
    paused,            // the machine stands still
    resumed,           // and runs again
    snapshot_saved,    // detail: the file's full path
    snapshot_failed,   // detail: why
    printout_saved,    // detail: the file's full path
    full_screen_on,
    full_screen_off,
    title_paused,      // added to the title while paused
};

std::string message(Language language, Message m, const std::string& detail = {});

}  // namespace frontends::window
