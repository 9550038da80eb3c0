// The web page's run of a program: the machine's host in the browser, fed by
// the page's keys and mouse, shown on its canvas, paced by the wall clock.
// Built by Emscripten only; the page itself is page/program.html.in with
// library_web.js.
#pragma once

#include <string>

#include "common/options.h"
#include "common/start.h"

namespace frontends {

// Runs the program on the page until it ends, then shows the page's end
// ("Programm beendet"). Returns the program's exit status.
int run_web(const Options& options, const ProgramEntry& program);

// A message on the page instead of the program, for a run that cannot start.
void show_page_error(const std::string& text);

}  // namespace frontends
