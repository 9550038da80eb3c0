// The script language: one command a line, checked before it is played. A
// script file is checked whole before the program starts, so a typing error
// in a lesson's script shows at once and not after minutes of animation; a
// pipe is checked line by line as its lines come.
#include "common/script.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

#include "common/host_texts.h"
#include "common/quote.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/text.h"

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
    int optional;          // of those, how many at the end may be left out
    int minimum;           // the smallest number each argument may be
    int maximum;           // the largest
    unsigned takes;        // the request kinds that take the line; 0: any request
};

// The largest number a script can write at all (see parse_number).
constexpr int largest = 999999999;

// Wait lines are given at any request as well; they only hold back the lines
// after them. A wait of 65535 ticks is about an hour, and a million steps
// animate for hours; anything longer is a typing error, not a lesson.
// A wait's second number counts units of 1/273000 s besides the ticks, from
// 0 to 14999, less than a tick: a recorded scene gives each input at the
// very request it came to.
// name        command                   form             arguments         count opt min max      takes
constexpr CommandInfo commands[] = {
    {"menu",     ScriptCommand::menu,     "menu M E",      Arguments::numbers,  2, 0, 1, largest,  request_menu},
    {"answer",   ScriptCommand::answer,   "answer N",      Arguments::numbers,  1, 0, 1, largest,  request_answer},
    {"key",      ScriptCommand::key,      "key NAME",      Arguments::key_name, 0, 0, 0, largest,  request_key},
    {"type",     ScriptCommand::type,     "type TEXT",     Arguments::text,     0, 0, 0, largest,  request_key},
    {"move",     ScriptCommand::move,     "move X Y",      Arguments::numbers,  2, 0, 0, largest,  request_mouse},
    {"click",    ScriptCommand::click,    "click X Y",     Arguments::numbers,  2, 0, 0, largest,  request_mouse},
    {"press",    ScriptCommand::press,    "press X Y",     Arguments::numbers,  2, 0, 0, largest,  request_mouse},
    {"release",  ScriptCommand::release,  "release X Y",   Arguments::numbers,  2, 0, 0, largest,  request_mouse},
    {"steps",    ScriptCommand::steps,    "steps N",       Arguments::numbers,  1, 0, 1, 1000000,  request_menu},
    {"wait",     ScriptCommand::wait,     "wait N [U]",    Arguments::numbers,  2, 1, 0, 65535,    0},
    {"snapshot", ScriptCommand::snapshot, "snapshot FILE", Arguments::path,     0, 0, 0, largest,  0},
    {"pixel",    ScriptCommand::pixel,    "pixel X Y C",   Arguments::numbers,  3, 0, 0, largest,  0},
};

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

// The arguments without a comment: "#" starts one after a blank, so a file
// name may hold "#" ("Bild#1.png") and a word such as "1#" stays one word.
// rest begins with the blank after the command word, if it is not empty.
std::string without_comment(const std::string& rest) {
    for (std::size_t i = 1; i < rest.size(); ++i) {
        if (rest[i] == '#' && is_blank(rest[i - 1])) return rest.substr(0, i);
    }
    return rest;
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

// C0 controls, DEL and the C1 controls: a raw escape, return or backspace in
// a text would be typed as that key, and a newline or NUL in a file name
// would cut it or name another file than the one on view.
bool is_control(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

bool parse_text(const CommandInfo& c, const std::string& rest, ScriptLine& line, std::string& why,
                Language language) {
    // The text is the rest of the line after one blank, taken as it stands:
    // it may hold "#" and end in blanks.
    if (rest.empty()) {
        why = host_text(language, HostText::missing_text, {c.form});
        return false;
    }
    // The machine's decoder takes a malformed byte as the Latin-1 letter it
    // would be, so the text is strict UTF-8 exactly when its characters
    // encode back to the same bytes.
    const std::string text = rest.substr(1);
    const std::u32string codes = platform::decode_utf8(text);
    if (platform::encode_utf8(codes) != text) {
        why = host_text(language, HostText::text_not_utf8);
        return false;
    }
    for (const char32_t code : codes) {
        if (is_control(code)) {
            why = host_text(language, HostText::text_control_character,
                            {quoted(platform::encode_utf8(std::u32string(1, code)))});
            return false;
        }
        line.keys.push_back(static_cast<int>(code));
    }
    line.keys.push_back(platform::key_return);
    return true;
}

bool parse_path(const CommandInfo& c, const std::string& args, ScriptLine& line, std::string& why,
                Language language) {
    if (args.empty()) {
        why = host_text(language, HostText::missing_file_name, {c.form});
        return false;
    }
    for (const char byte : args) {
        const auto b = static_cast<unsigned char>(byte);
        if (b < 0x20 || b == 0x7F) {
            why = host_text(language, HostText::file_name_control_character, {quoted(std::string(1, byte))});
            return false;
        }
    }
    line.path = args;
    return true;
}

// Fills line from what follows the command word; false with the reason,
// told in `language`.
bool parse_arguments(const CommandInfo& c, const std::string& rest, ScriptLine& line, std::string& why,
                     Language language) {
    if (c.arguments == Arguments::text) return parse_text(c, rest, line, why, language);
    const std::string args = trim(without_comment(rest));
    if (c.arguments == Arguments::path) return parse_path(c, args, line, why, language);
    const std::vector<std::string> words = split_words(args);
    const std::size_t wanted = c.arguments == Arguments::key_name ? 1 : c.number_count;
    const std::size_t fewest = wanted - static_cast<std::size_t>(c.optional);
    if (words.size() < fewest || words.size() > wanted) {
        why = host_text(language, words.size() < fewest ? HostText::missing_argument : HostText::too_many_arguments,
                        {c.form});
        return false;
    }
    if (c.arguments == Arguments::key_name) {
        const int key = platform::key_from_name(words[0]);
        if (key == platform::key_none) {
            why = host_text(language, HostText::unknown_key, {quoted(words[0])});
            return false;
        }
        line.keys.push_back(key);
        return true;
    }
    for (std::size_t k = 0; k < words.size(); ++k) {
        const std::string word = quoted(words[k]);
        // A wait's units are what is left of a tick; more is written as ticks.
        if (c.command == ScriptCommand::wait && k == 1) {
            if (!parse_number(words[k], line.numbers[k]) || line.numbers[k] >= platform::units_per_tick) {
                why = host_text(language, HostText::bad_wait_units,
                                {word, std::to_string(platform::units_per_tick - 1)});
                return false;
            }
            continue;
        }
        if (!parse_number(words[k], line.numbers[k])) {
            why = host_text(language, HostText::bad_number, {word, c.form});
            return false;
        }
        if (line.numbers[k] < c.minimum) {
            why = host_text(language, HostText::bad_number_counts_from, {word, c.form, std::to_string(c.minimum)});
            return false;
        }
        if (line.numbers[k] > c.maximum) {
            why = host_text(language, HostText::bad_number_at_most, {word, c.form, std::to_string(c.maximum)});
            return false;
        }
    }
    return true;
}

std::string location(const std::string& file, int line_number) {
    return shown_path(file) + ":" + std::to_string(line_number) + ": ";
}

enum class Parsed { command, nothing, bad };

// One line of a script, without its newline, numbered from 1; the same for a
// file and a pipe. What is wrong with it is told in `language`.
Parsed parse_line(std::string raw, int number, const std::string& file, ScriptLine& line, std::string& error,
                  Language language) {
    if (raw.size() > max_script_line_bytes) {
        error = location(file, number) + host_text(language, HostText::line_too_long);
        return Parsed::bad;
    }
    // Some editors begin a UTF-8 file with a byte-order mark.
    const std::string byte_order_mark = "\xEF\xBB\xBF";
    if (number == 1 && raw.rfind(byte_order_mark, 0) == 0) raw.erase(0, byte_order_mark.size());
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    std::size_t begin = 0;
    while (begin < raw.size() && is_blank(raw[begin])) ++begin;
    if (begin == raw.size() || raw[begin] == '#') return Parsed::nothing;
    std::size_t end = begin;
    while (end < raw.size() && !is_blank(raw[end])) ++end;
    const std::string word = raw.substr(begin, end - begin);
    const CommandInfo* c = find_command(word);
    if (c == nullptr) {
        error = location(file, number) + host_text(language, HostText::unknown_command, {quoted(word)});
        return Parsed::bad;
    }
    line = ScriptLine{};
    line.command = c->command;
    line.line_number = number;
    line.text = raw.substr(begin);
    std::string why;
    if (!parse_arguments(*c, raw.substr(end), line, why, language)) {
        error = location(file, number) + why;
        return Parsed::bad;
    }
    return Parsed::command;
}

// A folder would play as an empty script and a device might never end, so
// only a file or a pipe (a lesson made on the fly) is played. Empty when the
// path may be opened; a path that is not there is left to the opening to say.
std::string why_not_a_script(const std::filesystem::file_status& found, Language language) {
    namespace fs = std::filesystem;
    if (!fs::exists(found)) return "";
    if (fs::is_directory(found)) return std::strerror(EISDIR);
    if (!fs::is_regular_file(found) && !fs::is_fifo(found)) return host_text(language, HostText::not_a_file_or_pipe);
    return "";
}

// The whole of a script file, refused above 16 MiB; empty with the reason in
// why on a failure.
bool read_script_file(int fd, std::string& text, std::string& why, Language language) {
    struct stat found {};
    if (::fstat(fd, &found) != 0) {
        why = host_text(language, HostText::cannot_read_script, {std::strerror(errno)});
        return false;
    }
    const std::string too_large = host_text(language, HostText::script_too_large);
    if (static_cast<std::uintmax_t>(found.st_size) > max_script_file_bytes) {
        why = too_large;
        return false;
    }
    // The file may grow while it is read; no more than the limit is taken.
    char chunk[65536];
    for (;;) {
        const ssize_t n = ::read(fd, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = host_text(language, HostText::cannot_read_script, {std::strerror(errno)});
            return false;
        }
        if (n == 0) return true;
        text.append(chunk, static_cast<std::size_t>(n));
        if (text.size() > max_script_file_bytes) {
            why = too_large;
            return false;
        }
    }
}

}  // namespace

unsigned requests_taking(ScriptCommand command) {
    for (const auto& c : commands) {
        if (c.command == command) return c.takes;
    }
    return 0;  // every command has a row
}

bool parse_script(const std::string& text, const std::string& file, Script& out, std::string& error,
                  Language language) {
    Script script;
    script.file = file;
    script.language = language;
    int number = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t newline = text.find('\n', start);
        const std::size_t end = newline == std::string::npos ? text.size() : newline;
        std::string raw = text.substr(start, end - start);
        start = end + 1;
        if (number == 0) script.first_line = raw;
        ScriptLine line;
        switch (parse_line(std::move(raw), ++number, file, line, error, language)) {
            case Parsed::command:
                script.lines.push_back(std::move(line));
                break;
            case Parsed::nothing:
                break;
            case Parsed::bad:
                return false;
        }
    }
    out = std::move(script);
    return true;
}

bool load_script(const std::string& path, Script& out, std::string& error, Language language) {
    if (path.empty()) {
        out = Script{};
        out.language = language;
        return true;
    }
    const std::string where = shown_path(path) + ": ";
    std::error_code ec;
    const std::filesystem::file_status found = std::filesystem::status(path, ec);
    const std::string refused = why_not_a_script(found, language);
    if (!refused.empty()) {
        error = where + host_text(language, HostText::cannot_open_script, {refused});
        return false;
    }
    // A pipe's opening waits for its writer, as a reader of a pipe does.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        error = where + host_text(language, HostText::cannot_open_script, {std::strerror(errno)});
        return false;
    }
    if (std::filesystem::is_fifo(found)) {
        out = Script{path, {}, {}, std::make_shared<ScriptStream>(fd, path, language), language};
        return true;
    }
    std::string text;
    std::string why;
    const bool read = read_script_file(fd, text, why, language);
    ::close(fd);
    if (!read) {
        error = where + why;
        return false;
    }
    return parse_script(text, path, out, error, language);
}

ScriptStream::ScriptStream(int fd, std::string file, Language language)
    : fd_(fd), file_(std::move(file)), language_(language) {}

ScriptStream::~ScriptStream() {
    if (fd_ >= 0) ::close(fd_);
}

ScriptStream::Next ScriptStream::next(ScriptLine& out, std::string& error) { return take(out, error, true); }

ScriptStream::Next ScriptStream::next_written(ScriptLine& out, std::string& error) {
    return take(out, error, false);
}

ScriptStream::Next ScriptStream::take(ScriptLine& out, std::string& error, bool wait) {
    for (;;) {
        if (!failure_.empty()) {
            error = failure_;
            return Next::error;
        }
        std::size_t newline = buffer_.find('\n');
        // Nothing is kept beyond one line too long to play, however much
        // the writer sends without a newline.
        while (newline == std::string::npos && buffer_.size() <= max_script_line_bytes && !at_end_) {
            const std::size_t searched = buffer_.size();
            if (!read_more(wait)) break;
            newline = buffer_.find('\n', searched);
        }
        if (read_error_ != 0) {
            failure_ = shown_path(file_) + ": " +
                       host_text(language_, HostText::cannot_read_script, {std::strerror(read_error_)});
            continue;
        }
        // A last line without its newline is a line as well; a line too long
        // to play is refused without waiting for its end; a line the writer
        // has only begun is left until it is whole.
        const bool whole = newline != std::string::npos;
        const bool too_long = buffer_.size() > max_script_line_bytes;
        if (!whole && (buffer_.empty() || (!at_end_ && !too_long))) return Next::end;
        std::string raw = buffer_.substr(0, whole ? newline : buffer_.size());
        buffer_.erase(0, whole ? newline + 1 : buffer_.size());
        switch (parse_line(std::move(raw), ++line_number_, file_, out, error, language_)) {
            case Parsed::command:
                return Next::line;
            case Parsed::nothing:
                break;
            case Parsed::bad:
                failure_ = error;
                buffer_.clear();
                return Next::error;
        }
    }
}

bool ScriptStream::read_more(bool wait) {
    if (!wait) {
        pollfd ready{fd_, POLLIN, 0};
        if (::poll(&ready, 1, 0) <= 0) return false;
    }
    char chunk[4096];
    ssize_t n = 0;
    do {
        n = ::read(fd_, chunk, sizeof chunk);
    } while (n < 0 && errno == EINTR);
    if (n < 0) {
        read_error_ = errno;
        return false;
    }
    if (n == 0) {
        at_end_ = true;
        return false;
    }
    buffer_.append(chunk, static_cast<std::size_t>(n));
    return true;
}

}  // namespace frontends
