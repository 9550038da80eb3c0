// fontconv: turns a PC Screen Font (PSF1 or PSF2, plain or gzip-compressed)
// into a C++ source holding the glyph bitmaps and a code-point table sorted
// for binary search, so the machine's fonts are compiled in, not read at run time.
//
//   fontconv NAME INPUT.psf[.gz] OUTPUT.cpp
//
// The source defines `const std::uint8_t* platform::fonts::NAME_glyph(char32_t)`
// (the rows of the glyph for a code point, or nullptr) and
// `constexpr int platform::fonts::NAME_height`.
#include <zlib.h>

#include "converter_main.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct FontData {
    int height = 0;
    int glyph_count = 0;
    std::vector<std::uint8_t> rows;  // glyph_count * height bytes, bit 7 leftmost
    struct Mapping {
        char32_t code;
        int glyph;
    };
    std::vector<Mapping> mappings;
};

using converter::Failure;

std::vector<std::uint8_t> read_whole_file(const std::string& path) {
    // gzread passes an uncompressed file through unchanged, so both forms work.
    gzFile f = gzopen(path.c_str(), "rb");
    if (f == nullptr) throw Failure{"cannot open " + path};
    std::vector<std::uint8_t> data;
    std::uint8_t buffer[16384];
    for (;;) {
        const int n = gzread(f, buffer, sizeof buffer);
        if (n < 0) {
            gzclose(f);
            throw Failure{"cannot read " + path};
        }
        if (n == 0) break;
        data.insert(data.end(), buffer, buffer + n);
    }
    gzclose(f);
    return data;
}

std::uint32_t little_endian_32(const std::vector<std::uint8_t>& d, std::size_t at) {
    return static_cast<std::uint32_t>(d[at]) | static_cast<std::uint32_t>(d[at + 1]) << 8 |
           static_cast<std::uint32_t>(d[at + 2]) << 16 | static_cast<std::uint32_t>(d[at + 3]) << 24;
}

void need(const std::vector<std::uint8_t>& d, std::size_t end, const char* what) {
    if (end > d.size()) throw Failure{std::string("file ends inside the ") + what};
}

void take_bitmaps(FontData& font, const std::vector<std::uint8_t>& d, std::size_t at) {
    const std::size_t size = static_cast<std::size_t>(font.glyph_count) * font.height;
    need(d, at + size, "glyph bitmaps");
    font.rows.assign(d.begin() + static_cast<std::ptrdiff_t>(at),
                     d.begin() + static_cast<std::ptrdiff_t>(at + size));
}

// PSF1: 16-bit code points per glyph, 0xFFFF ends a glyph's list, 0xFFFE
// starts combining sequences, which a single-code-point lookup cannot use.
void read_psf1(FontData& font, const std::vector<std::uint8_t>& d) {
    need(d, 4, "header");
    const std::uint8_t mode = d[2];
    font.height = d[3];
    font.glyph_count = (mode & 0x01) != 0 ? 512 : 256;
    if ((mode & 0x06) == 0) throw Failure{"the font has no Unicode table"};
    const std::size_t table = 4 + static_cast<std::size_t>(font.glyph_count) * font.height;
    take_bitmaps(font, d, 4);
    std::size_t at = table;
    for (int g = 0; g < font.glyph_count; ++g) {
        bool in_sequence = false;
        for (;;) {
            need(d, at + 2, "Unicode table");
            const unsigned v = d[at] | static_cast<unsigned>(d[at + 1]) << 8;
            at += 2;
            if (v == 0xFFFF) break;
            if (v == 0xFFFE) in_sequence = true;
            else if (!in_sequence) font.mappings.push_back({static_cast<char32_t>(v), g});
        }
    }
}

// One UTF-8 code point of a PSF2 table starting at d[at]; advances at.
char32_t utf8_code_point(const std::vector<std::uint8_t>& d, std::size_t& at) {
    const std::uint8_t lead = d[at++];
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80) return lead;
    if ((lead & 0xE0) == 0xC0) { extra = 1; code = lead & 0x1F; }
    else if ((lead & 0xF0) == 0xE0) { extra = 2; code = lead & 0x0F; }
    else if ((lead & 0xF8) == 0xF0) { extra = 3; code = lead & 0x07; }
    else throw Failure{"bad UTF-8 in the Unicode table"};
    for (int i = 0; i < extra; ++i) {
        need(d, at + 1, "Unicode table");
        if ((d[at] & 0xC0) != 0x80) throw Failure{"bad UTF-8 in the Unicode table"};
        code = code << 6 | (d[at++] & 0x3F);
    }
    return code;
}

// PSF2: UTF-8 per glyph, 0xFF ends a glyph's list, 0xFE starts sequences.
void read_psf2(FontData& font, const std::vector<std::uint8_t>& d) {
    need(d, 32, "header");
    const std::uint32_t header_size = little_endian_32(d, 8);
    const std::uint32_t flags = little_endian_32(d, 12);
    const std::uint32_t count = little_endian_32(d, 16);
    const std::uint32_t glyph_bytes = little_endian_32(d, 20);
    const std::uint32_t height = little_endian_32(d, 24);
    const std::uint32_t width = little_endian_32(d, 28);
    if (width == 0 || width > 8) throw Failure{"only fonts up to 8 pixels wide are taken"};
    if (height == 0 || height > 64 || glyph_bytes != height || count == 0 || count > 65536) {
        throw Failure{"implausible font header"};
    }
    if ((flags & 1) == 0) throw Failure{"the font has no Unicode table"};
    font.height = static_cast<int>(height);
    font.glyph_count = static_cast<int>(count);
    take_bitmaps(font, d, header_size);
    std::size_t at = header_size + static_cast<std::size_t>(count) * glyph_bytes;
    for (int g = 0; g < font.glyph_count; ++g) {
        bool in_sequence = false;
        for (;;) {
            need(d, at + 1, "Unicode table");
            const std::uint8_t b = d[at];
            if (b == 0xFF) { ++at; break; }
            if (b == 0xFE) { ++at; in_sequence = true; continue; }
            const char32_t code = utf8_code_point(d, at);
            if (!in_sequence) font.mappings.push_back({code, g});
        }
    }
}

FontData parse_font(const std::vector<std::uint8_t>& d) {
    FontData font;
    if (d.size() >= 2 && d[0] == 0x36 && d[1] == 0x04) {
        read_psf1(font, d);
    } else if (d.size() >= 4 && d[0] == 0x72 && d[1] == 0xB5 && d[2] == 0x4A && d[3] == 0x86) {
        read_psf2(font, d);
    } else {
        throw Failure{"not a PSF font"};
    }
    if (font.height == 0) throw Failure{"the font's glyphs have no rows"};
    // A code point listed for two glyphs keeps the first, as a console does.
    std::stable_sort(font.mappings.begin(), font.mappings.end(),
                     [](const auto& a, const auto& b) { return a.code < b.code; });
    font.mappings.erase(std::unique(font.mappings.begin(), font.mappings.end(),
                                    [](const auto& a, const auto& b) { return a.code == b.code; }),
                        font.mappings.end());
    return font;
}

std::string hex_byte(unsigned v) {
    char text[8];
    std::snprintf(text, sizeof text, "0x%02X", v & 0xFFu);
    return text;
}

std::string write_source(const FontData& font, const std::string& name, const std::string& input) {
    std::ostringstream out;
    out << "// Generated by fontconv from " << input << "; do not edit.\n"
        << "// The font's notice is in docs/FONTS.md.\n"
        << "#include <cstddef>\n#include <cstdint>\n\n"
        << "namespace platform::fonts {\n\n"
        << "extern const int " << name << "_height;\n"
        << "const std::uint8_t* " << name << "_glyph(char32_t code);\n"
        << "const int " << name << "_height = " << font.height << ";\n\n"
        << "namespace {\n\n"
        << "// One row per glyph, top row first, bit 7 the leftmost pixel.\n"
        << "constexpr std::uint8_t bitmaps[" << font.glyph_count << "][" << font.height << "] = {\n";
    for (int g = 0; g < font.glyph_count; ++g) {
        out << "    {";
        for (int r = 0; r < font.height; ++r) {
            if (r > 0) out << ", ";
            out << hex_byte(font.rows[static_cast<std::size_t>(g) * font.height + r]);
        }
        out << "},\n";
    }
    out << "};\n\n"
        << "struct Mapping {\n    char32_t code;\n    std::uint16_t glyph;\n};\n\n"
        << "// code point, glyph; sorted by code point\n"
        << "constexpr Mapping mappings[] = {\n";
    for (const auto& mapping : font.mappings) {
        out << "    {0x" << std::hex << static_cast<unsigned long>(mapping.code) << std::dec << ", "
            << mapping.glyph << "},\n";
    }
    out << "};\n\n"
        << "}  // namespace\n\n"
        << "const std::uint8_t* " << name << "_glyph(char32_t code) {\n"
        << "    std::size_t low = 0;\n"
        << "    std::size_t high = sizeof mappings / sizeof mappings[0];\n"
        << "    while (low < high) {\n"
        << "        const std::size_t mid = low + (high - low) / 2;\n"
        << "        if (mappings[mid].code < code) low = mid + 1;\n"
        << "        else high = mid;\n"
        << "    }\n"
        << "    if (low == sizeof mappings / sizeof mappings[0] || mappings[low].code != code) return nullptr;\n"
        << "    return bitmaps[mappings[low].glyph];\n"
        << "}\n\n"
        << "}  // namespace platform::fonts\n";
    return out.str();
}

}  // namespace

int main(int argc, char** argv) {
    return converter::run(argc, argv, "fontconv", "INPUT.psf[.gz] OUTPUT.cpp",
                          [](const std::string& input, const std::string& name, const std::string& input_name) {
                              return write_source(parse_font(read_whole_file(input)), name, input_name);
                          });
}
