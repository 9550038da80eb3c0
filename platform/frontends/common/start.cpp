// First version: runs the program on a machine with no host.
#include "common/start.h"

namespace frontends {

int start(int, char**, const ProgramEntry& program) {
    platform::Machine machine(4);
    return program.run(machine);
}

}  // namespace frontends
