// The script language and its player. Every line is checked before the
// program starts, so a typing error in a lesson's script shows at once and not
// after minutes of animation. The player keeps machine time exact: it never
// waits itself, it only decides at each request which line is due.
#include "common/script.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/video.h"

namespace frontends {
namespace {

using platform::request_answer;
using platform::request_key;
using platform::request_menu;
using platform::request_mouse;

enum class Arguments { numbers, key_name, text, path };

struct CommandInfo {
    const char* name;
    ScriptCommand command;
    const char* form;      // how the line is written, for messages
    Arguments arguments;
    int number_count;
    int minimum;           // the smallest number each argument may be
    int maximum;           // the largest
    unsigned takes;        // the request kinds that take the line; 0: any request
};

// The largest number a script can write at all (see parse_number).
constexpr int largest = 999999999;

// Wait lines are given at any request as well; they only hold back the lines
// after them. A wait of 65535 ticks is about an hour, and a million steps
// animate for hours; anything longer is a typing error, not a lesson.
// name        command                   form             arguments         count min max      takes
constexpr CommandInfo commands[] = {
    {"menu",     ScriptCommand::menu,     "menu M E",      Arguments::numbers,  2, 1, largest,  request_menu},
    {"answer",   ScriptCommand::answer,   "answer N",      Arguments::numbers,  1, 1, largest,  request_answer},
    {"key",      ScriptCommand::key,      "key NAME",      Arguments::key_name, 0, 0, largest,  request_key},
    {"type",     ScriptCommand::type,     "type TEXT",     Arguments::text,     0, 0, largest,  request_key},
    {"move",     ScriptCommand::move,     "move X Y",      Arguments::numbers,  2, 0, largest,  request_mouse},
    {"click",    ScriptCommand::click,    "click X Y",     Arguments::numbers,  2, 0, largest,  request_mouse},
    {"press",    ScriptCommand::press,    "press X Y",     Arguments::numbers,  2, 0, largest,  request_mouse},
    {"release",  ScriptCommand::release,  "release X Y",   Arguments::numbers,  2, 0, largest,  request_mouse},
    {"steps",    ScriptCommand::steps,    "steps N",       Arguments::numbers,  1, 1, 1000000,  request_menu},
    {"wait",     ScriptCommand::wait,     "wait N",        Arguments::numbers,  1, 0, 65535,    0},
    {"snapshot", ScriptCommand::snapshot, "snapshot FILE", Arguments::path,     0, 0, largest,  0},
    {"pixel",    ScriptCommand::pixel,    "pixel X Y C",   Arguments::numbers,  3, 0, largest,  0},
};

const CommandInfo& info_of(ScriptCommand command) {
    for (const auto& c : commands) {
        if (c.command == command) return c;
    }
    return commands[0];  // every command has a row
}

const CommandInfo* find_command(const std::string& name) {
    for (const auto& c : commands) {
        if (name == c.name) return &c;
    }
    return nullptr;
}

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string trim(const std::string& s) {
    std::size_t begin = 0;
    std::size_t end = s.size();
    while (begin < end && is_blank(s[begin])) ++begin;
    while (end > begin && is_blank(s[end - 1])) --end;
    return s.substr(begin, end - begin);
}

std::vector<std::string> split_words(const std::string& s) {
    std::vector<std::string> words;
    std::string word;
    for (char c : s) {
        if (is_blank(c)) {
            if (!word.empty()) words.push_back(word);
            word.clear();
        } else {
            word.push_back(c);
        }
    }
    if (!word.empty()) words.push_back(word);
    return words;
}

// Decimal digits only, at most nine of them, so the value fits an int and a
// wait in machine units cannot overflow.
bool parse_number(const std::string& word, int& out) {
    if (word.empty() || word.size() > 9) return false;
    int n = 0;
    for (char c : word) {
        if (c < '0' || c > '9') return false;
        n = n * 10 + (c - '0');
    }
    out = n;
    return true;
}

// A word or a line echoed in a message, in quotes, with its control bytes as
// \xNN: a stray NUL or escape from a script would cut short or garble the
// message on a terminal.
std::string quoted(const std::string& s) {
    std::string out = "\"";
    for (char c : s) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte != 0x7F) {
            out.push_back(c);
            continue;
        }
        char code[5];
        std::snprintf(code, sizeof code, "\\x%02X", byte);
        out += code;
    }
    return out + "\"";
}

// Fills line from what follows the command word; false with the reason.
bool parse_arguments(const CommandInfo& c, const std::string& rest, ScriptLine& line,
                     std::string& why) {
    if (c.arguments == Arguments::text) {
        // The text is the rest of the line after one blank, taken as it
        // stands: it may hold "#" and end in blanks.
        if (rest.empty()) {
            why = "missing text: " + std::string(c.form);
            return false;
        }
        // The machine's decoder takes a malformed byte as the Latin-1 letter
        // it would be, so the text is strict UTF-8 exactly when its
        // characters encode back to the same bytes.
        const std::string text = rest.substr(1);
        const std::u32string codes = platform::decode_utf8(text);
        if (platform::encode_utf8(codes) != text) {
            why = "the text is not valid UTF-8";
            return false;
        }
        for (const char32_t code : codes) {
            if (code == 0) {
                why = "the text holds a NUL, which is no key";
                return false;
            }
            line.keys.push_back(static_cast<int>(code));
        }
        line.keys.push_back(platform::key_return);
        return true;
    }
    const std::string args = trim(rest.substr(0, rest.find('#')));
    if (c.arguments == Arguments::path) {
        if (args.empty()) {
            why = "missing file name: " + std::string(c.form);
            return false;
        }
        line.path = args;
        return true;
    }
    const std::vector<std::string> words = split_words(args);
    const std::size_t wanted = c.arguments == Arguments::key_name ? 1 : c.number_count;
    if (words.size() != wanted) {
        why = (words.size() < wanted ? "missing argument: " : "too many arguments: ") +
              std::string(c.form);
        return false;
    }
    if (c.arguments == Arguments::key_name) {
        const int key = platform::key_from_name(words[0]);
        if (key == platform::key_none) {
            why = "unknown key " + quoted(words[0]);
            return false;
        }
        line.keys.push_back(key);
        return true;
    }
    for (std::size_t k = 0; k < words.size(); ++k) {
        const std::string bad = "bad number " + quoted(words[k]) + ": " + c.form;
        if (!parse_number(words[k], line.numbers[k])) {
            why = bad;
            return false;
        }
        if (line.numbers[k] < c.minimum) {
            why = bad + " counts from " + std::to_string(c.minimum);
            return false;
        }
        if (line.numbers[k] > c.maximum) {
            why = bad + " is at most " + std::to_string(c.maximum);
            return false;
        }
    }
    return true;
}

// A folder would play as an empty script and a device might never end, so
// only a file or a pipe (a lesson made on the fly) is played. Empty when the
// path may be opened; a path that is not there is left to the opening to say.
std::string why_not_a_script(const std::string& path) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::file_status found = fs::status(path, ec);
    if (!fs::exists(found)) return "";
    if (fs::is_directory(found)) return std::strerror(EISDIR);
    if (!fs::is_regular_file(found) && !fs::is_fifo(found)) return "not a file or a pipe";
    return "";
}

}  // namespace

bool parse_script(const std::string& text, const std::string& file, Script& out,
                  std::string& error) {
    Script script;
    script.file = file;
    // Some editors begin a UTF-8 file with a byte-order mark.
    const std::string byte_order_mark = "\xEF\xBB\xBF";
    std::istringstream in(text.rfind(byte_order_mark, 0) == 0 ? text.substr(byte_order_mark.size())
                                                               : text);
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::size_t begin = 0;
        while (begin < raw.size() && is_blank(raw[begin])) ++begin;
        if (begin == raw.size() || raw[begin] == '#') continue;
        std::size_t end = begin;
        while (end < raw.size() && !is_blank(raw[end])) ++end;
        const std::string word = raw.substr(begin, end - begin);
        const std::string where = file + ":" + std::to_string(number) + ": ";
        const CommandInfo* c = find_command(word);
        if (c == nullptr) {
            error = where + "unknown command " + quoted(word);
            return false;
        }
        ScriptLine line;
        line.command = c->command;
        line.line_number = number;
        line.text = raw.substr(begin);
        std::string why;
        if (!parse_arguments(*c, raw.substr(end), line, why)) {
            error = where + why;
            return false;
        }
        script.lines.push_back(std::move(line));
    }
    out = std::move(script);
    return true;
}

bool load_script(const std::string& path, Script& out, std::string& error) {
    if (path.empty()) {
        out = Script{};
        return true;
    }
    const std::string refused = why_not_a_script(path);
    if (!refused.empty()) {
        error = path + ": cannot open the script: " + refused;
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path + ": cannot open the script: " + std::strerror(errno);
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = path + ": cannot read the script: " + std::strerror(errno);
        return false;
    }
    return parse_script(text.str(), path, out, error);
}

ScriptPlayer::ScriptPlayer(Script script, SnapshotWriter write_snapshot, std::ostream& messages)
    : script_(std::move(script)), write_snapshot_(std::move(write_snapshot)), messages_(messages) {}

ScriptState ScriptPlayer::on_request(platform::Machine& m, unsigned kinds) {
    if (release_due_) return release_click(m, kinds);
    const std::int64_t now = platform::machine_units(m);

    bool given = false;  // one input line per request, and only input lines before it
    while (next_ < script_.lines.size()) {
        if (now < wait_until_) return ScriptState::playing;
        const ScriptLine& line = script_.lines[next_];
        const CommandInfo& c = info_of(line.command);
        if (line.command == ScriptCommand::wait) {
            wait_until_ = now + platform::units_per_tick * line.numbers[0];
            stalled_ = false;
            ++next_;
            continue;
        }
        if (given) return ScriptState::playing;
        if (c.takes == 0) {
            carry_out(m, line);
            stalled_ = false;
            ++next_;
            continue;
        }
        if (!can_take(m, line, kinds)) {
            check_patience(m, line, kinds, "was not taken");
            return ScriptState::playing;
        }
        deliver(m, line);
        given = true;
        stalled_ = false;
        if (release_due_) return ScriptState::playing;
    }
    // The program first answers the last line given; a wait at the end
    // belongs to the script too.
    if (given || now < wait_until_) return ScriptState::playing;
    return ScriptState::finished;
}

// A click is done only once its button has gone up and the program has had a
// request to act on that (a drop-down chooses its entry on the release), so
// every later line, a wait or a check as well, waits for the request after
// the release. A click that ends the script needs no more reads of the mouse:
// the button goes up and the script has run out.
ScriptState ScriptPlayer::release_click(platform::Machine& m, unsigned kinds) {
    const bool read = (kinds & request_mouse) != 0;
    if (!read && next_ < script_.lines.size()) {
        check_patience(m, script_.lines[click_line_], kinds, "still holds the button down");
        return ScriptState::playing;
    }
    const platform::Overlay mouse = platform::overlay(m);
    platform::set_mouse(m, mouse.mouse_x, mouse.mouse_y, mouse.buttons & ~platform::button_left);
    release_due_ = false;
    stalled_ = false;
    return read ? ScriptState::playing : ScriptState::finished;
}

bool ScriptPlayer::can_take(const platform::Machine& m, const ScriptLine& line,
                            unsigned kinds) const {
    const unsigned takes = info_of(line.command).takes;
    if ((kinds & takes) == 0) return false;
    // A full buffer cannot take the key now; a later read will.
    return takes != request_key || !platform::key_buffer_full(m);
}

void ScriptPlayer::deliver(platform::Machine& m, const ScriptLine& line) {
    const int x = line.numbers[0];
    const int y = line.numbers[1];
    const int buttons = platform::overlay(m).buttons;
    switch (line.command) {
        case ScriptCommand::menu:
            platform::set_pending_menu_choice(m, line.numbers[0], line.numbers[1]);
            break;
        case ScriptCommand::answer:
            platform::set_pending_answer(m, line.numbers[0]);
            break;
        case ScriptCommand::key:
        case ScriptCommand::type:
            // One key per read keeps the 16-key buffer from overflowing
            // however long the text is.
            platform::push_key(m, line.keys[next_key_]);
            if (++next_key_ < line.keys.size()) return;
            next_key_ = 0;
            break;
        case ScriptCommand::move:
            platform::set_mouse(m, x, y, buttons);
            break;
        case ScriptCommand::click:
            platform::set_mouse(m, x, y, buttons | platform::button_left);
            release_due_ = true;
            click_line_ = next_;
            break;
        case ScriptCommand::press:
            platform::set_mouse(m, x, y, buttons | platform::button_left);
            break;
        case ScriptCommand::release:
            platform::set_mouse(m, x, y, buttons & ~platform::button_left);
            break;
        case ScriptCommand::steps:
            if (steps_left_ == 0) steps_left_ = line.numbers[0];
            if (--steps_left_ > 0) return;
            break;
        case ScriptCommand::wait:
        case ScriptCommand::snapshot:
        case ScriptCommand::pixel:
            break;
    }
    ++next_;
}

void ScriptPlayer::carry_out(const platform::Machine& m, const ScriptLine& line) {
    if (line.command == ScriptCommand::snapshot) {
        std::string why;
        if (!write_snapshot_(m, line.path, why)) {
            fail(line, "cannot write snapshot " + line.path + ": " + why, 3);
        }
        return;
    }
    const int x = line.numbers[0];
    const int y = line.numbers[1];
    const int expected = line.numbers[2];
    const int actual = platform::screen_pixel(m, x, y);
    if (actual == expected) return;
    const std::string where = "pixel (" + std::to_string(x) + ", " + std::to_string(y) + ")";
    fail(line,
         actual < 0 ? where + " lies off the screen, expected colour " + std::to_string(expected)
                    : where + " has colour " + std::to_string(actual) + ", expected " +
                          std::to_string(expected),
         4);
}

void ScriptPlayer::check_patience(const platform::Machine& m, const ScriptLine& line,
                                  unsigned kinds, const char* what) {
    const std::int64_t now = platform::machine_units(m);
    if (!stalled_) {
        stalled_ = true;
        stalled_since_ = now;
        stalled_kinds_ = 0;
    }
    // A program may ask for several kinds in turn (a key, then the mouse);
    // the message names all it asked for, not only the last.
    stalled_kinds_ |= kinds;
    if (now - stalled_since_ < script_patience_units) return;
    fail(line,
         quoted(line.text) + " " + what + ": for 10 minutes of machine time the program has waited for " +
             platform::describe_request(stalled_kinds_),
         3);
}

void ScriptPlayer::fail(const ScriptLine& line, const std::string& what, int status) {
    messages_ << script_.file << ":" << line.line_number << ": " << what << "\n";
    messages_.flush();
    throw platform::RunEnded{status};
}

}  // namespace frontends
