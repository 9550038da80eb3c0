#include "common/host_texts.h"

namespace frontends {
namespace {

struct Row {
    HostText text;
    const char* english;
    const char* german;
};

// message                          English                                  German
constexpr Row rows[] = {
    {HostText::adapter_value,       "--adapter takes {}, not {}",            "--adapter nimmt {}, nicht {}"},
    {HostText::speed_value,         "--speed takes a number from 0.01 to 1000 or max, not {}",
                                    "--speed nimmt eine Zahl von 0.01 bis 1000 oder max, nicht {}"},
    {HostText::language_value,      "--language takes de or en, not {}",     "--language nimmt de oder en, nicht {}"},
    {HostText::empty_path,          "{} needs a path, not an empty text",    "{} braucht einen Pfad, keinen leeren Text"},
    {HostText::needs_value,         "{} needs a value",                      "{} braucht einen Wert"},
    {HostText::unknown_option,      "unknown option {}",                     "unbekannte Option {}"},
    {HostText::unexpected_argument, "unexpected argument {}",                "unerwartetes Argument {}"},
    {HostText::cannot_write_stdout, "cannot write to standard output: {}",
                                    "kann nicht in die Standardausgabe schreiben: {}"},
    {HostText::no_window_in_build,  "this build has no desktop window; run with --headless for a run without a window",
                                    "dieser Build hat kein Fenster; mit --headless l\u00e4uft das Programm ohne Fenster"},
    {HostText::cannot_write_snapshot, "cannot write snapshot {}: {}",        "kann das Bild {} nicht schreiben: {}"},
    {HostText::cannot_record,       "cannot record to {}: {}",               "kann nicht in {} aufnehmen: {}"},
    {HostText::no_display,          "no display available ({}); run with --headless for a run without a window",
                                    "kein Bildschirm erreichbar ({}); mit --headless l\u00e4uft das Programm ohne Fenster"},
    {HostText::snapshot_saved,      "snapshot saved to {}",                  "Bild gespeichert: {}"},
    {HostText::snapshot_not_saved,  "snapshot not saved: {}",                "Bild nicht gespeichert: {}"},
    {HostText::cannot_switch_full_screen, "cannot switch full screen: {}",   "kann nicht ins Vollbild schalten: {}"},
    {HostText::script_finished,     "script finished; the program waits for {}",
                                    "Skript zu Ende; das Programm wartet auf {}"},
    {HostText::cannot_open_printer, "cannot open the printer {}: {}",       "kann den Drucker {} nicht \u00f6ffnen: {}"},
    {HostText::cannot_write_printer, "cannot write to the printer {}: {}",  "kann nicht auf den Drucker {} schreiben: {}"},
    {HostText::pipe_has_no_reader,  "the pipe has no reader",                "die Pipe hat keinen Leser"},
    {HostText::hardcopy_not_saved,  "cannot save the hardcopy: {}",          "kann die Hardcopy nicht speichern: {}"},
    {HostText::hardcopy_saved,      "hardcopy saved as {}",                  "Hardcopy gespeichert: {}"},
    {HostText::printout_pdf_not_saved, "printout PDF {} not saved: {}",      "PDF des Ausdrucks {} nicht gespeichert: {}"},
    {HostText::recorded_otherwise,  "the scene was recorded {}: it may not play back the same",
                                    "die Szene wurde anders aufgenommen ({}): sie l\u00e4uft vielleicht nicht gleich ab"},
    {HostText::recorded_by,         "by {}, this is {}",                     "von {}, dies ist {}"},
    {HostText::recorded_with_adapter, "with --adapter {}, this run has --adapter {}",
                                    "mit --adapter {}, dieser Lauf hat --adapter {}"},
    {HostText::recorded_in_language, "in --language {}, this run has --language {}",
                                    "in --language {}, dieser Lauf hat --language {}"},
    {HostText::and_also,            ", and ",                                ", und "},
    {HostText::cannot_open_script,  "cannot open the script: {}",            "kann das Skript nicht \u00f6ffnen: {}"},
    {HostText::cannot_read_script,  "cannot read the script: {}",            "kann das Skript nicht lesen: {}"},
    {HostText::script_too_large,    "cannot play the script: it is larger than 16 MiB",
                                    "kann das Skript nicht abspielen: es ist gr\u00f6\u00dfer als 16 MiB"},
    {HostText::not_a_file_or_pipe,  "not a file or a pipe",                  "keine Datei und keine Pipe"},
    {HostText::outputs_share_file,  "{} {} and {} {} name one file",         "{} {} und {} {} nennen dieselbe Datei"},
};

}  // namespace

std::string host_text(Language language, HostText text, std::initializer_list<std::string> details) {
    std::string out;
    for (const Row& row : rows) {
        if (row.text == text) out = language == Language::german ? row.german : row.english;
    }
    std::size_t from = 0;
    for (const std::string& detail : details) {
        const std::size_t at = out.find("{}", from);
        if (at == std::string::npos) break;
        out.replace(at, 2, detail);
        from = at + detail.size();
    }
    return out;
}

}  // namespace frontends
