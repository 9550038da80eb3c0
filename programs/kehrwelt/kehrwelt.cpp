#include "programs/kehrwelt/kehrwelt.h"

namespace kehrwelt {

int run(platform::Machine&) { return 0; }

}  // namespace kehrwelt
