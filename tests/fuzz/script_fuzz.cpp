// Any bytes as a script's text. The whole-text parser and the reader a pipe
// gets must agree line for line and message for message; every message is
// one line that shows its input safely; every line holds only what its
// command allows.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "common/quote.h"
#include "common/script.h"
#include "platform/input.h"
#include "platform/text.h"

namespace {

using frontends::Script;
using frontends::ScriptCommand;
using frontends::ScriptLine;
using frontends::ScriptStream;

// An abort is what the fuzzer reports as a crash, and unlike assert it stays in force when NDEBUG
// is defined.
void require(bool condition) {
    if (!condition) std::abort();
}

bool same_line(const ScriptLine& a, const ScriptLine& b) {
    return a.command == b.command && a.line_number == b.line_number && a.text == b.text &&
           a.numbers[0] == b.numbers[0] && a.numbers[1] == b.numbers[1] && a.numbers[2] == b.numbers[2] &&
           a.keys == b.keys && a.path == b.path;
}

// Shown input holds no control byte and is valid UTF-8.
bool is_safe_text(const std::string& s) {
    for (const char c : s) {
        // Where char is signed, bytes from 0x80 up are negative and would fall below 0x20, so
        // every non-ASCII character would be refused without the cast.
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x20 || b == 0x7F) return false;
    }
    return platform::encode_utf8(platform::decode_utf8(s)) == s;
}

bool is_safe_message(const std::string& message) {
    // A line feed is below 0x20, so is_safe_text also holds the message to one line; the limit of
    // 1023 counts bytes.
    return !message.empty() && message.size() < 1024 && is_safe_text(message);
}

void check_line(const ScriptLine& line) {
    require(line.line_number >= 1);
    require(line.text.find('\n') == std::string::npos);
    require(line.text.size() <= frontends::max_script_line_bytes);
    switch (line.command) {
        case ScriptCommand::type:
            require(!line.keys.empty() && line.keys.back() == platform::key_return);
            // The closing key_return is left out, as the line above has already checked it: for
            // the keys A and key_return only index 0 is tested. Writing i + 1 on the left avoids
            // size() - 1, which wraps around at zero.
            for (std::size_t i = 0; i + 1 < line.keys.size(); ++i) {
                const int code = line.keys[i];
                // Both control ranges are refused: 0x9F fails, 0xA0 passes.
                require(code >= 0x20 && code != 0x7F && !(code >= 0x80 && code < 0xA0) && code <= 0x10FFFF);
            }
            break;
        case ScriptCommand::key:
            require(line.keys.size() == 1 && line.keys[0] != platform::key_none);
            break;
        case ScriptCommand::snapshot:
            // The empty test must come first, since front() and back() are undefined on an empty
            // string.
            require(!line.path.empty() && line.path.front() != ' ' && line.path.back() != ' ');
            for (const char c : line.path) require(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
            break;
        case ScriptCommand::menu:
            require(line.numbers[0] >= 1 && line.numbers[1] >= 1);
            break;
        case ScriptCommand::answer:
            require(line.numbers[0] >= 1);
            break;
        case ScriptCommand::steps:
            require(line.numbers[0] >= 1 && line.numbers[0] <= 1000000);
            break;
        case ScriptCommand::wait:
            require(line.numbers[0] >= 0 && line.numbers[0] <= 65535);
            break;
        default:
            for (const int n : line.numbers) require(n >= 0 && n <= 999999999);
            break;
    }
}

// The text through a ScriptStream, from a file in memory.
bool read_as_pipe(const std::string& text, std::vector<ScriptLine>& lines, std::string& error) {
    const int fd = ::memfd_create("script", MFD_CLOEXEC);
    require(fd >= 0);
    // A write may take fewer bytes than asked, so the loop goes on from where it stopped. An empty
    // text writes nothing and leaves an empty file.
    for (std::size_t at = 0; at < text.size();) {
        const ssize_t n = ::write(fd, text.data() + at, text.size() - at);
        require(n > 0);
        at += static_cast<std::size_t>(n);
    }
    // Writing leaves the file offset at the end; without the rewind the reader would start there
    // and find no text.
    require(::lseek(fd, 0, SEEK_SET) == 0);
    // The name must be the one given to parse_script, because the messages of both readers are
    // compared whole.
    ScriptStream stream(fd, "fuzz.script");
    for (;;) {
        ScriptLine line;
        switch (stream.next(line, error)) {
            case ScriptStream::Next::line:
                lines.push_back(std::move(line));
                break;
            case ScriptStream::Next::end:
                return true;
            case ScriptStream::Next::error:
                // Lines read before the error stay in the caller's vector, which still checks
                // them.
                return false;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The explicit size keeps zero bytes inside the text instead of ending it at the first one.
    const std::string text(reinterpret_cast<const char*>(data), size);

    Script whole;
    std::string whole_error;
    const bool parsed = frontends::parse_script(text, "fuzz.script", whole, whole_error);
    std::vector<ScriptLine> streamed;
    std::string stream_error;
    const bool read = read_as_pipe(text, streamed, stream_error);

    require(parsed == read);
    if (parsed) {
        require(whole.lines.size() == streamed.size());
        for (std::size_t i = 0; i < streamed.size(); ++i) {
            require(same_line(whole.lines[i], streamed[i]));
            check_line(streamed[i]);
        }
    } else {
        require(whole_error == stream_error);
        // With position 0, rfind tries only the start of the string, which makes this a prefix
        // test.
        require(whole_error.rfind("fuzz.script:", 0) == 0);
        require(is_safe_message(whole_error));
        for (const auto& line : streamed) check_line(line);
    }

    // At most 80 characters, each shown in at most eight ("\xC2\x9A"), the
    // quotes and the cut's mark.
    const std::string shown = frontends::quoted(text);
    require(is_safe_text(shown));
    // With 80 echoed characters the bound is 80 * 8 + 3 = 643, counted after decoding and not in
    // bytes.
    require(platform::decode_utf8(shown).size() <= frontends::echoed_characters * 8 + 3);
    return 0;
}
