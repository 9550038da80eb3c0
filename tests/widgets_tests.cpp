// The pop-up list, the alert box and line input, driven by script lines as a
// headless run drives them.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/draw.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/video.h"
#include "platform/widgets.h"
#include "platform/windows.h"
#include "support/screen_text.h"
#include "support/script_host.h"

namespace {

using test_support::key_lines;

using namespace platform;

// Each test loads script lines into a ScriptHost with play, then calls the widget, which takes
// those lines through its requests to the host until it returns. Tests judge the return value, the
// lines left over, the host's messages and the pictures saved by snapshot lines during the run.
// The helpers find frames, buttons and changed areas by scanning pixels, so click positions come
// from the drawn picture and not from fixed layout numbers. The order matters: play comes before
// the widget call, and a snapshot can be looked up only after the run that took it.
constexpr int backdrop = 4;

// Gives each test a fresh machine and host with a flat screen. LineInput derives from it and
// replaces only the set-up.
class Widgets : public ::testing::Test {
protected:
    void SetUp() override { start(mode_vga); }
    // Can be called again within a test to change the mode and clear the screen. Its ASSERT leaves
    // only this function, not the test that called it.
    void start(int mode) {
        ASSERT_TRUE(set_video_mode(m, mode));
        set_fill_pattern(m, 8);
        // Foreground and background are both the backdrop colour, so the fill comes out flat
        // whichever pixels the pattern sets; the row search below depends on that.
        set_colours(m, backdrop, backdrop);
        fill_box(m, 0, 0, screen_width(m) - 1, screen_height(m) - 1);
    }
    // Must stay declared before m: members are built in this order and destroyed in reverse, so
    // the host exists for as long as the machine holds its address.
    test_support::ScriptHost host;
    Machine m{platform::Adapter::vga, &host};
};

std::string click_line(std::pair<int, int> at) {
    return "click " + std::to_string(at.first) + " " + std::to_string(at.second) + "\n";
}

// The lowest row with something other than the backdrop in column x.
int lowest_drawn_row(const Machine& m, const std::vector<std::uint8_t>& screen, int x) {
    for (int y = screen_height(m) - 1; y >= 0; --y) {
        if (screen[static_cast<std::size_t>(y) * screen_width(m) + x] != backdrop) return y;
    }
    // A column that holds nothing but backdrop gives -1, which is no valid row.
    return -1;
}

// The runs of colour c along row y from x1 to x2, as (first, last) pairs.
std::vector<std::pair<int, int>> runs(const Machine& m, int y, int x1, int x2, int c) {
    // Both ends are inclusive. If colour c stands at columns 3, 4, 5 and 9, the result is (3, 5)
    // and (9, 9); a row without c gives an empty list.
    std::vector<std::pair<int, int>> out;
    for (int x = x1; x <= x2; ++x) {
        if (screen_pixel(m, x, y) != c) continue;
        if (!out.empty() && out.back().second == x - 1) out.back().second = x;
        else out.push_back({x, x});
    }
    return out;
}

// The box's bottom frame: its row and its left and right ends.
struct BottomEdge {
    int y;
    int left;
    int right;
};
// Searches the middle column, which a centred widget must cross, for its lowest row, then takes
// the outermost black pixels of that row as the ends. The row must hold some black, because
// front() and back() need a non-empty list.
BottomEdge bottom_edge(const Machine& m) {
    const int y = lowest_drawn_row(m, m.video.pixels, screen_width(m) / 2);
    const auto frame = runs(m, y, 0, screen_width(m) - 1, 0);
    return {y, frame.front().first, frame.back().second};
}

// --- Pop-up list ---------------------------------------------------------

const char* const screen_choice = "SICHERER BILDSCHIRM ?| _EGA | _VGA | _CGA  ";

TEST_F(Widgets, APopUpListAnswersToItsKeys) {
    struct Case {
        const char* what;
        const char* keys;
        int item;
    };
    // The text before the first bar is the title and items count from 1, so EGA is 1, VGA 2 and
    // CGA 3. An underscore marks the hot key. "Down Down Up Return" goes 1, 2, 3, 2 and so gives
    // 2; the ends hold and do not wrap as the alert box does.
    const Case cases[] = {
        {"Return takes the first item", "Return", 1},
        {"Down moves the highlight", "Down Return", 2},
        {"the highlight stops at the last item", "Down Down Down Down Return", 3},
        {"the highlight stops at the first item", "Up Return", 1},
        {"Up comes back", "Down Down Up Return", 2},
        {"a hot key takes its item at once", "v", 2},
        {"hot keys ignore case", "C", 3},
        {"other letters and Escape do nothing", "x Escape Down Return", 2},
    };
    for (const auto& c : cases) {
        host.play(key_lines(c.keys));
        EXPECT_EQ(popup_list(m, screen_choice), c.item) << c.what;
        // Nothing left over proves that the list stayed open for every key. Had Escape closed it
        // in the last case, Down and Return would still be waiting.
        EXPECT_EQ(host.lines_left(), 0u) << c.what;
    }
}

TEST_F(Widgets, AScriptedAnswerChoosesAnItemAndABadOneIsAScriptError) {
    for (const int answer : {1, 2, 3}) {
        host.play("answer " + std::to_string(answer) + "\n");
        EXPECT_EQ(popup_list(m, screen_choice), answer);
        EXPECT_EQ(awaited_answer(m).choices, 0) << "nothing waits once the list is gone";
    }
    host.play("wait 1\nanswer 4\n");
    // Run through the host because a script error ends the program with a status instead of
    // returning from popup_list.
    const test_support::Ending end = host.run(m, [](Machine& mm) { popup_list(mm, screen_choice); });
    EXPECT_EQ(end.status, 3);
    EXPECT_EQ(host.messages(), "test.script:2: \"answer 4\" does not fit: the pop-up list has 3 items\n");
    // A host that feeds an answer itself has it held to the list.
    for (const auto& [fed, item] : {std::pair{-4, 1}, std::pair{9, 3}}) {
        // Here the number does not come from a script line, and an unfit one is no error: -4 is
        // raised to item 1 and 9 lowered to item 3.
        set_pending_answer(m, fed);
        host.play("wait 1\n");
        EXPECT_EQ(popup_list(m, screen_choice), item) << fed;
    }
}

// The pop-up opens with item 1 highlighted in ink. In the column just inside
// the frame, the rows above the bottom frame are paper up to the last row of
// item 1; item 2 begins on the next row.
std::pair<int, int> inside_second_item(const Machine& m) {
    const BottomEdge edge = bottom_edge(m);
    // Two columns in from the left end lies inside the frame but left of the items' letters, so
    // the upward search meets paper until it reaches the highlight.
    const int x = edge.left + 2;
    int y = edge.y - 1;
    while (screen_pixel(m, x, y) != 0) --y;
    // The search stopped on item 1's last row. If that is row 200, item 2 begins on 201 and the
    // click goes to 202, ten columns further right, clear of the border between the two.
    return {x + 10, y + 2};
}

TEST_F(Widgets, AClickOnAnItemTakesItAndAClickBesideTheListDoesNothing) {
    // The first showing only serves to measure the list; Return closes it. The second showing
    // opens in the same place, so the measured point is still valid.
    host.play("snapshot open\nkey Return\n");
    popup_list(m, screen_choice);
    const std::pair<int, int> second = inside_second_item(host.snapshot("open"));
    // The click at (5, 5) comes first and must leave the list open, or the click on item 2 would
    // be left in the script.
    host.play("click 5 5\n" + click_line(second));
    EXPECT_EQ(popup_list(m, screen_choice), 2);
    EXPECT_EQ(host.lines_left(), 0u);
    EXPECT_EQ(overlay(m).buttons, 0) << "the button was read up again before the list closed";
}

TEST_F(Widgets, AButtonAlreadyHeldWhenTheListOpensIsNoClick) {
    const int x = screen_width(m) / 2;
    const int y = screen_height(m) / 2;
    // The button goes down at the screen's centre, within the centred list, before the list is
    // opened.
    set_mouse(m, x, y, button_left);
    // Two Downs move the highlight from item 1 to item 3, and the release comes before Return. The
    // answer 3 is therefore the keys' choice, with neither the held button nor its release
    // choosing an item.
    host.play(key_lines("Down Down") + "release " + std::to_string(x) + " " + std::to_string(y) + "\nkey Return\n");
    EXPECT_EQ(popup_list(m, screen_choice), 3);
}

TEST_F(Widgets, APopUpWithoutItemsReturnsAtOnce) {
    host.play("");
    // Without a bar the text is a title alone. Items count from 1, so 0 can stand for no choice.
    EXPECT_EQ(popup_list(m, " NICHTS "), 0);
    EXPECT_TRUE(host.requests().empty()) << "nothing was asked of the host";
}

// --- Alert box -------------------------------------------------------------

TEST_F(Widgets, AnAlertBoxAnswersToItsKeys) {
    struct Case {
        const char* what;
        int default_button;
        const char* keys;
        int button;
    };
    // Buttons count from 1 and the highlight wraps: Left from 1 gives 3, Right from 3 gives 1. The
    // default is held to the buttons there are, so 0 becomes 1 and 7 becomes 3.
    const Case cases[] = {
        {"Return takes the default", 2, "Return", 2},
        {"Right moves on", 1, "Right Return", 2},
        {"Tab moves on", 1, "Tab Tab Return", 3},
        {"Left from the first goes round", 1, "Left Return", 3},
        {"Right from the last goes round", 3, "Right Return", 1},
        {"a hot key takes its button", 1, "a", 3},
        {"no default: Return takes the first", 0, "Return", 1},
        {"a default beyond the buttons", 7, "Return", 3},
    };
    for (const auto& c : cases) {
        host.play(key_lines(c.keys));
        EXPECT_EQ(alert_box(m, 2, " Löschen ?   ", c.default_button, "JA|NEIN|_Abbruch"), c.button) << c.what;
        EXPECT_EQ(host.lines_left(), 0u) << c.what;
    }
}

TEST_F(Widgets, AScriptedAnswerPressesAButtonAndABadOneIsAScriptError) {
    struct Case {
        const char* buttons;
        int answer;
        int status;  // -1: the alert returns the answer
        const char* message;
    };
    const Case cases[] = {
        {"JA|NEIN", 2, -1, ""},
        {"OK", 1, -1, ""},
        {"JA|NEIN", 3, 3, "test.script:1: \"answer 3\" does not fit: the alert box has 2 buttons\n"},
        {"OK", 2, 3, "test.script:1: \"answer 2\" does not fit: the alert box has 1 button\n"},
    };
    for (const auto& c : cases) {
        host.play("answer " + std::to_string(c.answer) + "\n");
        // Stays 0, which is no button, if a script error ends the run before alert_box returns.
        int pressed = 0;
        const test_support::Ending end =
            host.run(m, [&](Machine& mm) { pressed = alert_box(mm, 1, "Im Erdball!", 1, c.buttons); });
        if (c.status < 0) {
            EXPECT_TRUE(end.returned) << host.messages();
            EXPECT_EQ(pressed, c.answer) << c.buttons;
        } else {
            EXPECT_EQ(end.status, c.status) << c.buttons << " " << c.answer;
        }
        // Checked for both outcomes: an answer that fits must leave no message at all.
        EXPECT_EQ(host.messages(), c.message) << c.buttons << " " << c.answer;
    }
}

// The buttons are the lowest things inside the alert's double frame: the
// first row above it with ink crosses the buttons' bottom frames.
std::vector<std::pair<int, int>> button_spans(const Machine& m, int* row) {
    const BottomEdge edge = bottom_edge(m);
    // Starting three rows up, and looking three columns in from each end, keeps the alert's own
    // double frame out of the search.
    for (int y = edge.y - 3; y > 0; --y) {
        const auto spans = runs(m, y, edge.left + 3, edge.right - 3, 0);
        if (!spans.empty()) {
            *row = y;
            return spans;
        }
    }
    return {};
}

TEST_F(Widgets, AClickOnAButtonPressesIt) {
    host.play("snapshot open\nkey Return\n");
    alert_box(m, 3, " Löschen ?   ", 1, "JA|NEIN");
    int row = 0;
    const auto spans = button_spans(host.snapshot("open"), &row);
    ASSERT_EQ(spans.size(), 2u);
    // Aims at the middle of the second button and four rows above its bottom frame, so inside the
    // button and not on its edge.
    host.play(click_line({(spans[1].first + spans[1].second) / 2, row - 4}));
    EXPECT_EQ(alert_box(m, 3, " Löschen ?   ", 1, "JA|NEIN"), 2);
    EXPECT_EQ(host.lines_left(), 0u);
}

// On the 320-pixel screen an alert line has room for 36 characters beside
// the icon ((320 - 2 - 2 * 4 - 16 - 4) / 8), 38 without one. A longer line
// is broken at the last blank that fits, a word longer than the room where
// the room ends; each piece stands one line (10 pixels) below the last, all
// on the screen.
TEST_F(Widgets, AnAlertLineTooWideForTheScreenIsBrokenAtItsLastBlankThatFits) {
    const std::string x36(36, 'x');
    struct Case {
        const char* what;
        int icon;
        std::string text;
        std::vector<std::string> lines;
    };
    // The prompt has 38 characters, two more than fit beside the icon, so it breaks after "in" at
    // 27. Seven words of four letters take 34 and an eighth would make 39, so each full piece
    // holds seven. The blank at a break is dropped, even when it is the 37th character.
    const Case cases[] = {
        {"a prompt of 38", 1, "Definiere Schussrichtung in Normalwelt", {"Definiere Schussrichtung in", "Normalwelt"}},
        {"38 fit without the icon", 0, "Definiere Schussrichtung in Normalwelt",
         {"Definiere Schussrichtung in Normalwelt"}},
        {"broken twice, and a line of its own kept",
         1,
         "aaaa bbbb cccc dddd eeee ffff gggg hhhh iiii jjjj kkkk llll mmmm nnnn oooo|Zweite Zeile",
         {"aaaa bbbb cccc dddd eeee ffff gggg", "hhhh iiii jjjj kkkk llll mmmm nnnn", "oooo", "Zweite Zeile"}},
        {"the blank right after a full line", 1, x36 + " Rest", {x36, "Rest"}},
        {"one word longer than the room", 1, x36 + "yyyy", {x36, "yyyy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case begins on a newly cleared screen, so text found there cannot be left from the
        // case before.
        start(mode_cga_320);
        host.play("snapshot open\nkey Return\n");
        alert_box(m, c.icon, c.text, 1, "OK");
        const Machine& open = host.snapshot("open");
        const frontends::IndexedImage image{screen_width(open), screen_height(open), open.video.pixels, {}};
        std::vector<test_support::TextPlace> places;
        for (const std::string& line : c.lines) {
            places.push_back(test_support::find_text(image, font_8x8(), line));
            ASSERT_TRUE(places.back().found()) << "\"" << line << "\" is not on the screen whole";
        }
        // Pieces must share a left edge and follow each other without a gap. A single-line case
        // has nothing to compare here.
        for (std::size_t i = 1; i < places.size(); ++i) {
            EXPECT_EQ(places[i].x, places[0].x) << c.lines[i];
            EXPECT_EQ(places[i].y, places[i - 1].y + 10) << c.lines[i];
        }
        const BottomEdge edge = bottom_edge(open);
        EXPECT_GE(edge.left, 0);
        EXPECT_LE(edge.right, 319);
    }
}

// --- Screen and state around a widget -------------------------------------

// A backdrop of many colours, so a pixel put back in the wrong place shows.
void paint_backdrop(Machine& m) {
    for (int y = 0; y < screen_height(m); ++y) {
        for (int x = 0; x < screen_width(m); ++x) {
            // The pixels are written directly, reduced to colours the mode can show. Before that
            // reduction, one step to the right raises the value by 1 or 2, so a picture restored
            // one column off does not match.
            m.video.pixels[static_cast<std::size_t>(y) * screen_width(m) + x] =
                static_cast<std::uint8_t>(reduce_colour(m, (x * 7 + y * 3) / 5));
        }
    }
}

// The rectangle of pixels that differ between two screens.
Rect changed_area(const Machine& m, const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
    // The bounds start inside out, so the first differing pixel sets all four. If nothing differs,
    // width and height come out negative: -640 on a screen 640 wide. Callers test for that.
    int x1 = screen_width(m), y1 = screen_height(m), x2 = -1, y2 = -1;
    for (int y = 0; y < screen_height(m); ++y) {
        for (int x = 0; x < screen_width(m); ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * screen_width(m) + x;
            if (a[i] == b[i]) continue;
            x1 = std::min(x1, x);
            y1 = std::min(y1, y);
            x2 = std::max(x2, x);
            y2 = std::max(y2, y);
        }
    }
    return {x1, y1, x2 - x1 + 1, y2 - y1 + 1};
}

// A title and twelve items, a tall list to fit on the low screens as well.
const char* const longest_list =
    " MODUS | Abbruch | 8x60 | 8x80 | 8x90 | 8x120 | 8x120 | 8x240 | 24x60 | 24x90 | 24x120 "
    "| 24x180 VGA/EGA | 24x360 ";

TEST(WidgetScreens, WidgetsAreCentredAndPutBackWhatLayBeneathOnEveryMode) {
    struct Case {
        platform::Adapter adapter;
        int mode;
    };
    constexpr Case cases[] = {
        {platform::Adapter::vga, mode_vga}, {platform::Adapter::ega_or_vga, mode_vga}, {platform::Adapter::ega_or_vga, mode_ega}, {platform::Adapter::cga, mode_cga_320},
        {platform::Adapter::cga, mode_cga_640}, {platform::Adapter::hercules, mode_hercules}, {platform::Adapter::none, mode_mcga},
    };
    // The wrappers drop the widgets' results, so that lists and alerts can be run through one
    // signature.
    const std::function<void(Machine&)> widgets[] = {
        [](Machine& m) { popup_list(m, longest_list); },
        [](Machine& m) { popup_list(m, " FARBMODUS | _Color | _Mono "); },
        [](Machine& m) { alert_box(m, 3, "  Programmautor:||  Name      |  Schule    ", 1, "OK"); },
    };
    for (const auto& c : cases) {
        for (std::size_t w = 0; w < std::size(widgets); ++w) {
            test_support::ScriptHost host("snapshot shown\nkey Return\n");
            Machine m(c.adapter, &host);
            ASSERT_TRUE(set_video_mode(m, c.mode));
            paint_backdrop(m);
            // Window, colours, pattern, line style and text cursor are all set by hand here, so
            // that a widget which leaves its own settings behind is noticed below.
            open_window(m, 2, {10, 30, 100, 80});
            set_colours(m, 3, 1);
            set_fill_pattern(m, 4);
            set_line_style(m, 2);
            set_text_cursor(m, 7, 4);
            // Copied after the window is opened, so whatever opening it draws belongs to the
            // picture that must come back.
            const std::vector<std::uint8_t> before = m.video.pixels;
            const DrawState draw = m.draw;

            ASSERT_TRUE(host.run(m, widgets[w]).returned) << host.messages();

            const std::string what = "mode " + std::to_string(c.mode) + " widget " + std::to_string(w);
            EXPECT_EQ(m.video.pixels, before) << what;
            EXPECT_EQ(current_window(m), 2) << what;
            EXPECT_EQ(window_rect(m, 0).h, screen_height(m)) << what;
            EXPECT_EQ(m.draw.fg, draw.fg) << what;
            EXPECT_EQ(m.draw.bg, draw.bg) << what;
            EXPECT_EQ(m.draw.fill_pattern, draw.fill_pattern) << what;
            EXPECT_EQ(m.draw.line_style, draw.line_style) << what;
            EXPECT_EQ(m.text.column, 7) << what;
            EXPECT_EQ(m.text.row, 4) << what;

            // While it was shown: centred, and wholly on the screen, so its
            // frame closes all round.
            const std::vector<std::uint8_t>& shown = host.snapshot("shown").video.pixels;
            // A black frame pixel over black backdrop does not count as changed. The varied
            // backdrop lets other pixels of the same edge mark its place.
            const Rect box = changed_area(m, before, shown);
            ASSERT_GT(box.w, 0) << what;
            // The two margins may differ by one, as an odd remainder cannot be halved: a box 301
            // wide on 640 leaves 339, that is 169 and 170.
            EXPECT_LE(std::abs(box.x - (screen_width(m) - box.x - box.w)), 1) << what;
            EXPECT_LE(std::abs(box.y - (screen_height(m) - box.y - box.h)), 1) << what;
            for (int x = box.x; x < box.x + box.w; ++x) {
                ASSERT_EQ(shown[static_cast<std::size_t>(box.y) * screen_width(m) + x], 0) << what;
                ASSERT_EQ(shown[static_cast<std::size_t>(box.y + box.h - 1) * screen_width(m) + x], 0) << what;
            }
        }
    }
}

// --- Line input ------------------------------------------------------------

class LineInput : public Widgets {
protected:
    void SetUp() override {
        start(mode_ega);
        open_window(m, 1, {10, 96, 306, 24});
        set_colours(m, 5, 3);
        // As the time-step entry shows it: prompt, four spaces, the default.
        print_at(m, 2, 1, "Schritt:    1.5");
        // The prompt's eight characters fill columns 2 to 9, so typing starts at column 10. The
        // default "1.5" stands in columns 14 to 16, after the four spaces.
        set_text_cursor(m, 10, 1);
    }
};

TEST_F(LineInput, EditingKeysShapeTheLineAndTheScreenShowsWhatWasTyped) {
    struct Case {
        const char* what;
        std::string script;
        const char* line;
        const char* cells;  // the cells from the start on, as they must look
    };
    // Only Return gives an empty line though "1.5" is still shown: the caller must supply the
    // default. Typing "abcde" fills columns 10 to 14 and covers the "1"; two Backspaces then blank
    // 13 and 14, hence "abc" and two spaces, with ".5" left beyond. Delete likewise blanks the
    // cell freed at the line's end.
    const Case cases[] = {
        {"typing", key_lines("5 a b c Return"), "5abc", "5abc"},
        {"only Return", key_lines("Return"), "", "    1.5"},
        {"Backspace", key_lines("a b c Backspace d Return"), "abd", "abd"},
        {"Backspace clears the freed cell", key_lines("a b c d e Backspace Backspace Return"), "abc", "abc  "},
        {"Backspace at the start", key_lines("Backspace x Return"), "x", "x"},
        {"Home and End", key_lines("b c Home a End d Return"), "abcd", "abcd"},
        {"Left and insert", key_lines("a c Left b Return"), "abc", "abc"},
        {"Left stops at the start", key_lines("b Left Left a Return"), "ab", "ab"},
        {"Right stops at the end", key_lines("a Right Right b Return"), "ab", "ab"},
        {"Delete", key_lines("a x b Left Left Delete Return"), "ab", "ab "},
        {"Delete at the end", key_lines("a Delete Return"), "a", "a"},
        {"German letters", "type äß│\n", "äß│", "äß│"},
        {"control keys are not typed", key_lines("Escape Tab Up F1 z Return"), "z", "z"},
    };
    const std::vector<std::uint8_t> start_screen = m.video.pixels;
    for (const auto& c : cases) {
        // The line typed in the case before is still on the screen and must be wiped before the
        // next one.
        m.video.pixels = start_screen;
        host.play(c.script);
        EXPECT_EQ(read_line(m), c.line) << c.what;
        EXPECT_EQ(m.text.column, 10) << c.what;

        const std::vector<std::uint8_t> typed = m.video.pixels;
        // The expected picture is made by printing the cells on the same starting screen;
        // comparing all pixels also catches a stray mark elsewhere.
        m.video.pixels = start_screen;
        print_at(m, 10, 1, c.cells);
        EXPECT_EQ(typed, m.video.pixels) << c.what << ": no cursor mark is left, the rest of the line stays";
        // Printing the expected cells used the text output too, so the cursor is set back to where
        // the next read must start.
        set_text_cursor(m, 10, 1);
    }
}

TEST_F(LineInput, TheLineHoldsAtMostItsLength) {
    // No Return follows: a type line also ends the entry. With room for three characters, "def" is
    // dropped.
    host.play("type abcdef\n");
    EXPECT_EQ(read_line(m, 3), "abc");
}

TEST_F(LineInput, ACursorMarkShowsWhereTheNextCharacterGoes) {
    const std::vector<std::uint8_t> before = m.video.pixels;
    host.play("snapshot shown\nkey Return\n");
    read_line(m);
    const Rect mark = changed_area(m, before, host.snapshot("shown").video.pixels);
    // Cell (10, 1) of window 1: x 10 + 72, y 96, 8 x 14 pixels.
    EXPECT_GE(mark.x, 82);
    EXPECT_LE(mark.x + mark.w, 90);
    EXPECT_GE(mark.y, 96);
    EXPECT_LE(mark.y + mark.h, 110);
    // Needed beside the limits above: on an unchanged screen the rectangle starts at the screen's
    // width and height and its sums come to 0, which would pass all four of them.
    EXPECT_GT(mark.w, 0);
}

}  // namespace
