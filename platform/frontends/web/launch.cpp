// The front end of the browser build: the page. Its query (?adapter=ega,
// ?speed=2) arrives as the command line, so it is read as one.
#include "common/options.h"
#include "common/start.h"
#include "web/web.h"

namespace frontends {

int start(int argc, char** argv, const ProgramEntry& program) {
    Options options;
    std::string error;
    if (!parse_options(argc, argv, options, error)) {
        show_page_error("Falsche Angabe in der Adresse / bad value in the address: " +
                        std::string(program.name) + ": " + error);
        return exit_bad_command_line;
    }
    return run_web(options, program);
}

}  // namespace frontends
