// The front ends of a build with the desktop window: the window by default,
// headless with --headless.
#include "common/start.h"
#include "desktop/desktop.h"
#include "headless/headless.h"

namespace frontends {

int start(int argc, char** argv, const ProgramEntry& program) {
    const FrontEnds front_ends{
        [](const Options& options, const ProgramEntry& entry) { return run_headless(options, entry); },
        run_desktop,
    };
    return run_front_end(argc, argv, program, front_ends);
}

}  // namespace frontends
