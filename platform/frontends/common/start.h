// The entry point every program executable calls from main(): reads the
// command line, builds the machine and runs the program in the chosen front end.
#pragma once

#include "platform/machine.h"

namespace frontends {

struct ProgramEntry {
    const char* name;                       // "kehrwelt", also the window title
    int (*run)(platform::Machine& machine);  // returns the program's exit code
};

int start(int argc, char** argv, const ProgramEntry& program);

}  // namespace frontends
