// The choice of the shell's table by the machine's language.
#include "shell/texts.h"

namespace shell {

const Texts& texts(const platform::Machine&) { return german_texts; }

}  // namespace shell
