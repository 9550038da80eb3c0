// Input echoed in messages: printable UTF-8 as it is, control characters and
// bytes that are not UTF-8 as \xNN, at most 80 characters, a path keeping
// its end.
#include <gtest/gtest.h>

#include <string>

#include "common/quote.h"

namespace {

TEST(Quoting, ShowsPrintableTextAsItIsAndEverythingElseAsHexBytes) {
    struct Case {
        const char* what;
        // A std::string rather than a char pointer, because the NUL case has to carry its length:
        // six bytes, a, NUL, b, newline, c and DEL.
        std::string text;
        std::string shown;
    };
    // In the C1 case the literal is split before "2J", since a hex escape takes every hex digit
    // that follows and would swallow the 2.
    const Case cases[] = {
        {"plain text", "menu 1 1", "\"menu 1 1\""},
        {"German letters and the box bar", "Grüße │", "\"Grüße │\""},
        {"an escape sequence", "\x1B[31mrot", "\"\\x1B[31mrot\""},
        {"NUL, newline, DEL", std::string("a\0b\nc\x7F", 6), "\"a\\x00b\\x0Ac\\x7F\""},
        {"a C1 control encoded as UTF-8", "\xC2\x9B" "2J", "\"\\xC2\\x9B2J\""},
        {"a Latin-1 byte", "m\xFCnu", "\"m\\xFCnu\""},
        {"a lone continuation byte", "a\x80z", "\"a\\x80z\""},
        {"an overlong slash", "\xC0\xAF", "\"\\xC0\\xAF\""},
        {"a surrogate", "\xED\xA0\x80", "\"\\xED\\xA0\\x80\""},
        {"beyond U+10FFFF", "\xF4\x90\x80\x80", "\"\\xF4\\x90\\x80\\x80\""},
        {"a sequence cut short at the end", "ab\xE2\x82", "\"ab\\xE2\\x82\""},
        {"a sequence cut short by a letter", "\xE2\x82z", "\"\\xE2\\x82z\""},
        {"four bytes", "\xF0\x9F\x8C\x8D", "\"\xF0\x9F\x8C\x8D\""},
    };
    for (const auto& c : cases) EXPECT_EQ(frontends::quoted(c.text), c.shown) << c.what;
}

TEST(Quoting, CutsAPieceAfterEightyCharactersAndAPathBeforeItsLastEighty) {
    const std::string eighty(80, 'x');
    EXPECT_EQ(frontends::quoted(eighty), "\"" + eighty + "\"") << "eighty are shown whole";
    // The ellipsis stands inside the quotes and is not counted: 82 characters in, 80 and the mark
    // out.
    EXPECT_EQ(frontends::quoted(eighty + "yz"), "\"" + eighty + "…\"");
    EXPECT_EQ(frontends::quoted(std::string(1000000, 'w')), "\"" + std::string(80, 'w') + "…\"");

    std::string umlauts;
    // Each ü is two bytes in UTF-8, so a limit counted in bytes would cut after 40 of them.
    for (int i = 0; i < 81; ++i) umlauts += "ü";
    std::string eighty_umlauts;
    for (int i = 0; i < 80; ++i) eighty_umlauts += "ü";
    EXPECT_EQ(frontends::quoted(umlauts), "\"" + eighty_umlauts + "…\"") << "characters, not bytes";

    // Each escape byte is shown as four characters, so the 80 kept fill 320 columns.
    std::string escapes(81, '\x1B');
    std::string eighty_escapes;
    for (int i = 0; i < 80; ++i) eighty_escapes += "\\x1B";
    EXPECT_EQ(frontends::quoted(escapes), "\"" + eighty_escapes + "…\"") << "an escaped byte is one character";

    const std::string path = "/home/lehrerin/" + std::string(100, 'd') + "/stunde3.script";
    // The path has 15 + 100 + 15 = 130 characters, all ASCII, so the tail starts at byte 50 and
    // holds 65 d's and the file name.
    const std::string tail = path.substr(path.size() - 80);
    EXPECT_EQ(frontends::quoted_path(path), "\"…" + tail + "\"");
    EXPECT_EQ(frontends::shown_path(path), "…" + tail);
    // Without the quotes, control characters are still escaped.
    EXPECT_EQ(frontends::shown_path("lesson\x1B.txt"), "lesson\\x1B.txt");
}

}  // namespace
