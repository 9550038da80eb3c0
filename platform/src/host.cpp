// The host's side of the machine: the requests it answers, the input it
// feeds and what it reads to show the screen.
#include "platform/host.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/input.h"
#include "services.h"

namespace platform {


std::string describe_request(unsigned kinds, Language language) {
    struct Word {
        unsigned kind;
        const char* english;
        const char* german;
    };
    constexpr Word words[] = {
        {request_menu, "a menu choice", "eine Men\u00fcwahl"},
        {request_answer, "an answer to an alert box or pop-up list",
         "eine Antwort auf ein Meldungsfenster oder eine Auswahlliste"},
        {request_key, "a key", "eine Taste"},
        {request_mouse, "a mouse reading", "eine Mausabfrage"},
        {request_wait, "time to pass", "das Verstreichen von Zeit"},
        {request_print, "the printer", "den Drucker"},
    };
    const bool german = language == Language::german;
    std::string out;
    for (const auto& w : words) {
        if ((kinds & w.kind) == 0) continue;
        if (!out.empty()) out += german ? " oder " : " or ";
        out += german ? w.german : w.english;
    }
    if (out.empty()) return german ? "nichts" : "nothing";
    return out;
}

bool push_key(Machine& m, int key) {
    auto& in = m.input;
    if (key == key_none || in.key_count == InputState::buffer_size) return false;
    in.keys[(in.key_head + in.key_count) % InputState::buffer_size] = key;
    ++in.key_count;
    return true;
}

void set_mouse(Machine& m, int screen_x, int screen_y, int buttons) {
    m.input.mouse.x = screen_x;
    m.input.mouse.y = screen_y;
    m.input.mouse.buttons = buttons;
}

void quiet_key_reads_until(Machine& m, std::int64_t units) { m.input.quiet_key_reads_until = units; }

void quiet_mouse_reads_until(Machine& m, std::int64_t units) { m.input.quiet_mouse_reads_until = units; }

void set_pending_answer(Machine& m, int n) { m.input.pending_answer = n; }

void set_pending_menu_choice(Machine& m, int menu, int entry) {
    m.input.pending_menu = menu;
    m.input.pending_entry = entry;
}

AwaitedAnswer awaited_answer(const Machine& m) {
    return {m.input.answer_to_alert, m.input.answer_choices, m.input.answer_text};
}

bool key_buffer_full(const Machine& m) { return m.input.key_count == InputState::buffer_size; }

bool reads_mouse_alone(const Machine& m) { return m.input.mouse_reads_since_key_read >= 2; }

const std::vector<std::uint8_t>& screen_pixels(const Machine& m) { return m.video.pixels; }

Overlay overlay(const Machine& m) {
    const MouseState& mouse = m.input.mouse;
    return {mouse.cursor_shown, mouse.x, mouse.y, mouse.buttons, mouse.band_shown, mouse.band_x0, mouse.band_y0};
}

std::shared_ptr<const VideoState> copy_screen(const Machine& m) {
    return std::make_shared<const VideoState>(m.video);
}

void restore_screen(Machine& m, const VideoState& screen) {
    m.video = screen;
    m.video.all_written = true;
}

namespace {

// The first and the last of a word's bytes that hold a mark, counted in
// memory order on either byte order: a block's first part is its first byte.
int lowest_byte(std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::little) return std::countr_zero(word) / 8;
    return std::countl_zero(word) / 8;
}
int highest_byte(std::uint64_t word) {
    if constexpr (std::endian::native == std::endian::little) return (63 - std::countl_zero(word)) / 8;
    return (63 - std::countr_zero(word)) / 8;
}

}  // namespace

ScreenDamage take_damage(Machine& m) {
    VideoState& v = m.video;
    ScreenDamage damage;
    const int w = v.width;
    const int h = v.height;
    // What the rectangles and the pixels marked; all of it is taken, so the
    // next damage starts with nothing written.
    const std::array<int, written_blocks_per_row> top = v.written_top;
    const std::array<int, written_blocks_per_row> bottom = v.written_bottom;
    const std::array<int, written_blocks_per_row> leftmost = v.written_left;
    const std::array<int, written_blocks_per_row> rightmost = v.written_right;
    // The rectangles are read below and then forgotten; their storage stays
    // for the next frame's, so taking the damage allocates nothing for them.
    std::vector<Rect>& kept = v.written_rects;
    v.written_top.fill(h);
    v.written_bottom.fill(-1);
    v.written_left.fill(w);
    v.written_right.fill(-1);
    if (v.written.size() != static_cast<std::size_t>(std::max(h, 0)) << written_row_shift) {
        v.written.assign(static_cast<std::size_t>(std::max(h, 0)) << written_row_shift, 0);
        v.all_written = true;
    }
    if (w <= 0 || h <= 0) {
        kept.clear();
        return damage;
    }
    if (v.all_written) {
        kept.clear();
        v.all_written = false;
        std::fill(v.written.begin(), v.written.end(), 0);
        damage.all = true;
        damage.rects.push_back({0, 0, w, h});
        return damage;
    }
    // Per block, the runs of rows written with the columns they span: first
    // the rectangles' (their own columns within the block) and the widened
    // rows', then the pixels'.
    struct Rows {
        int first;
        int last;
        int left;   // columns, both included
        int right;
        bool from_marks = false;  // a run of the pixels' marks, which the next row's may continue
    };
    const int blocks = (w + written_block_width - 1) >> written_block_shift;
    std::array<std::vector<Rows>, written_blocks_per_row> runs;
    for (const Rect& r : kept) {
        for (int b = r.x >> written_block_shift; b <= r.w >> written_block_shift; ++b) {
            const int x = b * written_block_width;
            runs[static_cast<std::size_t>(b)].push_back(
                {r.y, r.h, std::max(r.x, x), std::min(r.w, x + written_block_width - 1)});
        }
    }
    kept.clear();
    for (int b = 0; b < blocks; ++b) {
        if (top[static_cast<std::size_t>(b)] <= bottom[static_cast<std::size_t>(b)]) {
            const int x = b * written_block_width;
            runs[static_cast<std::size_t>(b)].push_back({top[static_cast<std::size_t>(b)], bottom[static_cast<std::size_t>(b)],
                                                         std::max(leftmost[static_cast<std::size_t>(b)], x),
                                                         std::min(rightmost[static_cast<std::size_t>(b)], x + written_block_width - 1)});
        }
    }
    // A row's marks are looked at a block's word at a time: most rows hold
    // no pixel's mark at all.
    constexpr std::size_t row_bytes = std::size_t{1} << written_row_shift;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = v.written.data() + (static_cast<std::size_t>(y) << written_row_shift);
        std::uint64_t words[written_blocks_per_row];
        std::memcpy(words, row, sizeof words);
        std::uint64_t any = 0;
        for (std::uint64_t word : words) any |= word;
        if (any == 0) continue;
        for (int b = 0; b < blocks; ++b) {
            const std::uint64_t parts = words[b];
            if (parts == 0) continue;
            // The columns from the first part marked to the last.
            const int x = b * written_block_width;
            const int from_x = x + (lowest_byte(parts) << written_part_shift);
            const int to_x = x + ((highest_byte(parts) + 1) << written_part_shift) - 1;
            std::vector<Rows>& in = runs[static_cast<std::size_t>(b)];
            if (!in.empty() && in.back().last == y - 1 && in.back().from_marks) {
                in.back().last = y;
                in.back().left = std::min(in.back().left, from_x);
                in.back().right = std::max(in.back().right, to_x);
            } else {
                in.push_back({y, y, from_x, to_x, true});
            }
        }
        std::memset(row, 0, row_bytes);
    }
    // Each block's runs joined where they overlap or touch, with the columns
    // of both; a run of a block that the block before has in the same rows,
    // reaching across their common edge, widens that rectangle.
    for (int b = 0; b < blocks; ++b) {
        std::vector<Rows>& in = runs[static_cast<std::size_t>(b)];
        std::sort(in.begin(), in.end(), [](const Rows& a, const Rows& c) { return a.first < c.first; });
        const std::size_t from = damage.rects.size();
        const int x = b * written_block_width;
        const int right_edge = std::min(x + written_block_width, w) - 1;
        for (std::size_t i = 0; i < in.size();) {
            Rows joined = in[i];
            for (++i; i < in.size() && in[i].first <= joined.last + 1; ++i) {
                joined.last = std::max(joined.last, in[i].last);
                joined.left = std::min(joined.left, in[i].left);
                joined.right = std::max(joined.right, in[i].right);
            }
            joined.right = std::min(joined.right, right_edge);
            const Rect r{joined.left, joined.first, joined.right - joined.left + 1, joined.last - joined.first + 1};
            bool widened = false;
            for (std::size_t k = 0; k < from && !widened && r.x == x; ++k) {
                Rect& before = damage.rects[k];
                if (before.x + before.w == x && before.y == r.y && before.h == r.h) {
                    before.w += r.w;
                    widened = true;
                }
            }
            if (!widened) damage.rects.push_back(r);
        }
    }
    return damage;
}

}  // namespace platform
