// The choice of kehrwelt's table by language.
#include "programs/kehrwelt/texts.h"

namespace kehrwelt {

const shell::ProgramTexts& texts(platform::Language language) {
    return language == platform::Language::english ? english_texts : german_texts;
}

}  // namespace kehrwelt
