// The choice of sonnbahn's model table by the machine's language:
// German, the programs' own edition, unless the machine is set to English.
#include "solar/texts.h"

namespace solar {

const Texts& texts(const platform::Machine& m) {
    return m.language == platform::Language::english ? english_texts : german_texts;
}

}  // namespace solar
