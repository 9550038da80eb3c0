// The drop-down menu bar: its place on every screen, choices made with the
// mouse, the keyboard and a script, the screen put back after a drop-down,
// and the machine time a poll costs.
#include <gtest/gtest.h>

#include <cstdint>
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
#include "support/script_host.h"

namespace {

using namespace platform;
using test_support::key_lines;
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
// Both fields keep their 0, and at() tests menu before entry, so the desktop is never taken for
// the title of a menu.
constexpr Spot desktop{};

// A VGA screen with the bar and a busy picture beneath where the drop-downs open.
class MenubarPoll : public ::testing::Test {
protected:
    // The host comes before the machine because m is built with its address: members are
    // constructed in the order of declaration and destroyed in reverse, so the host outlives the
    // machine that points to it.
    test_support::ScriptHost host;
    Machine m{platform::Adapter::vga, &host};
    // Grows over several polls of one test, since poll() only appends. A test can thus see that a
    // choice is not reported a second time, but one that loops over cases has to clear it first.
    std::vector<Choice> choices;

    // The box and the slanting line make the pixels under a drop-down uneven. A drop-down that
    // closed by painting a plain area, instead of putting back what it covered, would then fail
    // the screen comparison.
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

    // A script line with the mouse at the middle of a spot: "click X Y",
    // "press X Y", "release X Y" or "move X Y".
    std::string at(const char* command, Spot s) const {
        // The desktop spot lies ten pixels in from the bottom right corner, far from the titles at
        // the top. These values stand only for menu 0; otherwise the rectangle's middle replaces
        // them.
        int x = screen_width(m) - 10;
        int y = screen_height(m) - 10;
        if (s.menu != 0) {
            // The position comes from the machine's current layout, so the bar must be installed
            // before at() is called. Asking for a menu or entry the bar lacks would give a
            // rectangle of width 0 and a meaningless point.
            const Rect r = s.entry == 0 ? menu_title_rect(m, s.menu) : menu_entry_rect(m, s.menu, s.entry);
            x = r.x + r.w / 2;
            y = r.y + r.h / 2;
        }
        return std::string(command) + " " + std::to_string(x) + " " + std::to_string(y) + "\n";
    }

    // One poll with the script; false when the poll did not come back before
    // the script ran out (a drop-down left open).
    bool poll(const std::string& script) {
        host.play(script);
        MenuChoice c;
        // The choice travels out through the captured c. When the script runs out inside an open
        // drop-down, poll_menu never returns, the assignment does not happen and c keeps its
        // default value.
        const bool returned = host.run(m, [&](Machine& mm) { c = poll_menu(mm); }).returned;
        if (c.chosen()) choices.emplace_back(c.menu, c.entry);
        return returned;
    }
    // Every line of the last poll's script was given.
    bool took_every_line() const { return host.lines_left() == 0; }
};

TEST(MenubarGeometry, TheBarTakesTheTopRowsOfEveryScreenAndWindowZeroBeginsBelow) {
    struct Case {
        platform::Adapter adapter;
        int mode;
        // Counts the bottom rule too. With height 19, rows 0 to 17 have the paper colour, row 18
        // is the rule in colour 0, and window 0 starts at row 19.
        int height;
        int paper;  // the bar's colour; its text and bottom rule are colour 0
    };
    constexpr Case cases[] = {
        // adapter mode          height paper
        {platform::Adapter::vga, mode_vga,      19, 15},
        {platform::Adapter::ega_or_vga, mode_ega,      19, 15},
        {platform::Adapter::cga, mode_cga_320,  12, 3},
        {platform::Adapter::cga, mode_cga_640,  12, 1},
        {platform::Adapter::hercules, mode_hercules, 12, 1},
        {platform::Adapter::vga, mode_mcga,     19, 15},
    };
    for (const auto& c : cases) {
        Machine m(c.adapter);
        ASSERT_TRUE(set_video_mode(m, c.mode));
        set_desktop_colours(m, 0, 2);
        install_menu_bar(m, three_menus);
        // The pixel checks below use the last column, w - 1: the titles run from the left, so no
        // letter is expected there and the paper shows plainly.
        const int w = screen_width(m);
        EXPECT_EQ(menu_bar_height(m), c.height) << c.mode;
        const Rect zero = window_rect(m, 0);
        EXPECT_EQ(zero.y, c.height) << c.mode;
        EXPECT_EQ(zero.h, screen_height(m) - c.height) << c.mode;
        EXPECT_EQ(zero.w, w) << c.mode;
        EXPECT_EQ(screen_pixel(m, w - 1, 0), c.paper) << c.mode;
        EXPECT_EQ(screen_pixel(m, w - 1, c.height - 2), c.paper) << c.mode;
        EXPECT_EQ(screen_pixel(m, w - 1, c.height - 1), 0) << c.mode;
        // Only after this call may the row under the bar be expected in the desktop colour. The
        // expected value goes through reduce_colour because the modes with few colours cannot show
        // colour 2 as it is.
        clear_window(m, 0);
        EXPECT_EQ(screen_pixel(m, w - 1, c.height), reduce_colour(m, 2)) << "the desktop starts below the bar";
        EXPECT_EQ(screen_pixel(m, w - 1, c.height - 1), 0) << "clearing window 0 keeps the bar";
    }
}

TEST(MenubarGeometry, TitlesRunLeftToRightAndEveryDropDownStaysOnTheNarrowScreen) {
    Machine m(platform::Adapter::cga);
    set_video_mode(m, mode_cga_320);
    install_menu_bar(m,
                     {"DESK │", "  _Quit", "", "SYST │", "  _Beide", "", "DARST │", "  nur _Bahnen", "",
                      "PLANET │", "  _Merkur ein/aus", "", "SERV │", "  Bildschirm _löschen ", "  _Zeitschritt",
                      "", ""});
    // Carries the right edge of the previous title through the loop. Each title must start at or
    // after it, so titles may touch but never overlap, and the last one must still end within 320.
    int right = 0;
    for (int menu = 1; menu <= 5; ++menu) {
        const Rect t = menu_title_rect(m, menu);
        EXPECT_GE(t.x, right) << menu;
        // "DESK │" is six characters long and none of the five titles is shorter, so its width is
        // a lower bound for each of them.
        EXPECT_GE(t.w, text_width("DESK │")) << menu;
        EXPECT_EQ(t.y, 0);
        EXPECT_EQ(t.h, 12);
        EXPECT_LE(t.x + t.w, 320) << menu;
        right = t.x + t.w;
        const Rect first = menu_entry_rect(m, menu, 1);
        EXPECT_GE(first.y, 12) << "entries lie below the bar";
        EXPECT_GE(first.x, 0);
        // A box that simply began under its title could run over the right edge when the title
        // stands far to the right. Checking both edges shows that the entries are kept between 0
        // and 320.
        EXPECT_LE(first.x + first.w, 320) << menu;
    }
    const Rect service1 = menu_entry_rect(m, 5, 1);
    const Rect service2 = menu_entry_rect(m, 5, 2);
    EXPECT_EQ(service2.y, service1.y + service1.h) << "entries stack without a gap";
    // The underscore only marks the hot key in the menu text, so the width needed is that of the
    // text without it.
    EXPECT_GE(service1.w, text_width("  Bildschirm löschen "));
    // Numbers beyond the last menu or entry give a rectangle of width 0 rather than an error,
    // which lets a caller test for existence by the width.
    EXPECT_EQ(menu_title_rect(m, 6).w, 0) << "no sixth menu";
    EXPECT_EQ(menu_entry_rect(m, 5, 3).w, 0) << "no third SERV entry";
}

TEST(MenubarGeometry, ClearingWindowZeroDrawsTheBarAgain) {
    Machine m(platform::Adapter::ega_or_vga);
    set_video_mode(m, mode_ega);
    install_menu_bar(m, three_menus);
    const std::vector<std::uint8_t> drawn(m.video.pixels.begin(), m.video.pixels.begin() + 640 * 19);
    // Overwrites the whole screen, bar included, with colour 9, which the bar does not use. The
    // comparison can then succeed only if clear_window really draws the 640 by 19 pixels again.
    m.video.pixels.assign(m.video.pixels.size(), 9);
    clear_window(m, 0);
    const std::vector<std::uint8_t> again(m.video.pixels.begin(), m.video.pixels.begin() + 640 * 19);
    EXPECT_EQ(again, drawn);
}

TEST_F(MenubarPoll, AnIdlePollCostsOneSixtiethSecondAndMakesOneRequest) {
    const std::int64_t before = machine_units(m);
    ASSERT_TRUE(poll("steps 1\n"));
    EXPECT_EQ(machine_units(m) - before, units_per_menu_poll);
    // The list has a single element with the three bits joined: an idle poll asks for a menu
    // choice, the mouse and a key in one request, not in three.
    EXPECT_EQ(host.requests(), std::vector<unsigned>{request_menu | request_mouse | request_key});
    EXPECT_TRUE(choices.empty());
}

TEST_F(MenubarPoll, AScriptedChoiceIsReturnedByThePollOnce) {
    ASSERT_TRUE(poll("menu 3 2\n"));
    EXPECT_EQ(choices, (std::vector<Choice>{{3, 2}}));
    // The second script brings no choice of its own, so a size still at 1 shows that the first
    // poll used the choice up.
    ASSERT_TRUE(poll("steps 1\n"));
    EXPECT_EQ(choices.size(), 1u) << "a choice is reported once";
}

TEST_F(MenubarPoll, APollWithoutABarReportsNothing) {
    // This machine has neither a bar nor a host. The choice is left pending on purpose, to show
    // that without a bar even a waiting choice is not handed out.
    Machine bare(platform::Adapter::vga);
    set_video_mode(bare, mode_vga);
    set_pending_menu_choice(bare, 1, 1);
    EXPECT_FALSE(poll_menu(bare).chosen());
}

// A script's menu line that the bar cannot take is the script's mistake:
// the run ends naming the line and what the bar has.
TEST_F(MenubarPoll, AMenuLineTheBarDoesNotHaveIsAScriptError) {
    struct Case {
        const char* line;
        bool bar;
        const char* message;
    };
    // Numbers start at 1 and the separator counts as an entry: menu 1 holds Quit, the separator,
    // Info and Autor, which makes 4, so "menu 1 5" is the first that does not fit.
    const Case cases[] = {
        {"menu 4 1", true, "test.script:1: \"menu 4 1\" does not fit: the menu bar has 3 menus\n"},
        {"menu 2 4", true, "test.script:1: \"menu 2 4\" does not fit: menu 2 has 3 entries\n"},
        {"menu 1 5", true, "test.script:1: \"menu 1 5\" does not fit: menu 1 has 4 entries\n"},
        {"menu 1 1", false, "test.script:1: \"menu 1 1\" does not fit: there is no menu bar\n"},
    };
    for (const auto& c : cases) {
        Machine machine(platform::Adapter::vga, &host);
        set_video_mode(machine, mode_vga);
        if (c.bar) install_menu_bar(machine, three_menus);
        host.play(std::string(c.line) + "\n");
        // The loop has no exit of its own, so the run can end only through the host. The status
        // below therefore belongs to the refused script line and not to a normal return.
        const test_support::Ending end = host.run(machine, [](Machine& mm) {
            for (;;) poll_menu(mm);
        });
        EXPECT_EQ(end.status, 3) << c.line;
        // The comparison is exact although one host serves all the cases, so it holds only while
        // messages() gives the text of the latest run alone.
        EXPECT_EQ(host.messages(), c.message) << c.line;
    }
}

// Every way through a drop-down: what it reports, and that it leaves the
// screen as it found it and costs the poll plus its own reads.
TEST_F(MenubarPoll, DropDownsChooseWithMouseAndKeysAndPutTheScreenBack) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<Choice> reported;
    };
    // F10 opens menu 1 with entry 1 highlighted, so "F10 Down Return" gives {1, 2} and "F10 Up
    // Return" wraps round to {1, 4}. A menu opened with the mouse starts with no highlight: there
    // the first Down reaches entry 1, and Return alone does nothing.
    const Case cases[] = {
        {"click a title, click an entry", at("click", title(2)) + at("click", entry(2, 3)), {{2, 3}}},
        {"press a title, drag down, let go on an entry",
         at("press", title(1)) + at("move", entry(1, 4)) + at("release", entry(1, 4)), {{1, 4}}},
        {"the separator can be clicked", at("click", title(1)) + at("click", entry(1, 2)), {{1, 2}}},
        {"pressing another title switches menus",
         at("click", title(1)) + at("click", title(3)) + at("click", entry(3, 2)), {{3, 2}}},
        {"dragging along the bar switches menus",
         at("press", title(1)) + at("move", title(2)) + at("move", entry(2, 1)) + at("release", entry(2, 1)),
         {{2, 1}}},
        {"a click outside closes", at("click", title(1)) + at("click", desktop), {}},
        {"a click on the open title closes", at("click", title(2)) + at("click", title(2)), {}},
        {"F10 Down Return chooses the separator", key_lines("F10 Down Return"), {{1, 2}}},
        {"F10 then a hot key", key_lines("F10 i"), {{1, 3}}},
        {"hot keys take either case", key_lines("F10 A"), {{1, 4}}},
        {"Right goes to the next menu", key_lines("F10 Right Down Return"), {{2, 2}}},
        {"Left from the first goes to the last", key_lines("F10 Left Return"), {{3, 1}}},
        {"Up from the first goes to the last entry", key_lines("F10 Up Return"), {{1, 4}}},
        {"a hot key inside the text", key_lines("F10 Left L"), {{3, 1}}},
        {"F10 Escape", key_lines("F10 Escape"), {}},
        {"Escape closes a menu opened with the mouse", at("click", title(2)) + key_lines("Escape"), {}},
        {"keys work in a menu opened with the mouse", at("click", title(2)) + key_lines("Down Return"), {{2, 1}}},
        {"Return with nothing highlighted chooses nothing",
         at("click", title(2)) + key_lines("Return Escape"), {}},
    };
    // Taken once, with no menu open. Each case is compared with this same copy, so a change that
    // one case leaves behind also shows in those after it.
    const std::vector<std::uint8_t> screen = m.video.pixels;
    for (const auto& c : cases) {
        choices.clear();
        const std::int64_t before = machine_units(m);
        ASSERT_TRUE(poll(c.script)) << c.what << ": the drop-down stayed open";
        EXPECT_EQ(choices, c.reported) << c.what;
        EXPECT_TRUE(took_every_line()) << c.what;
        EXPECT_TRUE(m.video.pixels == screen) << c.what << ": the screen was not put back";
        // The first request belongs to the poll itself and is covered by units_per_menu_poll. Each
        // further request is a read made by the open drop-down, hence the size less one.
        EXPECT_EQ(machine_units(m) - before,
                  units_per_menu_poll + units_per_input_read * static_cast<std::int64_t>(host.requests().size() - 1))
            << c.what;
        // Moves the mouse off the bar with no button held, so that the position a case ended at
        // does not influence the next one.
        set_mouse(m, 0, 300, 0);
    }
}

// With the mouse resting where the box opens, F10's highlight on the first
// entry stays until the mouse moves.
TEST_F(MenubarPoll, AMouseRestingOverTheBoxLeavesTheKeysHighlight) {
    // Entry 4 is chosen because it differs from what F10 highlights. If the resting mouse counted,
    // Return would report {1, 4} instead of {1, 1}.
    const Rect autor = menu_entry_rect(m, 1, 4);
    set_mouse(m, autor.x + 2, autor.y + 2, 0);
    ASSERT_TRUE(poll(key_lines("F10 Return")));
    EXPECT_EQ(choices, (std::vector<Choice>{{1, 1}}));
}

TEST_F(MenubarPoll, TheOpenTitleAndTheHighlightedEntryShowInverted) {
    const Rect t = menu_title_rect(m, 2);
    const Rect e1 = menu_entry_rect(m, 2, 1);
    const Rect e2 = menu_entry_rect(m, 2, 2);
    EXPECT_EQ(screen_pixel(m, t.x + 1, 1), 15);
    // The snapshot line stands between opening and Escape because the inverted colours exist only
    // while the menu is open; once poll() returns, the screen is as before. Right moves from menu
    // 1 to menu 2 and highlights its first entry.
    ASSERT_TRUE(poll(key_lines("F10 Right") + "snapshot open\n" + key_lines("Escape")));
    const Machine& open = host.snapshot("open");
    EXPECT_EQ(screen_pixel(open, t.x + 1, 1), 0) << "the open title";
    EXPECT_EQ(screen_pixel(open, menu_title_rect(m, 1).x + 1, 1), 15) << "the other titles";
    EXPECT_EQ(screen_pixel(open, e1.x + 1, e1.y), 0) << "the highlighted entry";
    EXPECT_EQ(screen_pixel(open, e2.x + 1, e2.y), 15) << "the other entries";
}

TEST_F(MenubarPoll, ADropDownLeavesWindowsDrawingSettingsAndTextCursorAsTheyWere) {
    open_window(m, 2, {10, 35, 308, 434});
    set_colours(m, 4, 9);
    set_line_style(m, 3);
    set_line_width(m, 3);
    set_fill_pattern(m, 6);
    set_text_cursor(m, 5, 7);
    // A copy by value, so later changes to m.draw do not reach it. The settings made above differ
    // from those of SetUp, which means a drop-down that fell back to the earlier ones would be
    // noticed.
    const DrawState draw = m.draw;
    ASSERT_TRUE(poll(key_lines("F10 Right Down Return")));
    EXPECT_EQ(choices, (std::vector<Choice>{{2, 2}}));
    EXPECT_EQ(current_window(m), 2);
    EXPECT_EQ(window_rect(m, 0).y, 19);
    EXPECT_EQ(m.draw.fg, draw.fg);
    EXPECT_EQ(m.draw.bg, draw.bg);
    EXPECT_EQ(m.draw.line_style, draw.line_style);
    EXPECT_EQ(m.draw.line_width, draw.line_width);
    EXPECT_EQ(m.draw.fill_pattern, draw.fill_pattern);
    EXPECT_EQ(m.text.column, 5);
    EXPECT_EQ(m.text.row, 7);
}

// Keys a host put into the buffer before the poll: those before F10 are
// dropped, those after it work the menu.
TEST_F(MenubarPoll, KeysBeforeF10AreDroppedAndKeysAfterItWorkTheMenu) {
    push_key(m, 'x');
    push_key(m, key_return);
    ASSERT_TRUE(poll("steps 1\n"));
    EXPECT_TRUE(choices.empty());
    // Return would choose an entry if a menu were open. Without F10 before it, it has to vanish in
    // the poll rather than stay buffered.
    EXPECT_EQ(m.input.key_count, 0) << "no stale key waits for a later dialog";
    for (int k : {int{'x'}, key_f10, key_down, key_return}) push_key(m, k);
    // The drop-down reads the keys already there while a tick passes.
    ASSERT_TRUE(poll("steps 1\nwait 1\n"));
    EXPECT_EQ(choices, (std::vector<Choice>{{1, 2}}));
}

TEST_F(MenubarPoll, EveryReadInsideADropDownCostsItsTime) {
    const std::int64_t start = machine_units(m);
    ASSERT_TRUE(poll(key_lines("F10 Escape")));
    // F10 is taken by the poll's own request and costs nothing extra. Only Escape is read inside
    // the drop-down, which makes one read.
    EXPECT_EQ(machine_units(m) - start, units_per_menu_poll + units_per_input_read) << "one key read";
    const std::int64_t next = machine_units(m);
    ASSERT_TRUE(poll(key_lines("F10 Down Escape")));
    EXPECT_EQ(machine_units(m) - next, units_per_menu_poll + 3 * units_per_input_read)
        << "a key and a mouse read, then the key that closes";
}

}  // namespace
