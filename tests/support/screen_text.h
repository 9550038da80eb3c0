// Reading text back from a snapshot: where a whole line of text stands in a
// font, glyph by glyph, so a test sees what a person reads and not only that
// something was drawn.
#pragma once

#include <string>

#include "common/snapshot.h"
#include "platform/text.h"

namespace test_support {

struct TextPlace {
    int x = -1;  // the top-left pixel of the first glyph cell
    int y = -1;
    bool found() const { return x >= 0; }
};

// The first place, row by row, where every glyph cell of text stands in the
// image: the glyphs' set pixels all in one colour (the ink) and their clear
// pixels in any other, so a cut, covered or run-together text is not found.
// A text of blanks alone has no ink to find.
inline TextPlace find_text(const frontends::IndexedImage& image, const platform::Font& font, const std::string& text) {
    const std::u32string codes = platform::decode_utf8(text);
    const int w = 8 * static_cast<int>(codes.size());
    // The ink is the colour of the first set pixel of the text's first glyph
    // that has one.
    int ink_dx = -1;
    int ink_dy = -1;
    for (std::size_t i = 0; i < codes.size() && ink_dx < 0; ++i) {
        const std::uint8_t* rows = platform::glyph_rows(font, codes[i]);
        for (int r = 0; r < font.height && ink_dx < 0; ++r) {
            for (int c = 0; c < 8; ++c) {
                if ((rows[r] & (0x80 >> c)) != 0) {
                    ink_dx = 8 * static_cast<int>(i) + c;
                    ink_dy = r;
                    break;
                }
            }
        }
    }
    if (ink_dx < 0) return {};
    const auto stands_at = [&](int x0, int y0) {
        const int ink = image.at(x0 + ink_dx, y0 + ink_dy);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const std::uint8_t* rows = platform::glyph_rows(font, codes[i]);
            for (int r = 0; r < font.height; ++r) {
                for (int c = 0; c < 8; ++c) {
                    const bool set = (rows[r] & (0x80 >> c)) != 0;
                    if ((image.at(x0 + 8 * static_cast<int>(i) + c, y0 + r) == ink) != set) return false;
                }
            }
        }
        return true;
    };
    for (int y = 0; y + font.height <= image.height; ++y) {
        for (int x = 0; x + w <= image.width; ++x) {
            if (stands_at(x, y)) return {x, y};
        }
    }
    return {};
}

}  // namespace test_support
