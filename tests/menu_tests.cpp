// The menu bar's texts as both programs hand them to the machine, the
// dispatch of a choice, DESK, and the screen clearing of both programs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hollow/geometry.h"
#include "platform/draw.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/video.h"
#include "platform/widgets.h"
#include "platform/windows.h"
#include "programs/kehrwelt/menus.h"
#include "programs/kehrwelt/texts.h"
#include "programs/sonnbahn/menus.h"
#include "programs/sonnbahn/texts.h"
#include "shell/dialogs.h"
#include "shell/display.h"
#include "shell/menu.h"
#include "shell/startup.h"

namespace {

using namespace platform;
using Texts = std::vector<std::string>;

// What a program's handlers were asked to do.
struct Calls {
    std::vector<std::pair<int, int>> choices;
    int clearings = 0;
    int view = 0;
};
Calls calls;

class MenuBar : public ::testing::Test {
protected:
    void SetUp() override {
        shell::menu = shell::Menu{};
        shell::display = shell::Display{};
        shell::shell_state = shell::Shell{};
        hollow::geometry = hollow::Geometry{};
        calls = Calls{};
        program.menu_texts = kehrwelt::menu_texts;
        program.narrow_menu_texts = kehrwelt::narrow_menu_texts;
        program.on_menu_choice = [](Machine&, int menu, int entry) { calls.choices.push_back({menu, entry}); };
        program.clear_pictures = [](Machine&) { ++calls.clearings; };
        program.current_view = [] { return calls.view; };
        shell::shell_state.program = &program;
    }

    // A screen of the given type with the window layout start-up gives it.
    void start(int mode, double screen_type) {
        set_video_mode(m, mode);
        shell::display.adapter_type = adapter_type(m);
        shell::display.screen_type = screen_type;
        shell::setup_scaling(m);
    }

    void start_vga_with_pictures() {
        start(mode_vga, 4);
        auto& layout = shell::shell_state;
        layout.window2_x = 10;
        layout.window3_x = 322;
        layout.window_top = 2;
        layout.system_window_width = 308;
        layout.system_window_height = 434;
        layout.menu_bar_height = 19;
        open_window(m, 3, shell::picture_window_rect(3));
        select_window(m, 0);
        open_window(m, 2, shell::picture_window_rect(2));
    }

    Machine m{4};
    shell::Program program{};
};

// Per menu: the title, the entries, then the empty text; one more empty text ends it.
Texts bar_texts(std::initializer_list<Texts> menus) {
    Texts out;
    for (const Texts& menu : menus) {
        out.insert(out.end(), menu.begin(), menu.end());
        out.push_back("");
    }
    out.push_back("");
    return out;
}

const Texts desk = {"DESK │", "  _Quit", "-------------", "  _Info ", "  _Autor"};

Texts kehrwelt_bar(const char* funktion_7) {
    return bar_texts({desk,
                      {"SYSTEM │", "  _Hohlwelt", "  _Normalwelt", "  _Beide"},
                      {"FUNKTION │", "  _Linie", "  Oberflächen_büschel", "  _Tag und Nacht", "  _Jahreszeiten",
                       "  _Horizont", "  _Satellit", funktion_7},
                      {"SERVICE │", "  Bildschirm _löschen ", "  _Hardcopy", "  _Farbmodus", "  _Maus ein"}});
}

Texts sonnbahn_bar(bool wide) {
    return bar_texts(
        {desk,
         {wide ? "SYSTEM │" : "SYST │", "  _Heliozentrisch", "  _Geozentrisch", "  _Beide"},
         {wide ? "DARSTELLUNG │" : "DARST │", "  nur _Planeten", "  nur _Bahnen",
          wide ? "  Planten _und Bahnen" : "  Planeten _und Bahnen", "  _Vieleck ein/aus"},
         {wide ? "PLANETEN │" : "PLANET │", "  _nur Erde-Sonne", "  _Merkur ein/aus", "  _Venus ein/aus",
          "  M_ars ein/aus", "  _Jupiter aus/ein"},
         {wide ? "SERVICE │" : "SERV │", "  Bildschirm _löschen ", "  _Hardcopy", "  _Zeitschritt"}});
}

struct BarCase {
    const char* name;
    bool kehrwelt;
    int mode;
    double screen_type;
    Texts expected;
};

TEST_F(MenuBar, EachProgramHandsItsBarForTheScreenWidth) {
    const BarCase cases[] = {
        {"kehrwelt wide", true, mode_vga, 4, kehrwelt_bar("  _Gravitationszug von Euler/Voltaire")},
        {"kehrwelt narrow", true, mode_cga_320, 2, kehrwelt_bar("  _Gravitationszug")},
        {"sonnbahn wide", false, mode_ega, 3, sonnbahn_bar(true)},
        {"sonnbahn narrow", false, mode_cga_320, 2, sonnbahn_bar(false)},
    };
    for (const BarCase& c : cases) {
        SetUp();
        m = Machine{c.mode == mode_vga || c.mode == mode_ega ? 4 : 2};
        program.menu_texts = c.kehrwelt ? kehrwelt::menu_texts : sonnbahn::menu_texts;
        program.narrow_menu_texts = c.kehrwelt ? kehrwelt::narrow_menu_texts : sonnbahn::narrow_menu_texts;
        start(c.mode, c.screen_type);
        shell::build_menu(m);
        EXPECT_EQ(m.menu.entries, c.expected) << c.name;
        const Texts kept(shell::menu.menu_entries.begin(), shell::menu.menu_entries.begin() + c.expected.size());
        EXPECT_EQ(kept, c.expected) << c.name;
    }
}

// A narrow form whose wide text the table lacks would silently change nothing.
TEST_F(MenuBar, EveryNarrowFormReplacesOneTextOfItsTable) {
    struct Case {
        const char* name;
        const char* const* table;
        const shell::NarrowText* narrow;
    };
    const Case cases[] = {
        {"kehrwelt", kehrwelt::menu_texts, kehrwelt::narrow_menu_texts},
        {"sonnbahn", sonnbahn::menu_texts, sonnbahn::narrow_menu_texts},
    };
    for (const Case& c : cases) {
        for (const shell::NarrowText* n = c.narrow; n->wide != nullptr; ++n) {
            int found = 0;
            for (const char* const* t = c.table; std::string(*t) != "ende"; ++t) found += std::string(*t) == n->wide;
            EXPECT_EQ(found, 1) << c.name << ": " << n->wide;
        }
    }
}

TEST_F(MenuBar, BuildingTheBarClearsTheDesktopInItsColours) {
    struct Case {
        int mode;
        double screen_type;
        int desktop_fg, desktop_bg, window_background;
    };
    constexpr Case cases[] = {{mode_vga, 4, 3, 5, 1}, {mode_cga_640, 1, 1, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        start(c.mode, c.screen_type);
        open_window(m, 2, {10, 30, 20, 20});
        shell::build_menu(m);
        EXPECT_TRUE(menu_bar_installed(m));
        EXPECT_EQ(current_window(m), 0);
        EXPECT_EQ(m.windows.desktop_fg, c.desktop_fg);
        EXPECT_EQ(m.windows.desktop_bg, c.desktop_bg);
        EXPECT_EQ(screen_pixel(m, 100, 100), reduce_colour(m, c.desktop_bg));
        EXPECT_EQ(shell::display.window_background, c.window_background);
    }
}

TEST_F(MenuBar, QuitChosenOnTheBarSetsTheEndFlag) {
    start(mode_vga, 4);
    shell::build_menu(m);
    set_pending_menu_choice(m, 1, 1);
    program.step = [](Machine&) {};
    shell::main_loop(m);
    EXPECT_EQ(shell::shell_state.status_flag, "*");
    EXPECT_TRUE(calls.choices.empty());
}

TEST_F(MenuBar, ChoicesGoToDeskOrToTheProgram) {
    start(mode_vga, 4);
    shell::on_menu_choice(m, 1, 2);
    EXPECT_EQ(calls.clearings, 1) << "the separator clears the pictures";
    shell::on_menu_choice(m, 3, 4);
    shell::on_menu_choice(m, 5, 1);
    const std::vector<std::pair<int, int>> expected = {{3, 4}, {5, 1}};
    EXPECT_EQ(calls.choices, expected);
    shell::on_menu_choice(m, 1, 9);
    EXPECT_EQ(shell::shell_state.status_flag, "") << "an unknown DESK entry does nothing";
}

// --- screen clearing ---

// Counts of each colour in the 8 x 8 pixels at (x, y) of the current window.
std::pair<int, int> white_and_black_in_cell(const Machine& m, int x, int y) {
    int white = 0, black = 0;
    for (int dy = 0; dy < 8; ++dy) {
        for (int dx = 0; dx < 8; ++dx) {
            const int c = read_pixel(m, x + dx, y + dy);
            white += c == 15;
            black += c == 0;
        }
    }
    return {white, black};
}

TEST_F(MenuBar, MonoClearingHatchesTheLeftWindowMoreDenselyThanTheRight) {
    start_vga_with_pictures();
    shell::display.colour_mode = 2;
    kehrwelt::clear_both_windows(m);
    select_window(m, 2);
    // Pattern 6: three quarters white; pattern 4: a checkerboard.
    EXPECT_EQ(white_and_black_in_cell(m, 40, 40), std::make_pair(48, 16));
    EXPECT_EQ(white_and_black_in_cell(m, 300, 426), std::make_pair(48, 16)) << "the last pixels too";
    select_window(m, 3);
    EXPECT_EQ(white_and_black_in_cell(m, 40, 40), std::make_pair(32, 32));
    EXPECT_NE(read_pixel(m, 40, 40), read_pixel(m, 41, 40));
    EXPECT_NE(read_pixel(m, 40, 40), read_pixel(m, 40, 41));
}

TEST_F(MenuBar, ColourClearingLeavesBothWindowsPlain) {
    start_vga_with_pictures();
    shell::display.colour_mode = 1;
    kehrwelt::clear_both_windows(m);
    for (int n : {2, 3}) {
        select_window(m, n);
        EXPECT_EQ(read_pixel(m, 40, 40), 9);
        EXPECT_EQ(read_pixel(m, 307, 433), 9);
    }
    EXPECT_EQ(screen_pixel(m, 5, 30), 5) << "the page behind the windows in its own colour";
}

TEST_F(MenuBar, AfterClearingOnlyTheRightViewDrawsInWindowThree) {
    struct Case {
        int view;
        int current;
    };
    constexpr Case cases[] = {{0, 2}, {1, 2}, {2, 3}, {3, 2}};
    for (const Case& c : cases) {
        start_vga_with_pictures();
        hollow::geometry.view_mode = c.view;
        kehrwelt::clear_both_windows(m);
        EXPECT_EQ(current_window(m), c.current) << "kehrwelt, view " << c.view;
        calls.view = c.view;
        sonnbahn::clear_views(m);
        EXPECT_EQ(current_window(m), c.current) << "sonnbahn, view " << c.view;
    }
}

TEST_F(MenuBar, KehrweltServiceClearsTheScreenAndAsksTheColourMode) {
    start_vga_with_pictures();
    select_window(m, 2);
    set_colours(m, 4, 4);
    set_fill_pattern(m, 8);
    clear_window(m, 2);
    kehrwelt::on_menu_choice(m, 4, 1);
    EXPECT_EQ(read_pixel(m, 40, 40), 9);
    set_pending_answer(m, 2);
    kehrwelt::on_menu_choice(m, 4, 3);
    EXPECT_EQ(shell::display.colour_mode, 2);
}

// A scripted answer waits for the next alert box: taken when FUNKTION asks
// " Löschen ?   ", still waiting after the horizon, which never asks.
TEST_F(MenuBar, EveryFunktionEntryButTheHorizonAsksBeforeItClears) {
    start_vga_with_pictures();
    const std::vector<std::uint8_t> screen = m.video.pixels;
    for (int entry = 1; entry <= 7; ++entry) {
        shell::dialogs.answer_value = 0;
        set_pending_answer(m, 2);
        kehrwelt::on_menu_choice(m, 3, entry);
        if (entry == 5) {
            EXPECT_EQ(m.input.pending_answer, 2) << "entry 5 asked";
            set_pending_answer(m, 0);
        } else {
            EXPECT_EQ(m.input.pending_answer, 0) << "entry " << entry << " did not ask";
            EXPECT_EQ(shell::dialogs.answer_value, 2);
        }
        EXPECT_TRUE(m.video.pixels == screen) << "NEIN keeps the pictures, entry " << entry;
    }
}

TEST_F(MenuBar, EverySystemEntryClearsBothPicturesAndSetsTheViewsPattern) {
    struct Case {
        int colour_mode;
        int pattern;
    };
    constexpr Case cases[] = {{0, 4}, {1, 8}, {2, 4}};
    for (const Case& c : cases) {
        start_vga_with_pictures();
        shell::display.colour_mode = c.colour_mode;
        for (int entry = 1; entry <= 3; ++entry) {
            for (int n : {2, 3}) {
                select_window(m, n);
                set_colours(m, 4, 4);
                set_fill_pattern(m, 8);
                clear_window(m, n);
            }
            kehrwelt::on_menu_choice(m, 2, entry);
            EXPECT_EQ(screen_pixel(m, 100, 100), c.colour_mode == 2 ? 15 : 9) << "entry " << entry;
            EXPECT_NE(screen_pixel(m, 400, 100), 4) << "entry " << entry;
            EXPECT_EQ(m.draw.fill_pattern, c.pattern) << "colour mode " << c.colour_mode;
        }
    }
}

}  // namespace
