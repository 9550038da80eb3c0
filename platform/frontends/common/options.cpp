// Reading the shared command line: each option is a row of a table with the
// procedure that takes its value, so every option is checked the same way.
#include "common/options.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>

#include "common/host_texts.h"
#include "common/quote.h"
#include "common/temporary_file.h"
#include "platform/adapter.h"

namespace frontends {
namespace {

// The adapters' names in the table's order: "vga|ega|..." with a separator
// of "|", or "vga, ega, ... or none" ("oder none" in German) with a
// separator of ", ".
std::string adapter_names(const std::string& separator, Language language = Language::english) {
    const auto all = platform::adapters();
    const char* last = language == Language::german ? " oder " : " or ";
    std::string names;
    for (std::size_t i = 0; i < all.size(); ++i) {
        // The last name gets the word in place of the comma, so a, b and c become "a, b or c". The
        // "|" form does not take this branch, which is why usage() can leave the language at its
        // default.
        if (i > 0) names += separator == ", " && i + 1 == all.size() ? last : separator;
        names += all[i].name;
    }
    return names;
}

// Like the other setters in value_options, this one writes to `o` only when the value is good and
// otherwise fills `error` and returns false. `language` is the language of the message, not a
// setting being read.
bool set_adapter(Options& o, const std::string& value, Language language, std::string& error) {
    const platform::AdapterInfo* info = platform::find_adapter(value);
    if (info == nullptr) {
        error = host_text(language, HostText::adapter_value, {adapter_names(", ", language), quoted(value)});
        return false;
    }
    o.adapter = info->adapter;
    return true;
}

// Digits with at most one decimal point among them: what a teacher writes.
// strtod alone would also take hexadecimal, exponents, "inf" and blanks.
bool is_plain_decimal(const std::string& value) {
    // At least one digit is required, so "" and "." are refused while "5." and ".5" pass. A sign
    // or a second point ends the check at once, as in "-1" or "1.2.3".
    bool digit = false;
    bool point = false;
    for (const char c : value) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

bool set_speed(Options& o, const std::string& value, Language language, std::string& error) {
    if (value == "max") {
        // The factor in o.speed stays as it was, so code that reads it must look at speed_max
        // first.
        o.speed_max = true;
        return true;
    }
    // Text that is no plain decimal becomes 0.0, which lies below slowest_speed, so the one range
    // check refuses both bad text and numbers out of range. "abc" and "0.001" thus end in the same
    // message, while 0.01 and 1000 themselves are accepted.
    const double f = is_plain_decimal(value) ? std::strtod(value.c_str(), nullptr) : 0.0;
    if (!(f >= slowest_speed && f <= fastest_speed)) {
        error = host_text(language, HostText::speed_value, {quoted(value)});
        return false;
    }
    o.speed = f;
    // Clearing the flag lets a later number win: "--speed max --speed 2" runs at 2.
    o.speed_max = false;
    return true;
}

bool set_language(Options& o, const std::string& value, Language language, std::string& error) {
    // The starting value is not used as a default: language_of_code either replaces it or returns
    // false, and then nothing is stored.
    Language named = Language::german;
    if (!language_of_code(value, named)) {
        error = host_text(language, HostText::language_value, {quoted(value)});
        return false;
    }
    // The messages of this parse stay in `language`, which the caller chose beforehand; storing
    // the option here does not change them.
    o.language = named;
    return true;
}

bool set_path(std::string& path, const char* option, const std::string& value, Language language,
              std::string& error) {
    // In Options an empty path means that the option was not given. Without this check, --printer
    // "" would be taken silently as no printer at all.
    if (value.empty()) {
        error = host_text(language, HostText::empty_path, {option});
        return false;
    }
    path = value;
    return true;
}

// These five wrappers give set_path the signature the table needs, each binding one field of
// Options to the option name shown in the message. The name must match the row in value_options.
bool set_printer(Options& o, const std::string& v, Language l, std::string& e) {
    return set_path(o.printer_path, "--printer", v, l, e);
}
bool set_script(Options& o, const std::string& v, Language l, std::string& e) {
    return set_path(o.script_path, "--script", v, l, e);
}
bool set_record(Options& o, const std::string& v, Language l, std::string& e) {
    return set_path(o.record_path, "--record", v, l, e);
}
bool set_snapshot(Options& o, const std::string& v, Language l, std::string& e) {
    return set_path(o.snapshot_path, "--snapshot", v, l, e);
}
bool set_animation(Options& o, const std::string& v, Language l, std::string& e) {
    return set_path(o.animation_path, "--animation", v, l, e);
}

// A row pairs the exact spelling of an option with its setter. The setter gets the word after the
// option and reports a bad one by returning false with `error` filled.
struct ValueOption {
    const char* name;
    bool (*set)(Options& o, const std::string& value, Language language, std::string& error);
};

// option        procedure that takes its value
constexpr ValueOption value_options[] = {
    {"--adapter", set_adapter},
    {"--speed", set_speed},
    {"--printer", set_printer},
    {"--script", set_script},
    {"--record", set_record},
    {"--snapshot", set_snapshot},
    {"--animation", set_animation},
    {"--language", set_language},
};

// The flag is a pointer to a member, so one loop in parse_options can set a different bool of
// Options for each row.
struct FlagOption {
    const char* name;
    bool Options::*flag;
};

// option          the flag it sets
constexpr FlagOption flag_options[] = {
    {"--headless", &Options::headless},
    {"--fullscreen", &Options::fullscreen},
    {"--help", &Options::help},
    {"--version", &Options::version},
};

}  // namespace

bool parse_options(int argc, const char* const* argv, Options& out, std::string& error, Language language) {
    // Everything is collected in a local copy and handed over only at the end, so `out` keeps its
    // old contents when the command line is refused.
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        bool known = false;
        for (const auto& f : flag_options) {
            if (arg == f.name) {
                // A flag does not end the parsing: "--help --nonsense" still fails on the second
                // word.
                o.*f.flag = true;
                known = true;
            }
        }
        for (const auto& v : value_options) {
            if (arg != v.name) continue;
            // A following option is a forgotten value, not a path named "--...".
            if (i + 1 >= argc || std::string(argv[i + 1]).rfind("--", 0) == 0) {
                // Only a leading "--" counts as a forgotten value. A single dash goes through to
                // the setter, so "--speed -1" is refused there as a bad speed, and "--printer -x"
                // names a file.
                error = host_text(language, HostText::needs_value, {arg});
                return false;
            }
            // The increment consumes the value, so the outer loop does not take it for an argument
            // of its own. `arg` is a copy and still holds the option's name while the rest of the
            // table is compared.
            if (!v.set(o, argv[++i], language, error)) return false;
            known = true;
        }
        if (!known) {
            // A lone "-" and an empty word count as stray arguments, while "-x" and "--nonsense"
            // are reported as unknown options.
            const bool option = arg.size() > 1 && arg[0] == '-';
            error = host_text(language, option ? HostText::unknown_option : HostText::unexpected_argument,
                              {quoted(arg)});
            return false;
        }
    }
    out = o;
    return true;
}

namespace {

// Where a path's bytes would go, as one text for a file, empty for a device
// or a pipe: a file that is there by its device and inode, one that is not
// by the absolute path of where it would be.
std::string file_identity(const std::string& path) {
    namespace fs = std::filesystem;
    struct stat found {};
    // stat follows links, so a symbolic link and its target, or two hard links to one file, give
    // the same device and inode and therefore the same text.
    if (::stat(path.c_str(), &found) == 0) {
        // The empty text means "cannot clash" to check_outputs. This lets two options name the
        // same terminal or pipe, and a directory is passed over here too.
        if (!S_ISREG(found.st_mode)) return "";
        return "file " + std::to_string(found.st_dev) + ":" + std::to_string(found.st_ino);
    }
    std::string target;
    std::string unused;
    // A path that cannot be followed also gets the empty text, so check_outputs raises no clash
    // for it.
    if (!follow_links(path, target, unused)) return "";
    std::error_code ec;
    // weakly_canonical resolves the part of the path that exists and keeps the rest, so a file not
    // yet there can be compared. In /home/user, "out.gif" and "./out.gif" both become "new
    // /home/user/out.gif". The prefixes "file " and "new " keep the two kinds of identity apart.
    const fs::path where = fs::weakly_canonical(fs::absolute(target, ec), ec);
    return ec ? "" : "new " + where.lexically_normal().string();
}

}  // namespace

Language host_language(const Options& o) { return o.language ? *o.language : message_language(); }

bool check_outputs(const Options& o, std::string& error, Language language) {
    // The path is a pointer into the caller's Options, so the table below copies no strings; it is
    // valid only during this call.
    struct Named {
        const char* option;
        const std::string* path;
    };
    // The pairs that must not share a file: the --script may be recorded
    // over (a lesson extended in place), but never written over otherwise.
    const Named record = {"--record", &o.record_path};
    const Named snapshot = {"--snapshot", &o.snapshot_path};
    const Named printer = {"--printer", &o.printer_path};
    const Named script = {"--script", &o.script_path};
    const Named animation = {"--animation", &o.animation_path};
    // Four outputs make six pairs, and the script with each output but --record makes three more.
    // A new output option needs a pair with every output already here and one with the script.
    const Named pairs[][2] = {
        {record, snapshot},    {record, printer},    {record, animation}, {snapshot, printer},
        {snapshot, animation}, {printer, animation}, {script, snapshot},  {script, printer},
        {script, animation},
    };
    for (const auto& pair : pairs) {
        // An option that was not given has an empty path and cannot clash; skipping it also avoids
        // looking at the file system for it.
        if (pair[0].path->empty() || pair[1].path->empty()) continue;
        const std::string first = file_identity(*pair[0].path);
        // Testing the first identity for emptiness is enough: an empty second one differs from any
        // first one that gets this far.
        if (first.empty() || first != file_identity(*pair[1].path)) continue;
        // The first clash in the table's order is the one reported, even if several options share
        // the file.
        error = host_text(language, HostText::outputs_share_file,
                          {pair[0].option, quoted_path(*pair[0].path), pair[1].option, quoted_path(*pair[1].path)});
        return false;
    }
    return true;
}

namespace {

// The usage in one language: its first word, the words for the options'
// values, and one line for each option, in the same order in every
// language.
struct UsageText {
    const char* usage_word;
    const char* path;
    const char* file;
    // The size must match the number of options in both tables. Too many strings do not compile,
    // but a missing one leaves a null pointer at the end, which usage() would then append. A
    // forgotten comma does the same, since neighbouring literals join into one.
    const char* options[12];
    const char* window_keys;
};

// Each explanation starts after 21 characters, room for "  --animation DATEI  ", the longest
// option in either language. Continuation lines are indented by the same 21 spaces.
const UsageText english_usage = {
    "usage: ",
    "PATH",
    "FILE",
    {
        "  --adapter A        the graphics adapter the machine has (default vga: the VGA\n"
        "                     screen at once; ega and cga ask at the start which screen)\n",
        "  --speed F|max      the machine's speed, 0.01 to 1000 times its own; max never waits\n",
        "  --printer PATH     the file or device the printer port writes to\n",
        "  --headless         no window: input comes only from the script\n",
        "  --script FILE      plays the script's lines as the user's input\n",
        "  --record FILE      writes every input of the run to FILE as a script that\n"
        "                     plays it back\n",
        "  --snapshot FILE    writes the screen as an indexed PNG at the end of the run\n",
        "  --animation FILE   writes the run's screen as a looping GIF, a frame for each change\n",
        "  --fullscreen       starts the window in full screen\n",
        "  --language de|en   the programs' language, German (the default) or English,\n"
        "                     and that of these messages and the window's\n",
        "  --help             shows this text\n",
        "  --version          shows the program's version\n",
    },
    "In the window: F9 or Pause pauses and goes on, F11 switches full screen,\n"
    "F12 saves a snapshot PNG, F8 starts and stops recording the scene into\n"
    "<program>-szene-N.script, F7 an animation into <program>-animation-N.gif\n"
    "(see the manual page for where), End plays the rest of a scene given with\n"
    "--script at once.\n"
    "Without a mouse: while a program waits for a pick, the arrow keys move the\n"
    "pointer (finely with Shift), Space is the mouse button and Return clicks.\n",
};

// Option names, "A" and "F|max" are the same in both languages; PFAD and DATEI must agree with the
// words in `path` and `file`, which usage() puts into the synopsis.
const UsageText german_usage = {
    "Aufruf: ",
    "PFAD",
    "DATEI",
    {
        "  --adapter A        die Grafikkarte des Rechners (Vorgabe vga: sofort der\n"
        "                     VGA-Bildschirm; ega und cga fragen beim Start, welcher\n"
        "                     Bildschirm es sein soll)\n",
        "  --speed F|max      das Tempo des Rechners, 0.01- bis 1000-mal sein eigenes; max wartet nie\n",
        "  --printer PFAD     die Datei oder das Gerät, in die der Drucker schreibt\n",
        "  --headless         kein Fenster: die Eingaben kommen nur aus dem Skript\n",
        "  --script DATEI     spielt die Zeilen des Skripts als Eingaben des Benutzers ab\n",
        "  --record DATEI     schreibt jede Eingabe des Laufs als Skript in DATEI, das ihn\n"
        "                     wieder abspielt\n",
        "  --snapshot DATEI   schreibt am Ende des Laufs den Bildschirm als indiziertes PNG\n",
        "  --animation DATEI  schreibt den Bildschirm des Laufs als GIF in Schleife, ein Bild je Änderung\n",
        "  --fullscreen       startet das Fenster im Vollbild\n",
        "  --language de|en   die Sprache der Programme, Deutsch (Vorgabe) oder Englisch,\n"
        "                     und die dieser Meldungen und des Fensters\n",
        "  --help             zeigt diesen Text\n",
        "  --version          zeigt die Version des Programms\n",
    },
    "Im Fenster: F9 oder Pause hält an und läuft weiter, F11 schaltet das Vollbild,\n"
    "F12 speichert ein Bild als PNG, F8 beginnt und beendet eine Aufnahme der Szene\n"
    "in <Programm>-szene-N.script, F7 eine Animation in <Programm>-animation-N.gif\n"
    "(wohin, sagt die Handbuchseite), Ende spielt den Rest einer mit --script\n"
    "gegebenen Szene sofort.\n"
    "Ohne Maus: wartet ein Programm auf einen Klick, bewegen die Pfeiltasten den\n"
    "Zeiger (mit Umschalt fein), die Leertaste ist die Maustaste, Return klickt.\n",
};

}  // namespace

std::string usage(const std::string& program, Language language) {
    const UsageText& t = language == Language::german ? german_usage : english_usage;
    const std::string head = t.usage_word + program + " ";
    // The following synopsis lines are indented to stand under the first bracket. For a program
    // called "demo", "usage: demo " gives 12 spaces, and the German "Aufruf: demo " gives 13.
    const std::string indent(head.size(), ' ');
    const std::string path = t.path;
    const std::string file = t.file;
    std::string text = head + "[--adapter " + adapter_names("|") + "] [--speed F|max] [--printer " + path + "]\n" +
                       indent + "[--headless] [--script " + file + "] [--record " + file + "] [--snapshot " + file +
                       ".png]\n" + indent + "[--animation " + file + ".gif] [--fullscreen] [--language de|en]\n" +
                       indent + "[--help] [--version]\n";
    // No separator is added, because each option's text brings its own newlines.
    for (const char* line : t.options) text += line;
    return text + t.window_keys;
}

}  // namespace frontends
