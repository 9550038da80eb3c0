// The front end of the browser build: the page. Its query (?adapter=ega,
// ?speed=2, ?lang=en) arrives as the command line, so it is read as one.
#include <string>

#include "common/language.h"
#include "common/options.h"
#include "common/start.h"
#include "web/web.h"

namespace frontends {
namespace {

// The language ?lang asks for, German without it.
Language page_language(int argc, const char* const* argv) {
    Language language = Language::german;
    for (int i = 1; i + 1 < argc; ++i) {
        if (std::string(argv[i]) == "--language") language_of_code(argv[i + 1], language);
    }
    return language;
}

}  // namespace

int start(int argc, char** argv, const ProgramEntry& program) {
    Options options;
    std::string error;
    if (!parse_options(argc, argv, options, error)) {
        // The page is German unless its address asks for English.
        const bool english = page_language(argc, argv) == Language::english;
        show_page_error(std::string(english ? "Bad value in the address: " : "Falsche Angabe in der Adresse: ") +
                        program.name + ": " + error);
        return exit_bad_command_line;
    }
    return run_web(options, program);
}

}  // namespace frontends
