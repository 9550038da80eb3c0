// The desktop window's run. The SDL host itself lives in desktop.cpp behind
// run_desktop; what it shares with the web page without needing a display
// (pacing, mouse input, the composed picture) is in window/.
#pragma once

#include "common/options.h"
#include "common/start.h"

namespace frontends {

// The desktop window's run, for a command line without --headless: builds
// the machine with its own host, plays --script first if given, then hands
// over to the user. Returns the exit status (exit_no_display on a host
// without a display); writes --snapshot after the run.
int run_desktop(const Options& options, const ProgramEntry& program);

}  // namespace frontends
