// The front ends of a build without the desktop window (no SDL2): headless
// runs only; a command line without --headless is told so.
#include "common/start.h"
#include "headless/headless.h"

namespace frontends {

int start(int argc, char** argv, const ProgramEntry& program) {
    const FrontEnds front_ends{
        [](const Options& options, const ProgramEntry& entry) { return run_headless(options, entry); },
        nullptr,
    };
    return run_front_end(argc, argv, program, front_ends);
}

}  // namespace frontends
