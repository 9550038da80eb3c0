// The drop-down menu bar: a row of titles across the top of the screen, each
// opening a box of entries beneath it. A poll looks once at a scripted choice,
// the mouse and the keys; an open menu is modal until an entry is chosen or it
// closes, and the poll returns the choice only after the screen is whole again.
#include <algorithm>
#include <utility>

#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/video.h"
#include "platform/widgets.h"
#include "platform/windows.h"
#include "services.h"
#include "widget_frame.h"

namespace platform {
namespace {

using widget::Colours;
using widget::Label;

constexpr int bar_margin = 4;    // left of the first title
constexpr int title_pad = 4;     // on either side of a title's text
constexpr int entry_margin = 4;  // left and right of an entry's text inside the box

struct Menu {
    Label title;
    std::vector<Label> entries;
    Rect slot;  // the title's place on the bar, the bar's full height
    Rect box;   // the drop-down, its one-pixel frame included
};

struct Bar {
    int height = 0;
    int font_height = 8;
    int row_height = 0;  // of one entry
    std::vector<Menu> menus;
};

// Menus from the table: title, entries, an empty text; an empty text where a
// title would be (or the table's end) ends it.
std::vector<Menu> read_menus(const std::vector<std::string>& texts) {
    std::vector<Menu> menus;
    std::size_t i = 0;
    while (i < texts.size() && !texts[i].empty()) {
        Menu menu;
        menu.title = widget::parse_label(texts[i++]);
        while (i < texts.size() && !texts[i].empty()) menu.entries.push_back(widget::parse_label(texts[i++]));
        ++i;
        menus.push_back(std::move(menu));
    }
    return menus;
}

// A box hangs from the bar's bottom row under its title; one that would run
// off the right of the screen is moved left until it fits.
Rect drop_down_box(const Machine& m, const Bar& bar, const Menu& menu) {
    int widest = 0;
    for (const auto& e : menu.entries) widest = std::max(widest, text_width(e.text));
    const int w = std::max(widest + 2 * entry_margin, menu.slot.w) + 2;
    const int h = static_cast<int>(menu.entries.size()) * bar.row_height + 2;
    const int x = std::max(std::min(menu.slot.x, screen_width(m) - w), 0);
    return {x, bar.height - 1, w, h};
}

Bar layout_bar(const Machine& m) {
    Bar bar;
    bar.height = menu_bar_height(m);
    bar.font_height = graphics_font(m).height;
    bar.row_height = bar.font_height + 2 * widget::padding(bar.font_height);
    bar.menus = read_menus(m.menu.entries);
    int x = bar_margin;
    for (auto& menu : bar.menus) {
        menu.slot = {x, 0, text_width(menu.title.text) + 2 * title_pad, bar.height};
        x += menu.slot.w;
        menu.box = drop_down_box(m, bar, menu);
    }
    return bar;
}

Rect entry_rect(const Bar& bar, const Menu& menu, int entry) {
    return {menu.box.x + 1, menu.box.y + 1 + (entry - 1) * bar.row_height, menu.box.w - 2, bar.row_height};
}

// The menu whose title lies at screen point (x, y), 0 for none.
int title_at(const Bar& bar, int x, int y) {
    for (std::size_t i = 0; i < bar.menus.size(); ++i) {
        if (widget::contains(bar.menus[i].slot, x, y)) return static_cast<int>(i) + 1;
    }
    return 0;
}

// Ink on paper, inverted while highlighted.
void draw_title(Machine& m, const Bar& bar, const Menu& menu, bool highlighted) {
    const Colours c = widget::colours(m);
    // The bar's bottom row stays a rule in ink under every title.
    widget::fill_rect(m, {menu.slot.x, 0, menu.slot.w, bar.height - 1}, highlighted ? c.ink : c.paper);
    const int baseline = (bar.height - 1 - bar.font_height) / 2 + bar.font_height - 1;
    widget::draw_label(m, menu.slot.x + title_pad, baseline, menu.title, highlighted ? c.paper : c.ink);
}

void draw_bar(Machine& m, const Bar& bar) {
    const Colours c = widget::colours(m);
    widget::fill_rect(m, {0, 0, screen_width(m), bar.height - 1}, c.paper);
    widget::fill_rect(m, {0, bar.height - 1, screen_width(m), 1}, c.ink);
    for (const auto& menu : bar.menus) draw_title(m, bar, menu, false);
}

void draw_entry(Machine& m, const Bar& bar, const Menu& menu, int entry, bool highlighted) {
    if (entry < 1 || entry > static_cast<int>(menu.entries.size())) return;
    const Colours c = widget::colours(m);
    const Rect r = entry_rect(bar, menu, entry);
    widget::fill_rect(m, r, highlighted ? c.ink : c.paper);
    const int baseline = r.y + widget::padding(bar.font_height) + bar.font_height - 1;
    widget::draw_label(m, r.x + entry_margin, baseline, menu.entries[static_cast<std::size_t>(entry - 1)],
                       highlighted ? c.paper : c.ink);
}

// The highlighted title and the box, which may have moved left of it.
Rect covered_area(const Menu& menu) {
    const int left = std::min(menu.slot.x, menu.box.x);
    const int right = std::max(menu.slot.x + menu.slot.w, menu.box.x + menu.box.w);
    return {left, 0, right - left, menu.box.y + menu.box.h};
}

// What a drop-down ends with, or stay while it is still open.
struct Outcome {
    enum Step { stay, close, choose, open_other } step = stay;
    int entry = 0;      // choose: the entry
    int menu = 0;       // open_other: the menu to open instead
    int highlight = 0;  // open_other: its first highlighted entry
};

// One open drop-down menu. It covers its title and its box with a saved copy
// of the screen beneath, which the scope puts back when run() returns.
class DropDown {
public:
    DropDown(Machine& m, const Bar& bar, int menu, int highlighted)
        : m_(m),
          bar_(bar),
          number_(menu),
          menu_(bar.menus[static_cast<std::size_t>(menu - 1)]),
          count_(static_cast<int>(menu_.entries.size())),
          highlighted_(highlighted <= count_ ? highlighted : 0),
          // A button held as the menu opens (the press that opened it) is
          // no click of its own.
          left_was_down_((m.input.mouse.buttons & button_left) != 0),
          last_x_(m.input.mouse.x),
          last_y_(m.input.mouse.y) {}

    Outcome run() {
        widget::ScreenScope scope(m_, covered_area(menu_));
        draw();
        for (;;) {
            const int key = take_key(m_);
            if (key != key_none) {
                const Outcome o = on_key(key);
                if (o.step != Outcome::stay) return o;
            }
            const Outcome o = on_mouse(read_mouse_screen(m_));
            if (o.step != Outcome::stay) return o;
        }
    }

private:
    void draw() {
        const Colours c = widget::colours(m_);
        draw_title(m_, bar_, menu_, true);
        widget::fill_rect(m_, menu_.box, c.paper);
        widget::frame_rect(m_, menu_.box, 1, c.ink);
        for (int e = 1; e <= count_; ++e) draw_entry(m_, bar_, menu_, e, e == highlighted_);
    }

    void highlight(int entry) {
        draw_entry(m_, bar_, menu_, highlighted_, false);
        highlighted_ = entry;
        draw_entry(m_, bar_, menu_, highlighted_, true);
    }

    Outcome neighbour(int step) const {
        const int n = static_cast<int>(bar_.menus.size());
        const int other = (number_ - 1 + step + n) % n + 1;
        if (other == number_) return {};
        return {Outcome::open_other, 0, other, 1};
    }

    Outcome on_key(int key) {
        switch (key) {
            case key_escape: return {Outcome::close};
            case key_return: return highlighted_ != 0 ? Outcome{Outcome::choose, highlighted_} : Outcome{};
            case key_left: return neighbour(-1);
            case key_right: return neighbour(+1);
            case key_up:
                if (count_ > 0) highlight(highlighted_ > 1 ? highlighted_ - 1 : count_);
                return {};
            case key_down:
                if (count_ > 0) highlight(highlighted_ < count_ ? highlighted_ + 1 : 1);
                return {};
            default:
                for (int e = 1; e <= count_; ++e) {
                    if (widget::is_hot_key(menu_.entries[static_cast<std::size_t>(e - 1)], key)) {
                        return {Outcome::choose, e};
                    }
                }
                return {};
        }
    }

    int entry_at(int x, int y) const {
        for (int e = 1; e <= count_; ++e) {
            if (widget::contains(entry_rect(bar_, menu_, e), x, y)) return e;
        }
        return 0;
    }

    // An entry is chosen where the button goes up, so pressing on a title,
    // dragging down and letting go chooses as well as a click does.
    Outcome on_mouse(const MouseReading& mouse) {
        const bool down = (mouse.buttons & button_left) != 0;
        const bool pressed = down && !left_was_down_;
        const bool released = !down && left_was_down_;
        left_was_down_ = down;
        // A mouse that merely rests over the box leaves the highlight where
        // the keys put it; only moving or holding the button takes it over.
        const bool moved = mouse.x != last_x_ || mouse.y != last_y_;
        last_x_ = mouse.x;
        last_y_ = mouse.y;
        const int entry = entry_at(mouse.x, mouse.y);
        if ((moved || down) && entry != 0 && entry != highlighted_) highlight(entry);
        const int title = title_at(bar_, mouse.x, mouse.y);
        if (down && title != 0 && title != number_) return {Outcome::open_other, 0, title, 0};
        if (released && entry != 0) return {Outcome::choose, entry};
        // A press on the open title or anywhere off the menu closes it; the
        // button is waited for so the click does not reach the program.
        if (pressed && !widget::contains(menu_.box, mouse.x, mouse.y)) {
            widget::wait_for_left_release(m_);
            return {Outcome::close};
        }
        return {};
    }

    Machine& m_;
    const Bar& bar_;
    int number_;
    const Menu& menu_;
    int count_;
    int highlighted_;
    bool left_was_down_;
    int last_x_;
    int last_y_;
};

// Drop-downs one after the other, as the user moves along the bar, until one
// is chosen from or closed.
MenuChoice run_menus(Machine& m, const Bar& bar, int menu, int highlighted) {
    for (;;) {
        const Outcome o = DropDown(m, bar, menu, highlighted).run();
        if (o.step == Outcome::choose) return {menu, o.entry};
        if (o.step != Outcome::open_other) return {};
        menu = o.menu;
        highlighted = o.highlight;
    }
}

// Takes keys from the buffer without a request of its own (the poll has made
// it) up to the first F10. The main loop has no other reader of keys, so the
// keys before it are dropped: left in the buffer they would fill it and later
// answer a dialog the user never saw. Keys after F10 stay for the menu.
bool take_keys_to_f10(InputState& in) {
    for (int key = pop_key(in); key != key_none; key = pop_key(in)) {
        if (key == key_f10) return true;
    }
    return false;
}

// The mouse as this poll's request left it: a left button down on a title
// opens that menu with nothing highlighted; otherwise F10 opens the first
// one with its first entry highlighted.
MenuChoice choice_from_user(Machine& m) {
    const MouseState& mouse = m.input.mouse;
    if ((mouse.buttons & button_left) != 0 && mouse.y >= 0 && mouse.y < menu_bar_height(m)) {
        const Bar bar = layout_bar(m);
        const int title = title_at(bar, mouse.x, mouse.y);
        if (title != 0) return run_menus(m, bar, title, 0);
    }
    if (!take_keys_to_f10(m.input)) return {};
    const Bar bar = layout_bar(m);
    if (bar.menus.empty()) return {};
    return run_menus(m, bar, 1, 1);
}

}  // namespace

int menu_bar_height(const Machine& m) {
    // The VGA and EGA modes (13h among them) give the bar 19 rows, the CGA
    // and Hercules modes 12.
    const int mode = query_video_mode(m).mode;
    const bool low_bar = mode == mode_cga_320 || mode == mode_cga_640 || mode == mode_hercules;
    return low_bar ? 12 : 19;
}

void install_menu_bar(Machine& m, const std::vector<std::string>& entries) {
    m.menu.entries = entries;
    m.menu.installed = true;
    reset_window_zero(m);
    draw_menu_bar(m);
}

bool menu_bar_installed(const Machine& m) { return m.menu.installed; }

void draw_menu_bar(Machine& m) {
    if (!m.menu.installed) return;
    // The bar lies above window 0, so it is drawn over the whole screen.
    widget::WholeScreen whole(m);
    draw_bar(m, layout_bar(m));
}

Rect menu_title_rect(const Machine& m, int menu) {
    if (!m.menu.installed) return {};
    const Bar bar = layout_bar(m);
    if (menu < 1 || menu > static_cast<int>(bar.menus.size())) return {};
    return bar.menus[static_cast<std::size_t>(menu - 1)].slot;
}

Rect menu_entry_rect(const Machine& m, int menu, int entry) {
    if (!m.menu.installed) return {};
    const Bar bar = layout_bar(m);
    if (menu < 1 || menu > static_cast<int>(bar.menus.size())) return {};
    const Menu& shown = bar.menus[static_cast<std::size_t>(menu - 1)];
    if (entry < 1 || entry > static_cast<int>(shown.entries.size())) return {};
    return entry_rect(bar, shown, entry);
}

int menu_count(const Machine& m) {
    return m.menu.installed ? static_cast<int>(read_menus(m.menu.entries).size()) : 0;
}

int menu_entry_count(const Machine& m, int menu) {
    if (menu < 1 || menu > menu_count(m)) return 0;
    return static_cast<int>(read_menus(m.menu.entries)[static_cast<std::size_t>(menu - 1)].entries.size());
}

MenuChoice poll_menu(Machine& m) {
    advance_time(m, units_per_menu_poll);
    // The poll reads the keys as well as the mouse.
    m.input.mouse_reads_since_key_read = 0;
    request(m, request_menu | request_mouse | request_key);
    if (!m.menu.installed) return {};
    const MenuChoice scripted{m.input.pending_menu, m.input.pending_entry};
    if (!scripted.chosen()) return choice_from_user(m);
    set_pending_menu_choice(m, 0, 0);
    return scripted;
}

}  // namespace platform
