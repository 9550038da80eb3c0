// The choice of sonnbahn's table by language.
#include "programs/sonnbahn/texts.h"

namespace sonnbahn {

const shell::ProgramTexts& texts(platform::Language) { return german_texts; }

}  // namespace sonnbahn
