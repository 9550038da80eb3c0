// The choice of kehrwelt's demonstration table by the machine's language:
// German, the programs' own edition, unless the machine is set to English.
#include "hollow/texts.h"

namespace hollow {

const Texts& texts(const platform::Machine& m) {
    return m.language == platform::Language::english ? english_texts : german_texts;
}

}  // namespace hollow
