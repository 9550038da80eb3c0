// The choice of sonnbahn's table by language.
#include "programs/sonnbahn/texts.h"

namespace sonnbahn {

const shell::ProgramTexts& texts(platform::Language language) {
    return language == platform::Language::english ? english_texts : german_texts;
}

}  // namespace sonnbahn
