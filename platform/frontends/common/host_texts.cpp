/*
 * Turns a message number, a language and a list of details into the text a user reads. The texts
 * sit in one constant table with an English and a German column; host_text() finds the row, picks
 * the column and puts the details into the {} slots from left to right. host_count() builds on it
 * for texts that differ between one and several. Nothing here keeps state between calls, so the
 * order of calls does not matter. A new message needs its number in the enum before end_of_texts
 * and a row in the table, or the size check stops the build.
 */
#include "common/host_texts.h"

#include <iterator>

namespace frontends {
namespace {

// One message in both languages. Slots carry no number, so the two texts must have the same count
// of {} and want their details in the same order; a German sentence that would turn them round has
// to be worded differently. For example, "bad number {}: {} counts from {}" and its German text
// both take the number, the name and the lowest value in that order.
struct Row {
    // The key that host_text() searches for. Rows may therefore stand in an order other than the
    // enum's, but give each message exactly one row, as the check below the table compares the
    // number of rows and not their keys.
    HostText text;
    // Also the text for a language value other than German. Some rows are whole messages and some
    // are pieces to be joined, such as ", and ", where the spaces at both ends belong to the text
    // and must stay.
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
    {HostText::set_aside,           "{} stays as it was, as the run did not play to its end; the new scene is in {}",
                                    "{} bleibt unver\u00e4ndert, weil der Lauf nicht bis zum Ende spielte; die neue Szene steht in {}"},
    {HostText::cannot_write_animation, "cannot write the animation {}: {}",  "kann die Animation {} nicht schreiben: {}"},
    {HostText::animation_not_written, "animation {} not written: {}",       "Animation {} nicht geschrieben: {}"},
    {HostText::scene_has_error,     "The scene has an error: {}",            "Die Szene ist fehlerhaft: {}"},

    {HostText::file_exists,         "there is a file of that name already",  "es gibt schon eine Datei dieses Namens"},
    {HostText::cannot_create_beside, "cannot create a file beside it: {}",   "kann keine Datei daneben anlegen: {}"},
    {HostText::scene_too_large,     "the scene grew larger than a script may be (16 MiB)",
                                    "die Szene wurde gr\u00f6\u00dfer, als ein Skript sein darf (16 MiB)"},
    {HostText::run_too_long,        "the run is longer than a scene may be (16 MiB of lines)",
                                    "der Lauf ist l\u00e4nger, als eine Szene sein darf (16 MiB an Zeilen)"},
    {HostText::line_not_written,    "a line could not be written",           "eine Zeile lie\u00df sich nicht schreiben"},
    {HostText::screen_showed_no_picture, "the screen showed no picture",     "der Bildschirm zeigte kein Bild"},
    {HostText::no_free_name,        "no free name up to {}",                 "kein freier Name bis {}"},
    {HostText::every_name_taken,    "every name is taken",                   "alle Namen sind vergeben"},
    {HostText::no_pictures_folder,  "no folder for pictures: the current folder {} is the root or not writable, and no home folder is known",
                                    "kein Ordner f\u00fcr Bilder: der aktuelle Ordner {} ist die Wurzel oder nicht beschreibbar, und kein Home-Ordner ist bekannt"},
    {HostText::no_display_named,    "neither DISPLAY nor WAYLAND_DISPLAY is set",
                                    "weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt"},
    {HostText::driver_shows_nothing, "SDL found only its \"{}\" video driver, which shows nothing",
                                    "SDL fand nur seinen Videotreiber \"{}\", der nichts zeigt"},

    {HostText::line_too_long,       "the line is longer than 64 KiB",        "die Zeile ist l\u00e4nger als 64 KiB"},
    {HostText::unknown_command,     "unknown command {}",                    "unbekannter Befehl {}"},
    {HostText::missing_argument,    "missing argument: {}",                  "ein Argument fehlt: {}"},
    {HostText::too_many_arguments,  "too many arguments: {}",                "zu viele Argumente: {}"},
    {HostText::bad_number,          "bad number {}: {}",                     "ung\u00fcltige Zahl {}: {}"},
    {HostText::bad_number_counts_from, "bad number {}: {} counts from {}",   "ung\u00fcltige Zahl {}: {} z\u00e4hlt ab {}"},
    {HostText::bad_number_at_most,  "bad number {}: {} is at most {}",       "ung\u00fcltige Zahl {}: {} geht h\u00f6chstens bis {}"},
    {HostText::bad_wait_units,      "bad number {}: U of wait N [U] is at most {}",
                                    "ung\u00fcltige Zahl {}: U in wait N [U] geht h\u00f6chstens bis {}"},
    {HostText::unknown_key,         "unknown key {}",                        "unbekannte Taste {}"},
    {HostText::missing_text,        "missing text: {}",                      "der Text fehlt: {}"},
    {HostText::text_not_utf8,       "the text is not valid UTF-8",           "der Text ist kein g\u00fcltiges UTF-8"},
    {HostText::text_control_character,
                                    "the text holds the control character {}; type takes printable text only (key names the other keys)",
                                    "der Text enth\u00e4lt das Steuerzeichen {}; type nimmt nur druckbaren Text (key nennt die anderen Tasten)"},
    {HostText::missing_file_name,   "missing file name: {}",                 "der Dateiname fehlt: {}"},
    {HostText::file_name_control_character, "the file name holds the control character {}",
                                    "der Dateiname enth\u00e4lt das Steuerzeichen {}"},

    {HostText::does_not_fit,        "{} does not fit: {}",                   "{} passt nicht: {}"},
    {HostText::alert_box_has,       "the alert box has {}",                  "das Meldungsfenster hat {}"},
    {HostText::one_button,          "{} button",                             "{} Knopf"},
    {HostText::buttons,             "{} buttons",                            "{} Kn\u00f6pfe"},
    {HostText::pop_up_list_has,     "the pop-up list has {}",                "die Auswahlliste hat {}"},
    {HostText::one_item,            "{} item",                               "{} Eintrag"},
    {HostText::items,               "{} items",                              "{} Eintr\u00e4ge"},
    {HostText::no_menu_bar,         "there is no menu bar",                  "es gibt keine Men\u00fcleiste"},
    {HostText::menu_bar_has,        "the menu bar has {}",                   "die Men\u00fcleiste hat {}"},
    {HostText::one_menu,            "{} menu",                               "{} Men\u00fc"},
    {HostText::menus,               "{} menus",                              "{} Men\u00fcs"},
    {HostText::menu_has,            "menu {} has {}",                        "Men\u00fc {} hat {}"},
    {HostText::one_entry,           "{} entry",                              "{} Eintrag"},
    {HostText::entries,             "{} entries",                            "{} Eintr\u00e4ge"},
    {HostText::pixel_has_colour,    "pixel ({}, {}) has colour {}, expected {}",
                                    "Pixel ({}, {}) hat die Farbe {}, erwartet war {}"},
    {HostText::pixel_off_screen,    "pixel ({}, {}) lies off the screen, expected colour {}",
                                    "Pixel ({}, {}) liegt au\u00dferhalb des Bildschirms, erwartet war die Farbe {}"},
    {HostText::waited_too_long,     "{} was not taken: for 10 minutes of machine time the program has waited for {}",
                                    "{} wurde nicht angenommen: seit 10 Minuten Rechnerzeit wartet das Programm auf {}"},
    {HostText::program_has_ended,   "{} was not taken: the program has ended",
                                    "{} wurde nicht angenommen: das Programm ist beendet"},
};

// One row a message; a message added without its row does not compile.
static_assert(std::size(rows) == static_cast<std::size_t>(HostText::end_of_texts));

}  // namespace

// Returns a new string, so the caller may change or keep it. Details go in as they are, without
// quoting or translation: a path has to be quoted beforehand, as the callers in gif_file.cpp do
// with quoted_path(), and a reason should already be in the same language.
std::string host_text(Language language, HostText text, std::initializer_list<std::string> details) {
    // Stays empty when no row has the key. The loop over the details then finds no slot, and the
    // caller gets an empty text rather than an error.
    std::string out;
    // A plain search from the first row to the last. It does not stop at a match, so if two rows
    // shared a key the later one would win. The table is short and messages are rare, which keeps
    // the cost small.
    for (const Row& row : rows) {
        if (row.text == text) out = language == Language::german ? row.german : row.english;
    }
    // The byte position from which the next slot is searched; what lies before it is finished
    // text.
    std::size_t from = 0;
    // Details are used in the order given. With fewer details than slots the loop ends early and
    // the remaining {} stay visible in the message, so a caller has to pass one for each slot:
    // four for "{} {} and {} {} name one file".
    for (const std::string& detail : details) {
        // Positions count bytes, not letters. That does no harm to the German texts, since in
        // UTF-8 the bytes of a longer character are never equal to a brace.
        const std::size_t at = out.find("{}", from);
        // More details than slots: the surplus is dropped without a sign.
        if (at == std::string::npos) break;
        // The 2 is the length of "{}". The text grows or shrinks with the detail, so positions
        // found earlier no longer hold for what follows.
        out.replace(at, 2, detail);
        // Skips the detail just put in, so that braces inside it are not taken for a slot. With
        // "cannot write snapshot {}: {}" and the name a{}.png, the first slot is at 22 and the
        // name has 7 bytes, so the search goes on at 29 and finds the real second slot at 31, not
        // the braces at 23.
        from = at + detail.size();
    }
    return out;
}

// Chooses between two messages by number and fills the number into the slot, so both need a {} of
// their own. The result can serve as a detail of another text: "3 buttons" put into "the alert box
// has {}" gives "the alert box has 3 buttons".
std::string host_count(Language language, int n, HostText one, HostText many) {
    return host_text(language, n == 1 ? one : many, {std::to_string(n)});
}

}  // namespace frontends
