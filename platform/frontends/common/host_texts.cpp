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
