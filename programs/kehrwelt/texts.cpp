// The choice of kehrwelt's table by language.
#include "programs/kehrwelt/texts.h"

namespace kehrwelt {

const shell::ProgramTexts& texts(platform::Language) { return german_texts; }

}  // namespace kehrwelt
