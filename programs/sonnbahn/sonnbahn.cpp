#include "programs/sonnbahn/sonnbahn.h"

namespace sonnbahn {

int run(platform::Machine&) { return 0; }

}  // namespace sonnbahn
