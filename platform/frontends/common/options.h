// The command line both programs share:
//   NAME [--adapter vga|ega|cga|hercules|none] [--speed F|max] [--printer PATH]
//        [--headless] [--script FILE] [--record FILE] [--snapshot FILE.png]
//        [--animation FILE.gif]
//        [--fullscreen] [--language de|en] [--help] [--version]
#pragma once

#include <optional>
#include <string>

#include "common/language.h"
#include "platform/adapter.h"

namespace frontends {

// --speed takes a plain decimal in this range: a hundredth of the machine's
// own speed still moves, a thousand times is as fast as anyone can watch.
constexpr double slowest_speed = 0.01;
constexpr double fastest_speed = 1000.0;

struct Options {
    platform::Adapter adapter = platform::Adapter::vga;
    double speed = 1.0;           // machine speed factor
    bool speed_max = false;       // --speed max: never sleep
    std::string printer_path;     // empty: no printer connected
    bool headless = false;
    std::string script_path;      // empty: no script
    std::string record_path;      // empty: the run is not recorded
    std::string snapshot_path;    // empty: no snapshot at the end
    std::string animation_path;   // empty: no animation of the run
    bool fullscreen = false;
    // The programs' language and the host's; none given: the programs in
    // German (or a scene's own language), the host after the locale.
    std::optional<Language> language;
    bool help = false;
    bool version = false;
};

// Fills out from argv (argv[0] is the program and is skipped). On a bad
// command line (an unknown option, a missing or bad value, a stray argument)
// returns false with a one-line message in error, the input in it quoted
// (common/quote.h); the caller prints it with the usage and exits with
// status 2. A later option overrides an earlier one. The message is in
// `language`, as the usage beside it.
bool parse_options(int argc, const char* const* argv, Options& out, std::string& error,
                   Language language = Language::english);

// The files a run writes must be files of their own: false with a message
// naming both options when two of --record, --snapshot, --printer and
// --animation, or the --script and one of them but --record, name one file, under the
// same name, another path or a link (a file that is not there yet counts by
// where it would be). A device or a pipe may take more than one. The
// message is in `language`.
bool check_outputs(const Options& options, std::string& error, Language language = Language::english);

// The language of the host's messages during a run: the one --language
// names, otherwise the locale's (message_language).
Language host_language(const Options& options);

// The usage text, several lines, each ending in a newline.
std::string usage(const std::string& program, Language language = Language::english);

}  // namespace frontends
