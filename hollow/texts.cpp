// The choice of kehrwelt's demonstration table by the machine's language.
#include "hollow/texts.h"

namespace hollow {

const Texts& texts(const platform::Machine&) { return german_texts; }

}  // namespace hollow
