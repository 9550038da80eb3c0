// The drop-down menu bar: its place on every screen, choices made with the
// mouse, the keyboard and a script, the screen put back after a drop-down,
// and the machine time a poll costs.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/video.h"
#include "platform/widgets.h"
#include "platform/windows.h"

namespace {

using namespace platform;
using Choice = std::pair<int, int>;

// Three menus in the form the shell hands over.
const std::vector<std::string> three_menus = {
    "DESK │",   "  _Quit", "-------------", "  _Info ", "  _Autor", "",
    "SYSTEM │", "  _Hohlwelt", "  _Normalwelt", "  _Beide", "",
    "SERVICE │", "  Bildschirm _löschen ", "  _Hardcopy", "",
    "",
};

// A place for the mouse: a title (entry 0), an entry, or the desktop (menu 0).
struct Spot {
    int menu = 0;
    int entry = 0;
};
Spot title(int menu) { return {menu, 0}; }
Spot entry(int menu, int e) { return {menu, e}; }
constexpr Spot desktop{};

// What the user does at the next request that can take it; a look copies
// the screen at the next keyboard read.
struct Act {
    enum Kind { press, release, move, key, choice, look } kind;
    Spot spot{};
    int value = 0;  // key code; the menu of a choice
    int entry = 0;  // the entry of a choice
};
Act press(Spot s) { return {Act::press, s}; }
Act release(Spot s) { return {Act::release, s}; }
Act move(Spot s) { return {Act::move, s}; }
Act key(int k) { return {Act::key, {}, k}; }
Act choose(int menu, int e) { return {Act::choice, {}, menu, e}; }
Act look() { return {Act::look}; }

// Feeds the acts one per request, each to the first request that can take
// it, and counts the requests. With nothing left to give it ends the run
// soon, so a drop-down that never closes fails the test instead of hanging.
class ActingHost : public Host {
public:
    std::deque<Act> acts;
    int requests = 0;
    std::vector<unsigned> kinds;
    std::vector<std::uint8_t> looked;

    void on_request(Machine& m, unsigned k) override {
        ++requests;
        kinds.push_back(k);
        if (acts.empty()) {
            if (++idle_ > 200) throw RunEnded{1};
            return;
        }
        const Act a = acts.front();
        if ((k & takes(a.kind)) == 0) return;
        acts.pop_front();
        const auto [x, y] = where(m, a.spot);
        const int held = m.input.mouse.buttons;
        switch (a.kind) {
            case Act::press: set_mouse(m, x, y, held | button_left); break;
            case Act::release: set_mouse(m, x, y, held & ~button_left); break;
            case Act::move: set_mouse(m, x, y, held); break;
            case Act::key: push_key(m, a.value); break;
            case Act::choice: set_pending_menu_choice(m, a.value, a.entry); break;
            case Act::look: looked = m.video.pixels; break;
        }
    }
    bool write_printer(std::uint8_t) override { return true; }

private:
    static unsigned takes(Act::Kind kind) {
        switch (kind) {
            case Act::key:
            case Act::look: return request_key;
            case Act::choice: return request_menu;
            default: return request_mouse;
        }
    }
    static std::pair<int, int> where(const Machine& m, Spot s) {
        if (s.menu == 0) return {screen_width(m) - 10, screen_height(m) - 10};
        const Rect r = s.entry == 0 ? menu_title_rect(m, s.menu) : menu_entry_rect(m, s.menu, s.entry);
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
    int idle_ = 0;
};

// A VGA screen with the bar and a busy picture beneath where the drop-downs open.
class MenubarPoll : public ::testing::Test {
protected:
    ActingHost host;
    Machine m{4, &host};
    std::vector<Choice> choices;

    void SetUp() override {
        set_video_mode(m, mode_vga);
        install_menu_bar(m, three_menus);
        set_desktop_colours(m, 3, 5);
        clear_window(m, 0);
        set_colours(m, 12, 1);
        set_fill_pattern(m, 4);
        fill_box(m, 0, 0, 300, 120);
        draw_line(m, 0, 0, 639, 460);
    }

    void poll(std::vector<Act> acts) {
        host.acts.assign(acts.begin(), acts.end());
        host.requests = 0;
        host.kinds.clear();
        const MenuChoice c = poll_menu(m);
        if (c.chosen()) choices.emplace_back(c.menu, c.entry);
    }
};

TEST(MenubarGeometry, TheBarTakesTheTopRowsOfEveryScreenAndWindowZeroBeginsBelow) {
    struct Case {
        int adapter;
        int mode;
        int height;
        int paper;  // the bar's colour; its text and bottom rule are colour 0
    };
    constexpr Case cases[] = {
        // adapter mode          height paper
        {4, mode_vga,      19, 15},
        {3, mode_ega,      19, 15},
        {2, mode_cga_320,  12, 3},
        {2, mode_cga_640,  12, 1},
        {1, mode_hercules, 12, 1},
        {4, mode_mcga,     12, 15},
    };
    for (const auto& c : cases) {
        Machine m(c.adapter);
        ASSERT_TRUE(set_video_mode(m, c.mode));
        set_desktop_colours(m, 0, 2);
        install_menu_bar(m, three_menus);
        const int w = screen_width(m);
        EXPECT_EQ(menu_bar_height(m), c.height) << c.mode;
        const Rect zero = window_rect(m, 0);
        EXPECT_EQ(zero.y, c.height) << c.mode;
        EXPECT_EQ(zero.h, screen_height(m) - c.height) << c.mode;
        EXPECT_EQ(zero.w, w) << c.mode;
        EXPECT_EQ(screen_pixel(m, w - 1, 0), c.paper) << c.mode;
        EXPECT_EQ(screen_pixel(m, w - 1, c.height - 2), c.paper) << c.mode;
        EXPECT_EQ(screen_pixel(m, w - 1, c.height - 1), 0) << c.mode;
        clear_window(m, 0);
        EXPECT_EQ(screen_pixel(m, w - 1, c.height), reduce_colour(m, 2)) << "the desktop starts below the bar";
        EXPECT_EQ(screen_pixel(m, w - 1, c.height - 1), 0) << "clearing window 0 keeps the bar";
    }
}

TEST(MenubarGeometry, TitlesRunLeftToRightAndEveryDropDownStaysOnTheNarrowScreen) {
    Machine m(2);
    set_video_mode(m, mode_cga_320);
    install_menu_bar(m,
                     {"DESK │", "  _Quit", "", "SYST │", "  _Beide", "", "DARST │", "  nur _Bahnen", "",
                      "PLANET │", "  _Merkur ein/aus", "", "SERV │", "  Bildschirm _löschen ", "  _Zeitschritt",
                      "", ""});
    int right = 0;
    for (int menu = 1; menu <= 5; ++menu) {
        const Rect t = menu_title_rect(m, menu);
        EXPECT_GE(t.x, right) << menu;
        EXPECT_GE(t.w, text_width("DESK │")) << menu;
        EXPECT_EQ(t.y, 0);
        EXPECT_EQ(t.h, 12);
        EXPECT_LE(t.x + t.w, 320) << menu;
        right = t.x + t.w;
        const Rect first = menu_entry_rect(m, menu, 1);
        EXPECT_GE(first.y, 12) << "entries lie below the bar";
        EXPECT_GE(first.x, 0);
        EXPECT_LE(first.x + first.w, 320) << menu;
    }
    const Rect service1 = menu_entry_rect(m, 5, 1);
    const Rect service2 = menu_entry_rect(m, 5, 2);
    EXPECT_EQ(service2.y, service1.y + service1.h) << "entries stack without a gap";
    EXPECT_GE(service1.w, text_width("  Bildschirm löschen "));
    EXPECT_EQ(menu_title_rect(m, 6).w, 0) << "no sixth menu";
    EXPECT_EQ(menu_entry_rect(m, 5, 3).w, 0) << "no third SERV entry";
}

TEST(MenubarGeometry, ClearingWindowZeroDrawsTheBarAgain) {
    Machine m(3);
    set_video_mode(m, mode_ega);
    install_menu_bar(m, three_menus);
    const std::vector<std::uint8_t> drawn(m.video.pixels.begin(), m.video.pixels.begin() + 640 * 19);
    m.video.pixels.assign(m.video.pixels.size(), 9);
    clear_window(m, 0);
    const std::vector<std::uint8_t> again(m.video.pixels.begin(), m.video.pixels.begin() + 640 * 19);
    EXPECT_EQ(again, drawn);
}

TEST_F(MenubarPoll, AnIdlePollCostsOneSixtiethSecondAndMakesOneRequest) {
    const std::int64_t before = machine_units(m);
    poll({});
    EXPECT_EQ(machine_units(m) - before, units_per_menu_poll);
    ASSERT_EQ(host.kinds.size(), 1u);
    EXPECT_EQ(host.kinds[0], request_menu | request_mouse | request_key);
    EXPECT_TRUE(choices.empty());
}

TEST_F(MenubarPoll, AScriptedChoiceIsReturnedByThePollOnce) {
    poll({choose(3, 2)});
    EXPECT_EQ(choices, (std::vector<Choice>{{3, 2}}));
    EXPECT_EQ(m.input.pending_menu, 0) << "a choice is reported once";
    poll({});
    EXPECT_EQ(choices.size(), 1u);
}

// Every way through a drop-down: what it reports, and that it leaves the
// screen as it found it and costs the poll plus its own reads.
TEST_F(MenubarPoll, DropDownsChooseWithMouseAndKeysAndPutTheScreenBack) {
    struct Case {
        const char* what;
        std::vector<Act> acts;
        std::vector<Choice> reported;
    };
    const Case cases[] = {
        {"click a title, click an entry",
         {press(title(2)), release(title(2)), press(entry(2, 3)), release(entry(2, 3))}, {{2, 3}}},
        {"press a title, drag down, let go on an entry",
         {press(title(1)), move(entry(1, 4)), release(entry(1, 4))}, {{1, 4}}},
        {"the separator can be clicked",
         {press(title(1)), release(title(1)), press(entry(1, 2)), release(entry(1, 2))}, {{1, 2}}},
        {"pressing another title switches menus",
         {press(title(1)), release(title(1)), press(title(3)), release(title(3)), press(entry(3, 2)),
          release(entry(3, 2))},
         {{3, 2}}},
        {"dragging along the bar switches menus",
         {press(title(1)), move(title(2)), move(entry(2, 1)), release(entry(2, 1))}, {{2, 1}}},
        {"a click outside closes", {press(title(1)), release(title(1)), press(desktop), release(desktop)}, {}},
        {"a click on the open title closes",
         {press(title(2)), release(title(2)), press(title(2)), release(title(2))}, {}},
        {"F10 Down Return chooses the separator", {key(key_f10), key(key_down), key(key_return)}, {{1, 2}}},
        {"F10 then a hot key", {key(key_f10), key('i')}, {{1, 3}}},
        {"hot keys take either case", {key(key_f10), key('A')}, {{1, 4}}},
        {"Right goes to the next menu", {key(key_f10), key(key_right), key(key_down), key(key_return)}, {{2, 2}}},
        {"Left from the first goes to the last", {key(key_f10), key(key_left), key(key_return)}, {{3, 1}}},
        {"Up from the first goes to the last entry", {key(key_f10), key(key_up), key(key_return)}, {{1, 4}}},
        {"a hot key inside the text", {key(key_f10), key(key_left), key('L')}, {{3, 1}}},
        {"F10 Escape", {key(key_f10), key(key_escape)}, {}},
        {"Escape closes a menu opened with the mouse", {press(title(2)), release(title(2)), key(key_escape)}, {}},
        {"keys work in a menu opened with the mouse",
         {press(title(2)), release(title(2)), key(key_down), key(key_return)}, {{2, 1}}},
        {"Return with nothing highlighted chooses nothing",
         {press(title(2)), release(title(2)), key(key_return), key(key_escape)}, {}},
    };
    const std::vector<std::uint8_t> screen = m.video.pixels;
    for (const auto& c : cases) {
        choices.clear();
        const std::int64_t before = machine_units(m);
        ASSERT_NO_THROW(poll(c.acts)) << c.what << ": the drop-down stayed open";
        EXPECT_EQ(choices, c.reported) << c.what;
        EXPECT_TRUE(host.acts.empty()) << c.what;
        EXPECT_TRUE(m.video.pixels == screen) << c.what << ": the screen was not put back";
        EXPECT_EQ(machine_units(m) - before, units_per_menu_poll + units_per_input_read * (host.requests - 1))
            << c.what;
        set_mouse(m, 0, 300, 0);
    }
}

// With the mouse resting where the box opens, F10's highlight on the first
// entry stays until the mouse moves.
TEST_F(MenubarPoll, AMouseRestingOverTheBoxLeavesTheKeysHighlight) {
    const Rect autor = menu_entry_rect(m, 1, 4);
    set_mouse(m, autor.x + 2, autor.y + 2, 0);
    poll({key(key_f10), key(key_return)});
    EXPECT_EQ(choices, (std::vector<Choice>{{1, 1}}));
}

TEST_F(MenubarPoll, TheOpenTitleAndTheHighlightedEntryShowInverted) {
    const Rect t = menu_title_rect(m, 2);
    const Rect e1 = menu_entry_rect(m, 2, 1);
    const Rect e2 = menu_entry_rect(m, 2, 2);
    EXPECT_EQ(screen_pixel(m, t.x + 1, 1), 15);
    poll({key(key_f10), key(key_right), look(), key(key_escape)});
    const auto at = [&](int x, int y) { return host.looked[static_cast<std::size_t>(y) * 640 + x]; };
    ASSERT_FALSE(host.looked.empty());
    EXPECT_EQ(at(t.x + 1, 1), 0) << "the open title";
    EXPECT_EQ(at(menu_title_rect(m, 1).x + 1, 1), 15) << "the other titles";
    EXPECT_EQ(at(e1.x + 1, e1.y), 0) << "the highlighted entry";
    EXPECT_EQ(at(e2.x + 1, e2.y), 15) << "the other entries";
}

TEST_F(MenubarPoll, ADropDownLeavesWindowsDrawingSettingsAndTextCursorAsTheyWere) {
    open_window(m, 2, {10, 35, 308, 434});
    set_colours(m, 4, 9);
    set_line_style(m, 3);
    set_line_width(m, 3);
    set_fill_pattern(m, 6);
    set_text_cursor(m, 5, 7);
    const DrawState draw = m.draw;
    const auto same = [&] {
        return current_window(m) == 2 && window_rect(m, 0).y == 19 && m.draw.fg == draw.fg &&
               m.draw.bg == draw.bg && m.draw.line_style == draw.line_style &&
               m.draw.line_width == draw.line_width && m.draw.fill_pattern == draw.fill_pattern &&
               m.text.column == 5 && m.text.row == 7;
    };
    poll({key(key_f10), key(key_right), key(key_down), key(key_return)});
    EXPECT_EQ(choices, (std::vector<Choice>{{2, 2}}));
    EXPECT_TRUE(same());
}

TEST_F(MenubarPoll, KeysBeforeF10AreDroppedAndKeysAfterItWorkTheMenu) {
    push_key(m, 'x');
    push_key(m, key_return);
    poll({});
    EXPECT_TRUE(choices.empty());
    EXPECT_EQ(m.input.key_count, 0) << "no stale key waits for a later dialog";
    for (int k : {int{'x'}, key_f10, key_down, key_return}) push_key(m, k);
    poll({});
    EXPECT_EQ(choices, (std::vector<Choice>{{1, 2}}));
}

TEST_F(MenubarPoll, EveryReadInsideADropDownCostsItsTime) {
    const std::int64_t start = machine_units(m);
    poll({key(key_f10), key(key_escape)});
    EXPECT_EQ(machine_units(m) - start, units_per_menu_poll + units_per_input_read) << "one key read";
    const std::int64_t next = machine_units(m);
    poll({key(key_f10), key(key_down), key(key_escape)});
    EXPECT_EQ(machine_units(m) - next, units_per_menu_poll + 3 * units_per_input_read)
        << "a key and a mouse read, then the key that closes";
}

}  // namespace
