// The program kehrwelt, run on a machine by a front end.
#pragma once

#include "platform/machine.h"

namespace kehrwelt {

int run(platform::Machine& m);

}  // namespace kehrwelt
