// The pop-up list, the alert box and line input. Pop-up and alert are drawn
// centred on the whole screen over whatever is there and put it back when they
// close; they answer to hot keys, arrows, Return, the mouse and scripted
// answers. Line input edits a line in place on the current window's text grid.
#include "platform/widgets.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/position.h"
#include "platform/text.h"
#include "platform/video.h"
#include "platform/windows.h"
#include "services.h"
#include "widget_frame.h"

namespace platform {

namespace widget {

WholeScreen::WholeScreen(Machine& m) : m_(m), windows_(m.windows), draw_(m.draw), text_(m.text) {
    m.windows.slots[0].rect = {0, 0, m.video.width, m.video.height};
    m.windows.current = 0;
    set_fill_pattern(m, 8);
}

WholeScreen::~WholeScreen() {
    m_.windows = windows_;
    m_.draw = draw_;
    m_.text = text_;
}

ScreenScope::ScreenScope(Machine& m, const Rect& area)
    : whole_(m), m_(m), area_(area),
      under_(save_block(m, area.x, area.y, area.x + area.w - 1, area.y + area.h - 1)) {}

// The area goes back while window 0 still spans the whole screen.
ScreenScope::~ScreenScope() { put_block(m_, under_, area_.x, area_.y); }

int padding(int font_height) { return font_height >= 14 ? 2 : 1; }

void wait_for_left_release(Machine& m) {
    while ((read_mouse_screen(m).buttons & button_left) != 0) {
    }
}

Colours colours(const Machine& m) {
    return {0, colour_count(m) >= 16 ? 15 : colour_count(m) - 1};
}

Label parse_label(const std::string& marked) {
    Label label;
    const std::u32string codes = decode_utf8(marked);
    std::u32string shown;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        if (codes[i] != U'_') {
            shown.push_back(codes[i]);
            continue;
        }
        if (label.hot_index < 0 && i + 1 < codes.size() && codes[i + 1] != U'_') {
            label.hot_index = static_cast<int>(shown.size());
            label.hot_key = codes[i + 1];
        }
    }
    label.text = encode_utf8(shown);
    return label;
}

namespace {

// Lower case to upper case for ASCII and the Latin-1 letters, which is all
// the hot keys of our texts need.
char32_t upper(char32_t c) {
    if (c >= U'a' && c <= U'z') return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    return c;
}

}  // namespace

bool is_hot_key(const Label& label, int key) {
    if (label.hot_index < 0 || key <= 0 || key >= key_special) return false;
    return upper(static_cast<char32_t>(key)) == upper(label.hot_key);
}

void fill_rect(Machine& m, const Rect& r, int colour) {
    if (r.w <= 0 || r.h <= 0) return;
    set_colours(m, colour, colour);
    fill_box(m, r.x, r.y, r.x + r.w - 1, r.y + r.h - 1);
}

void frame_rect(Machine& m, const Rect& r, int thickness, int colour) {
    const int t = std::min({thickness, r.w, r.h});
    fill_rect(m, {r.x, r.y, r.w, t}, colour);
    fill_rect(m, {r.x, r.y + r.h - t, r.w, t}, colour);
    fill_rect(m, {r.x, r.y, t, r.h}, colour);
    fill_rect(m, {r.x + r.w - t, r.y, t, r.h}, colour);
}

void draw_label(Machine& m, int x, int baseline, const Label& label, int colour) {
    set_foreground(m, colour);
    draw_text(m, x, baseline, label.text);
    if (label.hot_index >= 0) fill_rect(m, {x + 8 * label.hot_index, baseline, 8, 1}, colour);
}

bool contains(const Rect& r, int x, int y) {
    return x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
}

}  // namespace widget

namespace {

using widget::Colours;
using widget::Label;

std::vector<std::string> split_at_bars(const std::string& text) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = text.find('|', start);
        fields.push_back(text.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos) return fields;
        start = bar + 1;
    }
}

std::vector<Label> labels_of(const std::vector<std::string>& texts) {
    std::vector<Label> labels;
    for (const auto& t : texts) labels.push_back(widget::parse_label(t));
    return labels;
}

int widest(const std::vector<Label>& labels) {
    int w = 0;
    for (const auto& l : labels) w = std::max(w, text_width(l.text));
    return w;
}

// A box of size (w, h) centred on the screen; cut to the screen when it is
// larger, so on the 320 x 200 screen a long list loses its lower items from
// view (they are still reached by keys and answers).
Rect centred_box(const Machine& m, int w, int h) {
    w = std::min(w, screen_width(m));
    h = std::min(h, screen_height(m));
    return {(screen_width(m) - w) / 2, (screen_height(m) - h) / 2, w, h};
}

// While a dialog waits for an answer, the host may learn what it offers
// (awaited_answer in host.h); once it has gone, also when the run ended in
// it, what waited before is in force again.
class AwaitingAnswer {
public:
    AwaitingAnswer(Machine& m, bool alert_box, int count, const std::string& text)
        : in_(m.input), was_alert_(in_.answer_to_alert), was_choices_(in_.answer_choices), was_text_(in_.answer_text) {
        in_.answer_to_alert = alert_box;
        in_.answer_choices = count;
        in_.answer_text = text;
    }
    ~AwaitingAnswer() {
        in_.answer_to_alert = was_alert_;
        in_.answer_choices = was_choices_;
        in_.answer_text = was_text_;
    }
    AwaitingAnswer(const AwaitingAnswer&) = delete;
    AwaitingAnswer& operator=(const AwaitingAnswer&) = delete;

private:
    InputState& in_;
    bool was_alert_;
    int was_choices_;
    std::string was_text_;
};

// The loop of a modal choice among `count` things, one request of each kind
// per pass: a scripted answer (held to 1..count), a key for on_key (which
// returns the choice it makes, or 0), and a mouse reading. A left button seen
// going down over a thing (hit_at, 0 for none) chooses it; the loop then waits
// for the button to go up, so the click does not reach the program. A button
// already held when the loop starts is not a click.
int choose(Machine& m, bool alert_box, int count, const std::string& text, const std::function<int(int key)>& on_key,
           const std::function<int(int x, int y)>& hit_at) {
    const AwaitingAnswer awaiting(m, alert_box, count, text);
    bool left_was_down = (m.input.mouse.buttons & button_left) != 0;
    for (;;) {
        request(m, request_answer);
        if (m.input.pending_answer != 0) {
            const int n = std::clamp(m.input.pending_answer, 1, count);
            set_pending_answer(m, 0);
            return n;
        }
        const int key = take_key(m);
        if (key != key_none) {
            const int n = on_key(key);
            if (n != 0) return n;
        }
        const MouseReading mouse = read_mouse_screen(m);
        const bool left_down = (mouse.buttons & button_left) != 0;
        if (left_down && !left_was_down) {
            const int n = hit_at(mouse.x, mouse.y);
            if (n != 0) {
                widget::wait_for_left_release(m);
                return n;
            }
        }
        left_was_down = left_down;
    }
}

int hot_key_choice(const std::vector<Label>& labels, int key) {
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (widget::is_hot_key(labels[i], key)) return static_cast<int>(i) + 1;
    }
    return 0;
}

// --- Pop-up list ---------------------------------------------------------

struct PopupLayout {
    Rect box;
    int font_height = 8;
    int row_height = 0;
    int items_top = 0;
    int margin = 4;
};

PopupLayout layout_popup(const Machine& m, const Label& title, const std::vector<Label>& items) {
    PopupLayout p;
    p.font_height = graphics_font(m).height;
    const int pad = widget::padding(p.font_height);
    p.row_height = p.font_height + 2 * pad;
    const int n = static_cast<int>(items.size());
    const int w = std::max(widest(items), text_width(title.text)) + 2 * p.margin + 2;
    // frame, title row, the rule under it and a row of space, the items, a
    // little room, frame
    const int h = 1 + p.row_height + 2 + n * p.row_height + pad + 1;
    p.box = centred_box(m, w, h);
    p.items_top = p.box.y + 1 + p.row_height + 2;
    return p;
}

Rect item_rect(const PopupLayout& p, int item) {
    return {p.box.x + 1, p.items_top + (item - 1) * p.row_height, p.box.w - 2, p.row_height};
}

void draw_popup_item(Machine& m, const PopupLayout& p, const Label& label, int item, bool highlighted) {
    const Colours c = widget::colours(m);
    const Rect r = item_rect(p, item);
    widget::fill_rect(m, r, highlighted ? c.ink : c.paper);
    const int baseline = r.y + widget::padding(p.font_height) + p.font_height - 1;
    widget::draw_label(m, r.x + p.margin, baseline, label, highlighted ? c.paper : c.ink);
}

void draw_popup(Machine& m, const PopupLayout& p, const Label& title, const std::vector<Label>& items,
                int highlighted) {
    const Colours c = widget::colours(m);
    widget::fill_rect(m, p.box, c.paper);
    widget::frame_rect(m, p.box, 1, c.ink);
    // The title stands above a rule, so it does not read as an item.
    const Rect title_row{p.box.x + 1, p.box.y + 1, p.box.w - 2, p.row_height};
    widget::draw_label(m, title_row.x + p.margin, title_row.y + widget::padding(p.font_height) + p.font_height - 1, title,
                       c.ink);
    widget::fill_rect(m, {title_row.x, title_row.y + title_row.h, title_row.w, 1}, c.ink);
    for (int i = 1; i <= static_cast<int>(items.size()); ++i) {
        draw_popup_item(m, p, items[static_cast<std::size_t>(i - 1)], i, i == highlighted);
    }
}

// --- Alert box -------------------------------------------------------------

// The three alert icons, 16 x 16, bit 15 the leftmost pixel; 1-bits in ink,
// 0-bits show the box. Drawn twice as large on the 350- and 480-line screens.
constexpr std::uint16_t alert_icons[3][16] = {
    {   // 1 exclamation: a warning triangle with "!"
        0b0000000110000000, 0b0000001111000000, 0b0000001001000000, 0b0000010000100000,
        0b0000010110100000, 0b0000100110010000, 0b0000100110010000, 0b0001000110001000,
        0b0001000110001000, 0b0010000110000100, 0b0010000000000100, 0b0100000110000010,
        0b0100000110000010, 0b1000000000000001, 0b1111111111111111, 0b0000000000000000,
    },
    {   // 2 question: "?" in a circle
        0b0000011111100000, 0b0001100000011000, 0b0010000000000100, 0b0100011111000010,
        0b0100110001100010, 0b1000000001100001, 0b1000000011000001, 0b1000000110000001,
        0b1000000110000001, 0b1000000000000001, 0b0100000110000010, 0b0100000110000010,
        0b0010000000000100, 0b0001100000011000, 0b0000011111100000, 0b0000000000000000,
    },
    {   // 3 stop: an octagon with a bar across
        0b0000111111110000, 0b0001111111111000, 0b0011111111111100, 0b0111111111111110,
        0b1111111111111111, 0b1111111111111111, 0b1111111111111111, 0b1000000000000001,
        0b1000000000000001, 0b1111111111111111, 0b1111111111111111, 0b1111111111111111,
        0b0111111111111110, 0b0011111111111100, 0b0001111111111000, 0b0000111111110000,
    },
};

void draw_icon(Machine& m, int icon, int x, int y, int scale, int colour) {
    if (icon < 1 || icon > 3) return;
    for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c) {
            if ((alert_icons[icon - 1][r] & (0x8000 >> c)) != 0) {
                widget::fill_rect(m, {x + c * scale, y + r * scale, scale, scale}, colour);
            }
        }
    }
}

struct AlertLayout {
    Rect box;
    int font_height = 8;
    int margin = 4;
    int icon_scale = 1;
    int line_height = 0;
    std::vector<Rect> buttons;
};

int icon_size(const AlertLayout& a, int icon) { return icon >= 1 && icon <= 3 ? 16 * a.icon_scale : 0; }

// The sizes of an alert on this screen that do not depend on its texts.
AlertLayout alert_metrics(const Machine& m) {
    AlertLayout a;
    a.font_height = graphics_font(m).height;
    const bool large = a.font_height >= 14;
    a.margin = large ? 8 : 4;
    a.icon_scale = large ? 2 : 1;
    a.line_height = a.font_height + 2;
    return a;
}

// A line too long for the room is broken at the last blank that fits (the
// blank itself goes), and what follows is broken again where needed; a word
// longer than the room is cut where the room ends. A line that fits stays as
// it is. A hot key mark goes with its character.
std::vector<Label> fitted_lines(const std::vector<Label>& lines, std::size_t room) {
    std::vector<Label> out;
    for (const Label& line : lines) {
        std::u32string rest = decode_utf8(line.text);
        int hot = line.hot_index;
        while (rest.size() > room) {
            const std::size_t blank = rest.rfind(U' ', room);
            const bool at_blank = blank != std::u32string::npos && blank > 0;
            const std::size_t length = at_blank ? blank : room;
            const std::size_t taken = at_blank ? blank + 1 : room;
            Label piece;
            piece.text = encode_utf8(rest.substr(0, length));
            if (hot >= 0 && static_cast<std::size_t>(hot) < length) {
                piece.hot_index = hot;
                piece.hot_key = line.hot_key;
            }
            out.push_back(piece);
            rest.erase(0, taken);
            hot = hot >= static_cast<int>(taken) ? hot - static_cast<int>(taken) : -1;
        }
        Label last;
        last.text = encode_utf8(rest);
        if (hot >= 0) {
            last.hot_index = hot;
            last.hot_key = line.hot_key;
        }
        out.push_back(last);
    }
    return out;
}

AlertLayout layout_alert(const Machine& m, int icon, const std::vector<Label>& lines,
                         const std::vector<Label>& buttons) {
    AlertLayout a = alert_metrics(m);
    const int pad = widget::padding(a.font_height);
    const int icon_w = icon_size(a, icon);
    const int text_h = static_cast<int>(lines.size()) * a.line_height;
    const int body_w = icon_w + (icon_w > 0 ? a.margin : 0) + widest(lines);
    const int body_h = std::max(icon_w, text_h);
    const int button_h = a.font_height + 2 * pad + 6;
    const int gap = a.margin;
    std::vector<int> widths;
    int row_w = 0;
    for (const auto& b : buttons) {
        widths.push_back(std::max(text_width(b.text) + 16, 40));
        row_w += widths.back();
    }
    row_w += gap * (static_cast<int>(buttons.size()) - 1);
    const int w = 2 + 2 * a.margin + std::max(body_w, row_w);
    const int h = 2 + a.margin + body_h + a.margin + button_h + a.margin;
    a.box = centred_box(m, w, h);
    int x = a.box.x + (a.box.w - row_w) / 2;
    const int y = a.box.y + a.box.h - 1 - a.margin - button_h;
    for (int bw : widths) {
        a.buttons.push_back({x, y, bw, button_h});
        x += bw + gap;
    }
    return a;
}

// The default button has a frame two pixels thick; the focused one (which
// Return takes) is filled in ink inside its frame, with a ring of paper
// between, so default and focus show together.
void draw_button(Machine& m, const AlertLayout& a, const Label& label, int n, bool is_default, bool focused) {
    const Colours c = widget::colours(m);
    const Rect r = a.buttons[static_cast<std::size_t>(n - 1)];
    const int t = is_default ? 2 : 1;
    widget::fill_rect(m, r, c.paper);
    widget::frame_rect(m, r, t, c.ink);
    if (focused) widget::fill_rect(m, {r.x + t + 1, r.y + t + 1, r.w - 2 * t - 2, r.h - 2 * t - 2}, c.ink);
    const int x = r.x + (r.w - text_width(label.text)) / 2;
    const int baseline = r.y + (r.h - a.font_height) / 2 + a.font_height - 1;
    widget::draw_label(m, x, baseline, label, focused ? c.paper : c.ink);
}

void draw_alert(Machine& m, const AlertLayout& a, int icon, const std::vector<Label>& lines,
                const std::vector<Label>& buttons, int default_button, int focused) {
    const Colours c = widget::colours(m);
    widget::fill_rect(m, a.box, c.paper);
    // A double frame marks the alert as more urgent than a pop-up list.
    widget::frame_rect(m, a.box, 1, c.ink);
    widget::frame_rect(m, {a.box.x + 2, a.box.y + 2, a.box.w - 4, a.box.h - 4}, 1, c.ink);
    const int top = a.box.y + 1 + a.margin;
    draw_icon(m, icon, a.box.x + 1 + a.margin, top, a.icon_scale, c.ink);
    const int icon_w = icon_size(a, icon);
    const int text_x = a.box.x + 1 + a.margin + icon_w + (icon_w > 0 ? a.margin : 0);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        widget::draw_label(m, text_x, top + static_cast<int>(i) * a.line_height + a.font_height - 1, lines[i], c.ink);
    }
    for (int n = 1; n <= static_cast<int>(buttons.size()); ++n) {
        draw_button(m, a, buttons[static_cast<std::size_t>(n - 1)], n, n == default_button, n == focused);
    }
}

// --- Line input ------------------------------------------------------------

bool printable(int key) {
    return key >= key_space && key < key_special && key != 0x7F && !(key >= 0x80 && key < 0xA0);
}

// The line as typed so far, on the grid from its first cell on.
struct LineEditor {
    int column = 1;
    int row = 1;
    std::u32string text;
    std::size_t cursor = 0;
    Block under_mark;   // the cell beneath the cursor mark
};

// Prints cells [from, to) of the line: the typed characters, and blanks for
// cells that no longer hold one.
void show_cells(Machine& m, const LineEditor& e, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        set_text_cursor(m, e.column + static_cast<int>(i), e.row);
        print_text(m, i < e.text.size() ? encode_utf8(e.text.substr(i, 1)) : std::string(" "));
    }
}

Rect cursor_cell(const Machine& m, const LineEditor& e) {
    return {cell_x(e.column + static_cast<int>(e.cursor)), cell_y(m, e.row), 8, cell_height(m)};
}

// The cursor mark underlines its cell's bottom two rows in the foreground.
void show_mark(Machine& m, LineEditor& e) {
    const Rect c = cursor_cell(m, e);
    e.under_mark = save_block(m, c.x, c.y, c.x + c.w - 1, c.y + c.h - 1);
    const DrawState saved = m.draw;
    set_fill_pattern(m, 8);
    fill_box(m, c.x, c.y + c.h - 2, c.x + c.w - 1, c.y + c.h - 1);
    m.draw = saved;
}

void hide_mark(Machine& m, const LineEditor& e) {
    const Rect c = cursor_cell(m, e);
    put_block(m, e.under_mark, c.x, c.y);
}

// Applies one editing key; true when the line is ended.
bool edit_line(Machine& m, LineEditor& e, int key, std::size_t max_length) {
    const std::size_t old_size = e.text.size();
    switch (key) {
        case key_return: return true;
        case key_left: if (e.cursor > 0) --e.cursor; return false;
        case key_right: if (e.cursor < e.text.size()) ++e.cursor; return false;
        case key_home: e.cursor = 0; return false;
        case key_end: e.cursor = e.text.size(); return false;
        case key_backspace:
            if (e.cursor == 0) return false;
            --e.cursor;
            e.text.erase(e.cursor, 1);
            break;
        case key_delete:
            if (e.cursor == e.text.size()) return false;
            e.text.erase(e.cursor, 1);
            break;
        default:
            if (!printable(key) || e.text.size() >= max_length) return false;
            e.text.insert(e.cursor, 1, static_cast<char32_t>(key));
            ++e.cursor;
            // The cells from the inserted character on change.
            show_cells(m, e, e.cursor - 1, e.text.size());
            return false;
    }
    show_cells(m, e, e.cursor, old_size);
    return false;
}

}  // namespace

// How many characters a text line of the alert may have, so that the box
// with its frame, margins and icon stays on the screen.
std::size_t alert_line_room(const Machine& m, int icon) {
    const AlertLayout a = alert_metrics(m);
    const int icon_w = icon_size(a, icon);
    const int room = screen_width(m) - 2 - 2 * a.margin - icon_w - (icon_w > 0 ? a.margin : 0);
    return static_cast<std::size_t>(std::max(room / 8, 1));
}


int popup_list(Machine& m, const std::string& text) {
    const std::vector<std::string> fields = split_at_bars(text);
    const Label title = widget::parse_label(fields.front());
    const std::vector<Label> items = labels_of({fields.begin() + 1, fields.end()});
    const int count = static_cast<int>(items.size());
    // With nothing to choose there is no answer to wait for.
    if (count == 0) return 0;
    const PopupLayout p = layout_popup(m, title, items);
    widget::ScreenScope scope(m, p.box);
    int highlighted = 1;
    draw_popup(m, p, title, items, highlighted);
    const auto move_to = [&](int item) {
        draw_popup_item(m, p, items[static_cast<std::size_t>(highlighted - 1)], highlighted, false);
        highlighted = item;
        draw_popup_item(m, p, items[static_cast<std::size_t>(highlighted - 1)], highlighted, true);
    };
    const auto on_key = [&](int key) {
        if (key == key_return) return highlighted;
        if (key == key_up && highlighted > 1) move_to(highlighted - 1);
        if (key == key_down && highlighted < count) move_to(highlighted + 1);
        return hot_key_choice(items, key);
    };
    const auto hit_at = [&](int x, int y) {
        if (!widget::contains(p.box, x, y)) return 0;
        for (int i = 1; i <= count; ++i) {
            if (widget::contains(item_rect(p, i), x, y)) return i;
        }
        return 0;
    };
    return choose(m, false, count, text, on_key, hit_at);
}

int alert_box(Machine& m, int icon, const std::string& text, int default_button, const std::string& buttons) {
    const std::vector<Label> lines = fitted_lines(labels_of(split_at_bars(text)), alert_line_room(m, icon));
    const std::vector<Label> labels = labels_of(split_at_bars(buttons));
    const int count = static_cast<int>(labels.size());
    const AlertLayout a = layout_alert(m, icon, lines, labels);
    widget::ScreenScope scope(m, a.box);
    int focused = std::clamp(default_button, 1, count);
    draw_alert(m, a, icon, lines, labels, default_button, focused);
    const auto focus = [&](int n) {
        const int old = focused;
        focused = n;
        draw_button(m, a, labels[static_cast<std::size_t>(old - 1)], old, old == default_button, false);
        draw_button(m, a, labels[static_cast<std::size_t>(n - 1)], n, n == default_button, true);
    };
    const auto on_key = [&](int key) {
        if (key == key_return) return focused;
        if (key == key_left) focus(focused > 1 ? focused - 1 : count);
        if (key == key_right || key == key_tab) focus(focused < count ? focused + 1 : 1);
        return hot_key_choice(labels, key);
    };
    const auto hit_at = [&](int x, int y) {
        for (int n = 1; n <= count; ++n) {
            if (widget::contains(a.buttons[static_cast<std::size_t>(n - 1)], x, y)) return n;
        }
        return 0;
    };
    return choose(m, true, count, text, on_key, hit_at);
}

std::string read_line(Machine& m, int max_length) {
    const TextState start = m.text;
    LineEditor e;
    // Columns beyond any screen are held far out, so counting along the
    // line cannot overflow.
    e.column = std::clamp(start.column, -far_position, far_position);
    e.row = start.row;
    const std::size_t limit = static_cast<std::size_t>(std::max(max_length, 0));
    show_mark(m, e);
    for (;;) {
        const int key = take_key(m);
        if (key == key_none) continue;
        hide_mark(m, e);
        if (edit_line(m, e, key, limit)) break;
        show_mark(m, e);
    }
    m.text = start;
    return encode_utf8(e.text);
}

}  // namespace platform
