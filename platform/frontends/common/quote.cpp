// Showing input safely: the text is taken apart into characters (a valid
// UTF-8 sequence, or one stray byte), each shown as itself or as \xNN.
#include "common/quote.h"

#include <cstdio>
#include <vector>

namespace frontends {
namespace {

// The length of the well-formed UTF-8 sequence at text[at] and the code point
// it encodes; 0 when the bytes there are not one (overlong forms, surrogates
// and code points beyond U+10FFFF are not).
std::size_t utf8_sequence(const std::string& text, std::size_t at, char32_t& code) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    if (lead < 0x80) {
        code = lead;
        return 1;
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        code = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    if (at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3F);
    }
    constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

// C0 controls, DEL and the C1 controls, which some terminals obey as well.
bool is_control(char32_t code) { return code < 0x20 || (code >= 0x7F && code < 0xA0); }

std::string hex_byte(unsigned char byte) {
    char code[5];
    std::snprintf(code, sizeof code, "\\x%02X", byte);
    return code;
}

// The text as characters, each already in the form a message shows it.
std::vector<std::string> shown_characters(const std::string& text) {
    std::vector<std::string> shown;
    for (std::size_t at = 0; at < text.size();) {
        char32_t code = 0;
        const std::size_t length = utf8_sequence(text, at, code);
        if (length == 0) {
            shown.push_back(hex_byte(static_cast<unsigned char>(text[at++])));
            continue;
        }
        if (is_control(code)) {
            std::string bytes;
            for (std::size_t i = 0; i < length; ++i) bytes += hex_byte(static_cast<unsigned char>(text[at + i]));
            shown.push_back(bytes);
        } else {
            shown.push_back(text.substr(at, length));
        }
        at += length;
    }
    return shown;
}

enum class Keep { start, end };

std::string shown(const std::string& text, Keep keep) {
    const std::vector<std::string> characters = shown_characters(text);
    const std::size_t n = characters.size();
    const bool cut = n > echoed_characters;
    const std::size_t first = cut && keep == Keep::end ? n - echoed_characters : 0;
    const std::size_t last = cut && keep == Keep::start ? echoed_characters : n;
    std::string out = cut && keep == Keep::end ? "…" : "";
    for (std::size_t i = first; i < last; ++i) out += characters[i];
    if (cut && keep == Keep::start) out += "…";
    return out;
}

}  // namespace

std::string quoted(const std::string& text) { return "\"" + shown(text, Keep::start) + "\""; }

std::string shown_text(const std::string& text) { return shown(text, Keep::start); }

std::string quoted_path(const std::string& path) { return "\"" + shown(path, Keep::end) + "\""; }

std::string shown_path(const std::string& path) { return shown(path, Keep::end); }

}  // namespace frontends
