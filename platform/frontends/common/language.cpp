#include "common/language.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>

namespace frontends {

Language message_language(const char* lc_all, const char* lc_messages, const char* lang) {
    for (const char* value : {lc_all, lc_messages, lang}) {
        if (value == nullptr || *value == '\0') continue;
        const bool german = std::strncmp(value, "de", 2) == 0 &&
                            (value[2] == '\0' || value[2] == '_' || value[2] == '.' || value[2] == '@');
        return german ? Language::german : Language::english;
    }
    return Language::english;
}

Language message_language() {
    return message_language(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

}  // namespace frontends
