// The choice of the shell's table by the machine's language:
// German, the programs' own edition, unless the machine is set to English.
#include "shell/texts.h"

namespace shell {

const Texts& texts(const platform::Machine& m) {
    return m.language == platform::Language::english ? english_texts : german_texts;
}

}  // namespace shell
