// The program sonnbahn, run on a machine by a front end.
#pragma once

#include "platform/machine.h"

namespace sonnbahn {

int run(platform::Machine& m);

}  // namespace sonnbahn
