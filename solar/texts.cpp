// The choice of sonnbahn's model table by the machine's language.
#include "solar/texts.h"

namespace solar {

const Texts& texts(const platform::Machine&) { return german_texts; }

}  // namespace solar
