// The pop-up list, the alert box and line input, driven through a host that
// feeds scripted keys, mouse readings and answers, one per request of their
// kind, as the headless front end does.
#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <utility>
#include <vector>

#include "platform/draw.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/video.h"
#include "platform/widgets.h"
#include "platform/windows.h"

namespace {

using namespace platform;

// Where a scripted mouse line puts the mouse, worked out from the screen as
// it is when the reading is asked for (the widget is open then).
using Aim = std::function<std::pair<int, int>(const Machine&)>;

class ScriptedHost : public Host {
public:
    void key(int k) { feed_.push_back({request_key, k, {}, 0}); }
    void keys(const std::u32string& text) {
        for (char32_t c : text) key(static_cast<int>(c));
    }
    void answer(int n) { feed_.push_back({request_answer, n, {}, 0}); }
    // The left button goes down where aim says and up at the next reading.
    void click(Aim aim) {
        feed_.push_back({request_mouse, 0, std::move(aim), button_left});
        feed_.push_back({request_mouse, 0, {}, 0});
    }
    void release() { feed_.push_back({request_mouse, 0, {}, 0}); }

    bool fed_everything() const { return feed_.empty(); }
    // The screen at the first request, while the widget is shown.
    std::vector<std::uint8_t> shown;

    void on_request(Machine& m, unsigned kinds) override {
        if (shown.empty()) shown = m.video.pixels;
        if (!feed_.empty() && (kinds & feed_.front().kind) != 0) {
            const Feed f = feed_.front();
            feed_.pop_front();
            idle_ = 0;
            if (f.kind == request_key) push_key(m, f.value);
            if (f.kind == request_answer) set_pending_answer(m, f.value);
            if (f.kind == request_mouse) {
                const auto [x, y] = f.aim ? f.aim(m) : std::pair{m.input.mouse.x, m.input.mouse.y};
                set_mouse(m, x, y, f.buttons);
            }
            return;
        }
        // A widget that never takes what it is fed would loop for ever.
        if (++idle_ > 100000) throw RunEnded{3};
    }
    bool write_printer(std::uint8_t) override { return true; }

private:
    struct Feed {
        unsigned kind;
        int value;
        Aim aim;
        int buttons;
    };
    std::deque<Feed> feed_;
    int idle_ = 0;
};

constexpr int backdrop = 4;

class Widgets : public ::testing::Test {
protected:
    void SetUp() override { start(mode_vga); }
    void start(int mode) {
        ASSERT_TRUE(set_video_mode(m, mode));
        set_fill_pattern(m, 8);
        set_colours(m, backdrop, backdrop);
        fill_box(m, 0, 0, screen_width(m) - 1, screen_height(m) - 1);
    }
    ScriptedHost host;
    Machine m{4, &host};
};

// The lowest row with something other than the backdrop in column x.
int lowest_drawn_row(const Machine& m, const std::vector<std::uint8_t>& screen, int x) {
    for (int y = screen_height(m) - 1; y >= 0; --y) {
        if (screen[static_cast<std::size_t>(y) * screen_width(m) + x] != backdrop) return y;
    }
    return -1;
}

// The runs of colour c along row y from x1 to x2, as (first, last) pairs.
std::vector<std::pair<int, int>> runs(const Machine& m, int y, int x1, int x2, int c) {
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
        std::vector<int> keys;
        int item;
    };
    const Case cases[] = {
        {"Return takes the first item", {key_return}, 1},
        {"Down moves the highlight", {key_down, key_return}, 2},
        {"the highlight stops at the last item", {key_down, key_down, key_down, key_down, key_return}, 3},
        {"the highlight stops at the first item", {key_up, key_return}, 1},
        {"Up comes back", {key_down, key_down, key_up, key_return}, 2},
        {"a hot key takes its item at once", {'v'}, 2},
        {"hot keys ignore case", {'C'}, 3},
        {"other letters and Escape do nothing", {'x', key_escape, key_down, key_return}, 2},
    };
    for (const auto& c : cases) {
        for (int k : c.keys) host.key(k);
        EXPECT_EQ(popup_list(m, screen_choice), c.item) << c.what;
        EXPECT_TRUE(host.fed_everything()) << c.what;
    }
}

TEST_F(Widgets, AScriptedAnswerChoosesAnItemHeldToTheList) {
    struct Case {
        int answer;
        int item;
    };
    constexpr Case cases[] = {{2, 2}, {3, 3}, {9, 3}, {-4, 1}};
    for (const auto& c : cases) {
        host.answer(c.answer);
        EXPECT_EQ(popup_list(m, screen_choice), c.item) << c.answer;
    }
}

// The pop-up opens with item 1 highlighted in ink. In the column just inside
// the frame, the rows above the bottom frame are paper up to the last row of
// item 1; item 2 begins on the next row.
std::pair<int, int> inside_second_item(const Machine& m) {
    const BottomEdge edge = bottom_edge(m);
    const int x = edge.left + 2;
    int y = edge.y - 1;
    while (screen_pixel(m, x, y) != 0) --y;
    return {x + 10, y + 2};
}

TEST_F(Widgets, AClickOnAnItemTakesItAndAClickBesideTheListDoesNothing) {
    host.click([](const Machine&) { return std::pair{5, 5}; });
    host.click(inside_second_item);
    EXPECT_EQ(popup_list(m, screen_choice), 2);
    EXPECT_TRUE(host.fed_everything()) << "the button was read up again before the list closed";
    EXPECT_EQ(m.input.mouse.buttons, 0);
}

TEST_F(Widgets, AButtonAlreadyHeldWhenTheListOpensIsNoClick) {
    set_mouse(m, screen_width(m) / 2, screen_height(m) / 2, button_left);
    host.key(key_down);
    host.key(key_down);
    host.release();
    host.key(key_return);
    EXPECT_EQ(popup_list(m, screen_choice), 3);
}

TEST_F(Widgets, APopUpWithoutItemsReturnsAtOnce) {
    EXPECT_EQ(popup_list(m, " NICHTS "), 0);
    EXPECT_TRUE(host.shown.empty()) << "nothing was asked of the host";
}

// --- Alert box -------------------------------------------------------------

TEST_F(Widgets, AnAlertBoxAnswersToItsKeys) {
    struct Case {
        const char* what;
        int default_button;
        std::vector<int> keys;
        int button;
    };
    const Case cases[] = {
        {"Return takes the default", 2, {key_return}, 2},
        {"Right moves on", 1, {key_right, key_return}, 2},
        {"Tab moves on", 1, {key_tab, key_tab, key_return}, 3},
        {"Left from the first goes round", 1, {key_left, key_return}, 3},
        {"Right from the last goes round", 3, {key_right, key_return}, 1},
        {"a hot key takes its button", 1, {'a'}, 3},
        {"no default: Return takes the first", 0, {key_return}, 1},
        {"a default beyond the buttons", 7, {key_return}, 3},
    };
    for (const auto& c : cases) {
        for (int k : c.keys) host.key(k);
        EXPECT_EQ(alert_box(m, 2, " Löschen ?   ", c.default_button, "JA|NEIN|_Abbruch"), c.button) << c.what;
    }
}

TEST_F(Widgets, AScriptedAnswerPressesAButtonHeldToTheButtons) {
    host.answer(2);
    EXPECT_EQ(alert_box(m, 1, "Im Erdball!", 1, "JA|NEIN"), 2);
    host.answer(5);
    EXPECT_EQ(alert_box(m, 1, "Im Erdball!", 1, "JA|NEIN"), 2);
    host.answer(1);
    EXPECT_EQ(alert_box(m, 1, "Rechnung beendet!", 1, "OK"), 1);
}

// The buttons are the lowest things inside the alert's double frame: the
// first row above it with ink crosses the buttons' bottom frames.
std::vector<std::pair<int, int>> button_spans(const Machine& m, int* row) {
    const BottomEdge edge = bottom_edge(m);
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
    host.click([](const Machine& mm) {
        int row = 0;
        const auto spans = button_spans(mm, &row);
        return std::pair{(spans.at(1).first + spans.at(1).second) / 2, row - 4};
    });
    EXPECT_EQ(alert_box(m, 3, " Löschen ?   ", 1, "JA|NEIN"), 2);
    EXPECT_TRUE(host.fed_everything());
}

// --- Screen and state around a widget -------------------------------------

// A backdrop of many colours, so a pixel put back in the wrong place shows.
void paint_backdrop(Machine& m) {
    for (int y = 0; y < screen_height(m); ++y) {
        for (int x = 0; x < screen_width(m); ++x) {
            m.video.pixels[static_cast<std::size_t>(y) * screen_width(m) + x] =
                static_cast<std::uint8_t>(reduce_colour(m, (x * 7 + y * 3) / 5));
        }
    }
}

// The rectangle of pixels that differ between two screens.
Rect changed_area(const Machine& m, const std::vector<std::uint8_t>& a, const std::vector<std::uint8_t>& b) {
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

const char* const longest_list =
    " MODUS | Abbruch | 8x60 | 8x80 | 8x90 | 8x120 | 8x120 | 8x240 | 24x60 | 24x90 | 24x120 "
    "| 24x180 VGA/EGA | 24x360 ";

TEST(WidgetScreens, WidgetsAreCentredAndPutBackWhatLayBeneathOnEveryMode) {
    struct Case {
        int adapter;
        int mode;
    };
    constexpr Case cases[] = {
        {4, mode_vga}, {3, mode_vga}, {3, mode_ega}, {2, mode_cga_320},
        {2, mode_cga_640}, {1, mode_hercules}, {0, mode_mcga},
    };
    const std::function<void(Machine&, ScriptedHost&)> widgets[] = {
        [](Machine& m, ScriptedHost& h) { h.key(key_return); popup_list(m, longest_list); },
        [](Machine& m, ScriptedHost& h) { h.key(key_return); popup_list(m, " FARBMODUS | _Color | _Mono "); },
        [](Machine& m, ScriptedHost& h) {
            h.key(key_return);
            alert_box(m, 3, "  Programmautor:||  Name      |  Schule    ", 1, "OK");
        },
    };
    for (const auto& c : cases) {
        for (std::size_t w = 0; w < std::size(widgets); ++w) {
            ScriptedHost host;
            Machine m(c.adapter, &host);
            ASSERT_TRUE(set_video_mode(m, c.mode));
            paint_backdrop(m);
            open_window(m, 2, {10, 30, 100, 80});
            set_colours(m, 3, 1);
            set_fill_pattern(m, 4);
            set_line_style(m, 2);
            set_text_cursor(m, 7, 4);
            const std::vector<std::uint8_t> before = m.video.pixels;
            const DrawState draw = m.draw;

            widgets[w](m, host);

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
            ASSERT_FALSE(host.shown.empty()) << what;
            const Rect box = changed_area(m, before, host.shown);
            ASSERT_GT(box.w, 0) << what;
            EXPECT_LE(std::abs(box.x - (screen_width(m) - box.x - box.w)), 1) << what;
            EXPECT_LE(std::abs(box.y - (screen_height(m) - box.y - box.h)), 1) << what;
            for (int x = box.x; x < box.x + box.w; ++x) {
                ASSERT_EQ(host.shown[static_cast<std::size_t>(box.y) * screen_width(m) + x], 0) << what;
                ASSERT_EQ(host.shown[static_cast<std::size_t>(box.y + box.h - 1) * screen_width(m) + x], 0) << what;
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
        set_text_cursor(m, 10, 1);
    }
};

TEST_F(LineInput, EditingKeysShapeTheLineAndTheScreenShowsWhatWasTyped) {
    struct Case {
        const char* what;
        std::vector<int> keys;
        const char* line;
        const char* cells;  // the cells from the start on, as they must look
    };
    const Case cases[] = {
        {"typing", {'5', 'a', 'b', 'c'}, "5abc", "5abc"},
        {"only Return", {}, "", "    1.5"},
        {"Backspace", {'a', 'b', 'c', key_backspace, 'd'}, "abd", "abd"},
        {"Backspace clears the freed cell", {'a', 'b', 'c', 'd', 'e', key_backspace, key_backspace}, "abc", "abc  "},
        {"Backspace at the start", {key_backspace, 'x'}, "x", "x"},
        {"Home and End", {'b', 'c', key_home, 'a', key_end, 'd'}, "abcd", "abcd"},
        {"Left and insert", {'a', 'c', key_left, 'b'}, "abc", "abc"},
        {"Left stops at the start", {'b', key_left, key_left, 'a'}, "ab", "ab"},
        {"Right stops at the end", {'a', key_right, key_right, 'b'}, "ab", "ab"},
        {"Delete", {'a', 'x', 'b', key_left, key_left, key_delete}, "ab", "ab "},
        {"Delete at the end", {'a', key_delete}, "a", "a"},
        {"German letters", {U'ä', U'ß', U'│'}, "äß│", "äß│"},
        {"control keys are not typed", {key_escape, key_tab, key_up, key_f1, 'z'}, "z", "z"},
    };
    const std::vector<std::uint8_t> start_screen = m.video.pixels;
    for (const auto& c : cases) {
        m.video.pixels = start_screen;
        for (int k : c.keys) host.key(k);
        host.key(key_return);
        EXPECT_EQ(read_line(m), c.line) << c.what;
        EXPECT_EQ(m.text.column, 10) << c.what;

        const std::vector<std::uint8_t> typed = m.video.pixels;
        m.video.pixels = start_screen;
        print_at(m, 10, 1, c.cells);
        EXPECT_EQ(typed, m.video.pixels) << c.what << ": no cursor mark is left, the rest of the line stays";
        set_text_cursor(m, 10, 1);
    }
}

TEST_F(LineInput, TheLineHoldsAtMostItsLength) {
    for (char32_t c : U"abcdef") host.key(static_cast<int>(c));
    host.key(key_return);
    EXPECT_EQ(read_line(m, 3), "abc");
}

TEST_F(LineInput, ACursorMarkShowsWhereTheNextCharacterGoes) {
    const std::vector<std::uint8_t> before = m.video.pixels;
    host.key(key_return);
    read_line(m);
    ASSERT_FALSE(host.shown.empty());
    const Rect mark = changed_area(m, before, host.shown);
    // Cell (10, 1) of window 1: x 10 + 72, y 96, 8 x 14 pixels.
    EXPECT_GE(mark.x, 82);
    EXPECT_LE(mark.x + mark.w, 90);
    EXPECT_GE(mark.y, 96);
    EXPECT_LE(mark.y + mark.h, 110);
    EXPECT_GT(mark.w, 0);
}

}  // namespace
