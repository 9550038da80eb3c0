// The stream is read as a list of commands twice: once to learn the head
// when the caller leaves it to the stream, once to print. Positions are kept
// in whole units of 1/720 inch across and 1/1080 inch down, in which every
// dot spacing and every feed of both heads is exact.
#include "escp/escp.h"

#include <algorithm>

namespace escp {
namespace {

constexpr std::uint8_t cr = 0x0D;
constexpr std::uint8_t lf = 0x0A;
constexpr std::uint8_t esc = 0x1B;

constexpr std::int64_t across_per_inch = 720;
constexpr std::int64_t down_per_inch = 1080;
constexpr std::int64_t across_per_pixel = across_per_inch / pixels_per_inch;
constexpr std::int64_t down_per_pixel = down_per_inch / pixels_per_inch;
constexpr std::int64_t line_of_a_sixth = down_per_inch / 6;
constexpr int longest_paper_px = longest_paper_inches * pixels_per_inch;

// The bit-image modes of the 8-pin and 24-pin printers.
struct BitImageMode {
    int mode_m;
    int dpi;
    int dots;  // dots a column: 8 (one byte) or 24 (three bytes)
};

//  m   dpi  dots      ESC/P name
constexpr BitImageMode bit_image_modes[] = {
    {0,  60,  8},   // single density
    {1,  120, 8},   // double density
    {2,  120, 8},   // high-speed double density
    {3,  240, 8},   // quadruple density
    {4,  80,  8},   // CRT I
    {5,  72,  8},   // one to one
    {6,  90,  8},   // CRT II
    {7,  144, 8},   // double-density one to one
    {32, 60,  24},  // 24-pin single density
    {33, 120, 24},  // 24-pin double density
    {38, 90,  24},  // 24-pin CRT III
    {39, 180, 24},  // 24-pin triple density
    {40, 360, 24},  // 24-pin hex density
};

const BitImageMode* find_mode(int mode_m) {
    for (const auto& mode : bit_image_modes) {
        if (mode.mode_m == mode_m) return &mode;
    }
    return nullptr;
}

enum class Kind { carriage_return, line_feed, feed, line_spacing_sixth, bit_image, unknown };

struct Command {
    Kind kind = Kind::unknown;
    std::size_t length = 1;     // bytes of the stream it takes
    int feed = 0;               // ESC J n
    int mode_m = 0;             // ESC * m n1 n2
    int columns = 0;            // as announced by n1 n2
    std::size_t data_at = 0;
    std::size_t data_bytes = 0; // as many as the stream still holds
};

// The command at `at`; a sequence cut off by the end of the stream takes the
// rest of it.
Command command_at(const std::uint8_t* bytes, std::size_t count, std::size_t at) {
    Command c;
    const std::size_t left = count - at;
    if (bytes[at] == cr) c.kind = Kind::carriage_return;
    if (bytes[at] == lf) c.kind = Kind::line_feed;
    if (bytes[at] != esc || left < 2) return c;
    c.length = 2;
    switch (bytes[at + 1]) {
        case 'J':
            if (left < 3) return c;
            c.kind = Kind::feed;
            c.feed = bytes[at + 2];
            c.length = 3;
            return c;
        case '2':
            c.kind = Kind::line_spacing_sixth;
            return c;
        case '*': {
            if (left < 5) {
                c.length = left;
                return c;
            }
            c.kind = Kind::bit_image;
            c.mode_m = bytes[at + 2];
            c.columns = bytes[at + 3] + 256 * bytes[at + 4];
            const std::size_t per_column = c.mode_m < 32 ? 1 : 3;
            c.data_at = at + 5;
            c.data_bytes = std::min(per_column * static_cast<std::size_t>(c.columns), left - 5);
            c.length = 5 + c.data_bytes;
            return c;
        }
        default:
            return c;
    }
}

template <typename Visit>
void for_each_command(const std::uint8_t* bytes, std::size_t count, Visit visit) {
    for (std::size_t at = 0; at < count;) {
        const Command c = command_at(bytes, count, at);
        visit(c);
        at += c.length;
    }
}

int pins_of(const std::uint8_t* bytes, std::size_t count, Head head) {
    if (head == Head::pins_8) return 8;
    if (head == Head::pins_24) return 24;
    int pins = 8;
    for_each_command(bytes, count, [&](const Command& c) {
        if (c.kind == Kind::bit_image && c.mode_m >= 32) pins = 24;
    });
    return pins;
}

// Dot discs by needle width, one row of bits each, the leftmost pixel the
// highest bit.
constexpr std::uint8_t disc_8_pins[dot_px_8_pins] = {0b01110, 0b11111, 0b11111, 0b11111, 0b01110};
constexpr std::uint8_t disc_24_pins[dot_px_24_pins] = {0b010, 0b111, 0b010};

class Paper {
public:
    explicit Paper(Printout& out) : out_(out) {
        disc_ = out.pins == 8 ? disc_8_pins : disc_24_pins;
        size_ = out.pins == 8 ? dot_px_8_pins : dot_px_24_pins;
    }

    void strike(std::int64_t across, std::int64_t down) {
        const std::int64_t left = across / across_per_pixel;
        const std::int64_t top = down / down_per_pixel;
        if (left >= out_.width || top >= longest_paper_px) {
            ++out_.dots_off_paper;
            return;
        }
        const int x0 = static_cast<int>(left);
        const int y0 = static_cast<int>(top);
        const int bottom = std::min(y0 + size_, longest_paper_px);
        grow_to(bottom);
        for (int y = y0; y < bottom; ++y) {
            const std::uint8_t shape = disc_[y - y0];
            for (int i = 0; i < size_; ++i) {
                const int x = x0 + i;
                if (x >= out_.width || (shape & (1u << (size_ - 1 - i))) == 0) continue;
                out_.rows[static_cast<std::size_t>(y) * out_.row_bytes() + x / 8] |=
                    static_cast<std::uint8_t>(0x80u >> (x % 8));
            }
        }
    }

    // The paper fed so far reaches `down`; it has at least one row.
    void finish(std::int64_t down) {
        const std::int64_t fed = (down + down_per_pixel - 1) / down_per_pixel;
        grow_to(static_cast<int>(std::clamp<std::int64_t>(fed, 1, longest_paper_px)));
        out_.height = rows_;
        out_.rows.resize(static_cast<std::size_t>(rows_) * out_.row_bytes());
    }

private:
    void grow_to(int rows) {
        if (rows <= rows_) return;
        rows_ = rows;
        out_.rows.resize(static_cast<std::size_t>(rows_) * out_.row_bytes());
    }

    Printout& out_;
    const std::uint8_t* disc_;
    int size_;
    int rows_ = 0;
};

}  // namespace

bool Printout::inked(int x, int y) const {
    if (x < 0 || y < 0 || x >= width || y >= height) return false;
    return (rows[static_cast<std::size_t>(y) * row_bytes() + x / 8] & (0x80u >> (x % 8))) != 0;
}

Printout render(const std::uint8_t* bytes, std::size_t count, Head head) {
    Printout out;
    out.pins = pins_of(bytes, count, head);
    Paper paper(out);
    const std::int64_t feed_unit = out.pins == 8 ? down_per_inch / 216 : down_per_inch / 180;
    std::int64_t across = 0;
    std::int64_t down = 0;
    std::int64_t line_spacing = line_of_a_sixth;
    for_each_command(bytes, count, [&](const Command& c) {
        switch (c.kind) {
            case Kind::carriage_return:
                across = 0;
                break;
            case Kind::line_feed:
                across = 0;
                down += line_spacing;
                break;
            case Kind::feed:
                down += c.feed * feed_unit;
                break;
            case Kind::line_spacing_sixth:
                line_spacing = line_of_a_sixth;
                break;
            case Kind::bit_image: {
                const BitImageMode* mode = find_mode(c.mode_m);
                // An 8-pin printer knows no 24-dot image.
                if (mode == nullptr || (mode->dots == 24 && out.pins == 8)) {
                    out.skipped_bytes += c.length;
                    break;
                }
                const std::int64_t column_width = across_per_inch / mode->dpi;
                const std::int64_t needle_pitch =
                    out.pins == 8 ? down_per_inch / 72 : (mode->dots == 24 ? down_per_inch / 180 : down_per_inch / 60);
                const std::size_t per_column = static_cast<std::size_t>(mode->dots / 8);
                for (std::size_t i = 0; i < c.data_bytes; ++i) {
                    const std::uint8_t byte = bytes[c.data_at + i];
                    const std::int64_t column = static_cast<std::int64_t>(i / per_column);
                    const int first_needle = static_cast<int>(i % per_column) * 8;
                    for (int bit = 0; bit < 8; ++bit) {
                        if ((byte & (0x80u >> bit)) == 0) continue;
                        paper.strike(across + column * column_width, down + (first_needle + bit) * needle_pitch);
                    }
                }
                across += c.columns * column_width;
                break;
            }
            case Kind::unknown:
                out.skipped_bytes += c.length;
                break;
        }
    });
    paper.finish(down);
    return out;
}

}  // namespace escp
