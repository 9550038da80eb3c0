// What the front ends say around the programs, on standard error and about
// the command line, in the user's language: one table with each message in
// English and in German side by side, chosen by one function, so a later
// language is one more column.
#pragma once

#include <initializer_list>
#include <string>

#include "common/language.h"

namespace frontends {

enum class HostText {
    adapter_value,        // {} the adapters, {} what was given
    speed_value,          // {} what was given
    language_value,       // {} what was given
    empty_path,           // {} the option
    needs_value,          // {} the option
    unknown_option,       // {} what was given
    unexpected_argument,  // {} what was given
    cannot_write_stdout,  // {} why
    no_window_in_build,
    cannot_write_snapshot,  // {} the path, {} why
    cannot_record,          // {} the path, {} why
    no_display,             // {} why
    snapshot_saved,         // {} the path
    snapshot_not_saved,     // {} why
    cannot_switch_full_screen,  // {} why
    script_finished,            // {} what the program waits for
    cannot_open_printer,        // {} the path, {} why
    cannot_write_printer,       // {} the path, {} why
    pipe_has_no_reader,
    hardcopy_not_saved,         // {} why
    hardcopy_saved,             // {} the path
    printout_pdf_not_saved,     // {} the path, {} why
    recorded_otherwise,         // {} what differs, of the three below
    recorded_by,                // {} the scene's program, {} this one
    recorded_with_adapter,      // {} the scene's adapter, {} this run's
    recorded_in_language,       // {} the scene's language, {} this run's
    and_also,                   // between two of them
    cannot_open_script,         // {} why
    cannot_read_script,         // {} why
    script_too_large,
    not_a_file_or_pipe,
    outputs_share_file,         // {} an option, {} its path, {} the other option, {} its path
};

// The text in the language, each "{}" replaced by the next detail in turn.
std::string host_text(Language language, HostText text, std::initializer_list<std::string> details = {});

}  // namespace frontends
