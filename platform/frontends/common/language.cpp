/*
 * Picks the language of the host's messages: a known code after --language decides, otherwise the
 * first locale variable that has a value. The overloads build on each other, the one for a command
 * line starting from the environment's answer and overwriting it.
 */
#include "common/language.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace frontends {

Language message_language(const char* lc_all, const char* lc_messages, const char* lang) {
    for (const char* value : {lc_all, lc_messages, lang}) {
        if (value == nullptr || *value == '\0') continue;
        // The third character must end the language part, so "de_CH" is German but "den" is not.
        const bool german = std::strncmp(value, "de", 2) == 0 &&
                            (value[2] == '\0' || value[2] == '_' || value[2] == '.' || value[2] == '@');
        return german ? Language::german : Language::english;
    }
    return Language::english;
}

Language message_language() {
    return message_language(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

Language message_language(int argc, const char* const* argv) {
    Language named = message_language();
    for (int i = 1; i + 1 < argc; ++i) {
        // An unknown code leaves `named` as it was, so "--language de --language fr" still gives
        // German.
        if (std::strcmp(argv[i], "--language") == 0) language_of_code(argv[i + 1], named);
    }
    return named;
}

const char* language_code(Language language) { return language == Language::english ? "en" : "de"; }

bool language_of_code(const std::string& code, Language& language) {
    for (const Language l : {Language::german, Language::english}) {
        if (code == language_code(l)) {
            language = l;
            return true;
        }
    }
    return false;
}

}  // namespace frontends
