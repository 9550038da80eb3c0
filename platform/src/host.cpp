// The host's side of the machine: the requests it answers, the input it
// feeds and what it reads to show the screen.
#include "platform/host.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "platform/input.h"
#include "services.h"

namespace platform {


std::string describe_request(unsigned kinds) {
    struct Word {
        unsigned kind;
        const char* text;
    };
    constexpr Word words[] = {
        {request_menu, "a menu choice"},
        {request_answer, "an answer to an alert box or pop-up list"},
        {request_key, "a key"},
        {request_mouse, "a mouse reading"},
        {request_wait, "time to pass"},
        {request_print, "the printer"},
    };
    std::string out;
    for (const auto& w : words) {
        if ((kinds & w.kind) == 0) continue;
        if (!out.empty()) out += " or ";
        out += w.text;
    }
    return out.empty() ? "nothing" : out;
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

ScreenDamage take_damage(Machine& m) {
    VideoState& v = m.video;
    ScreenDamage damage;
    const int w = v.width;
    const int h = v.height;
    // What the rectangles marked, and the rows of the pixels' marks; all of
    // it is taken, so the next damage starts with nothing written.
    std::array<int, written_blocks_per_row> first = v.written_top;
    std::array<int, written_blocks_per_row> last = v.written_bottom;
    v.written_top.fill(h);
    v.written_bottom.fill(-1);
    if (v.written.size() != static_cast<std::size_t>(std::max(h, 0)) << written_row_shift) {
        v.written.assign(static_cast<std::size_t>(std::max(h, 0)) << written_row_shift, 0);
        v.all_written = true;
    }
    if (w <= 0 || h <= 0) return damage;
    if (v.all_written) {
        v.all_written = false;
        std::fill(v.written.begin(), v.written.end(), 0);
        damage.all = true;
        damage.rects.push_back({0, 0, w, h});
        return damage;
    }
    // Most rows hold no pixel's mark: a row's marks are looked at in words.
    const int blocks = (w + written_block_width - 1) >> written_block_shift;
    for (int y = 0; y < h; ++y) {
        std::uint8_t* row = v.written.data() + (static_cast<std::size_t>(y) << written_row_shift);
        std::uint64_t words[written_blocks_per_row / 8];
        std::memcpy(words, row, sizeof words);
        bool any = false;
        for (std::uint64_t word : words) any = any || word != 0;
        if (!any) continue;
        for (int b = 0; b < blocks; ++b) {
            if (row[b] == 0) continue;
            first[b] = std::min(first[b], y);
            last[b] = std::max(last[b], y);
        }
        std::memset(row, 0, written_blocks_per_row);
    }
    // Neighbouring blocks written in the same rows make one rectangle.
    for (int b = 0; b < blocks; ++b) {
        if (last[b] < first[b]) continue;
        const int x = b * written_block_width;
        const int bw = std::min(written_block_width, w - x);
        Rect* previous = damage.rects.empty() ? nullptr : &damage.rects.back();
        if (previous != nullptr && previous->x + previous->w == x && previous->y == first[b] &&
            previous->h == last[b] - first[b] + 1) {
            previous->w += bw;
        } else {
            damage.rects.push_back({x, first[b], bw, last[b] - first[b] + 1});
        }
    }
    return damage;
}

}  // namespace platform
