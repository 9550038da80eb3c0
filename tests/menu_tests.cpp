// The menu bar's texts as both programs hand them to the machine, the
// dispatch of a choice, DESK, and the screen clearing of both programs.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hollow/geometry.h"
#include "hollow/tracers.h"
#include "platform/draw.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/video.h"
#include "platform/widgets.h"
#include "platform/windows.h"
#include "hollow/world.h"
#include "programs/kehrwelt/menus.h"
#include "programs/kehrwelt/texts.h"
#include "programs/sonnbahn/menus.h"
#include "programs/sonnbahn/texts.h"
#include "shell/dialogs.h"
#include "shell/display.h"
#include "shell/menu.h"
#include "shell/startup.h"
#include "solar/planets.h"
#include "support/script_host.h"
#include "shell/state.h"

namespace {

using namespace platform;
using Texts = std::vector<std::string>;

// What a program's handlers were asked to do.
struct Calls {
    // (menu, entry) pairs in the order they came in, both counted from 1.
    std::vector<std::pair<int, int>> choices;
    int clearings = 0;
    shell::Pictures view = shell::Pictures::none;
};
// At namespace scope because the handlers SetUp installs capture nothing and have to record
// somewhere. SetUp empties it, so a test does not see the choices and clearings of the one before.
Calls calls;

// Runs the shell's menu code against an in-memory machine, with a program whose handlers only
// record what they are asked. Tests that go through several cases call SetUp again or
// start_vga_with_pictures between them. SetUp does not touch the machine itself, so what is on its
// screen and in its windows carries over until a test replaces it.
class MenuBar : public ::testing::Test {
protected:
    shell::State state;  // the shell's state, fresh for each test
    void SetUp() override {
        state.menu = shell::Menu{};
        state.display = shell::Display{};
        state.layout = shell::Layout{};
        world = hollow::World{};
        calls = Calls{};
        program.texts = kehrwelt::texts;
        program.on_menu_choice = [](Machine&, shell::State&, int menu, int entry) { calls.choices.push_back({menu, entry}); };
        program.clear_pictures = [](Machine&, shell::State&) { ++calls.clearings; };
        program.current_view = [] { return calls.view; };
    }

    // A screen of the given type with the window layout start-up gives it.
    void start(int mode, int screen_type) {
        // The mode is set first and the scaling comes last, since setup_scaling is handed both the
        // machine and the state filled in here.
        set_video_mode(m, mode);
        state.display.adapter = installed_adapter(m);
        state.display.screen_type = static_cast<shell::ScreenType>(screen_type);
        shell::setup_scaling(m, state);
    }

    // Puts window 2 at columns 10 to 317 and window 3 at 322 to 629 of the 640 pixel screen. The
    // layout is written after start, which hands the same state to setup_scaling, and before the
    // windows are opened, because picture_window_rect takes their places from the state.
    void start_vga_with_pictures() {
        start(mode_vga, 4);
        auto& layout = state.layout;
        layout.window2_x = 10;
        layout.window3_x = 322;
        layout.window_top = 2;
        layout.system_window_width = 308;
        layout.system_window_height = 434;
        layout.menu_bar_height = 19;
        open_window(m, 3, shell::picture_window_rect(state, 3));
        select_window(m, 0);
        open_window(m, 2, shell::picture_window_rect(state, 2));
    }

    Machine m{platform::Adapter::vga};
    shell::Program program{};
    hollow::World world;  // kehrwelt's, for its handlers
    hardcopy::Hardcopy printer;
};

// Per menu: the title, the entries, then the empty text; one more empty text ends it.
Texts bar_texts(std::initializer_list<Texts> menus) {
    Texts out;
    for (const Texts& menu : menus) {
        out.insert(out.end(), menu.begin(), menu.end());
        out.push_back("");
    }
    // The last menu therefore ends in two empty texts: {A, x} and {B} give A, x, "", B, "", "".
    out.push_back("");
    return out;
}

// The separator counts as an entry: Quit is 1, the dashes 2, Info 3 and Autor 4. The texts are
// compared exactly, so the leading blanks and the underscores matter.
const Texts desk = {"DESK │", "  _Quit", "-------------", "  _Info ", "  _Autor"};

// Just the seventh FUNKTION entry depends on the screen width, so it is the parameter; the titles
// are the same on wide and narrow screens.
Texts kehrwelt_bar(const char* funktion_7) {
    return bar_texts({desk,
                      {"SYSTEM │", "  _Hohlwelt", "  _Normalwelt", "  _Beide"},
                      {"FUNKTION │", "  _Linie", "  Oberflächen_büschel", "  _Tag und Nacht", "  _Jahreszeiten",
                       "  _Horizont", "  _Satellit", funktion_7},
                      {"SERVICE │", "  Bildschirm _löschen ", "  _Hardcopy", "  _Farbmodus", "  _Maus ein"}});
}

// Here the width changes the titles after DESK and leaves every entry alone, the reverse of
// kehrwelt's bar.
Texts sonnbahn_bar(bool wide) {
    return bar_texts(
        {desk,
         {wide ? "SYSTEM │" : "SYST │", "  _Heliozentrisch", "  _Geozentrisch", "  _Beide"},
         {wide ? "DARSTELLUNG │" : "DARST │", "  nur _Planeten", "  nur _Bahnen", "  Planeten _und Bahnen",
          "  _Vieleck ein/aus"},
         {wide ? "PLANETEN │" : "PLANET │", "  _nur Erde-Sonne", "  _Merkur ein/aus", "  _Venus ein/aus",
          "  M_ars ein/aus", "  _Jupiter aus/ein"},
         {wide ? "SERVICE │" : "SERV │", "  Bildschirm _löschen ", "  _Hardcopy", "  _Zeitschritt"}});
}

struct BarCase {
    const char* name;
    bool kehrwelt;
    int mode;
    int screen_type;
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
        // Clears the bar the previous case left in the state. It also puts kehrwelt's texts back,
        // so the choice of texts has to follow it.
        SetUp();
        // A new machine for each case, made before start sets the mode on it: a VGA adapter serves
        // the VGA and EGA modes, a CGA adapter the 320 pixel one.
        m = Machine{c.mode == mode_vga || c.mode == mode_ega ? platform::Adapter::vga : platform::Adapter::cga};
        program.texts = c.kehrwelt ? kehrwelt::texts : sonnbahn::texts;
        start(c.mode, c.screen_type);
        shell::build_menu(m, state, program);
        EXPECT_EQ(m.menu.entries, c.expected) << c.name;
        // Checks the shell's own copy as well as the machine's. As many texts as expected are
        // compared, the closing empty ones included; the array must hold at least that many, and
        // what follows them is not looked at.
        const Texts kept(state.menu.menu_entries.begin(), state.menu.menu_entries.begin() + c.expected.size());
        EXPECT_EQ(kept, c.expected) << c.name;
    }
}

TEST_F(MenuBar, BuildingTheBarClearsTheDesktopInItsColours) {
    struct Case {
        int mode;
        int screen_type;
        int desktop_fg, desktop_bg, window_background;
    };
    constexpr Case cases[] = {{mode_vga, 4, 3, 5, 1}, {mode_cga_640, 1, 1, 0, 0}};
    for (const Case& c : cases) {
        SetUp();
        start(c.mode, c.screen_type);
        // A window is already open when the bar is built, yet the desktop, window 0, must be the
        // current one afterwards. The pixel sampled at (100, 100) lies clear of this window.
        open_window(m, 2, {10, 30, 20, 20});
        shell::build_menu(m, state, program);
        EXPECT_TRUE(menu_bar_installed(m));
        EXPECT_EQ(current_window(m), 0);
        EXPECT_EQ(m.windows.desktop_fg, c.desktop_fg);
        EXPECT_EQ(m.windows.desktop_bg, c.desktop_bg);
        // The screen holds the colour as the mode can show it, so the expected value goes through
        // the same reduction; desktop_bg itself keeps the unreduced number.
        EXPECT_EQ(screen_pixel(m, 100, 100), reduce_colour(m, c.desktop_bg));
        EXPECT_EQ(state.display.window_background, c.window_background);
    }
}

TEST_F(MenuBar, QuitChosenOnTheBarSetsTheEndFlag) {
    start(mode_vga, 4);
    shell::build_menu(m, state, program);
    // The choice is pending before the loop starts and the step does nothing, so the end flag can
    // only come from this choice. DESK belongs to the shell, hence no recorded choice for the
    // program.
    set_pending_menu_choice(m, 1, 1);
    program.step = [](Machine&, shell::State&) {};
    shell::main_loop(m, state, program);
    EXPECT_TRUE(state.loop.quit_requested);
    EXPECT_TRUE(calls.choices.empty());
}

TEST_F(MenuBar, ChoicesGoToDeskOrToTheProgram) {
    start(mode_vga, 4);
    shell::on_menu_choice(m, state, program, 1, 2);
    EXPECT_EQ(calls.clearings, 1) << "the separator clears the pictures";
    shell::on_menu_choice(m, state, program, 3, 4);
    shell::on_menu_choice(m, state, program, 5, 1);
    // Just the two choices outside DESK: the separator chosen before them reached clear_pictures
    // and not the program's own handler.
    const std::vector<std::pair<int, int>> expected = {{3, 4}, {5, 1}};
    EXPECT_EQ(calls.choices, expected);
    shell::on_menu_choice(m, state, program, 1, 9);
    EXPECT_FALSE(state.loop.quit_requested) << "an unknown DESK entry does nothing";
}

// --- screen clearing ---

// Counts of each colour in the 8 x 8 pixels at (x, y) of the current window.
std::pair<int, int> white_and_black_in_cell(const Machine& m, int x, int y) {
    int white = 0, black = 0;
    for (int dy = 0; dy < 8; ++dy) {
        for (int dx = 0; dx < 8; ++dx) {
            // Coordinates count from the current window's corner, so the caller selects the window
            // first. A pixel that is neither 15 nor 0 adds to neither count, and the two then sum
            // to less than 64.
            const int c = read_pixel(m, x + dx, y + dy);
            white += c == 15;
            black += c == 0;
        }
    }
    return {white, black};
}

TEST_F(MenuBar, MonoClearingHatchesTheLeftWindowMoreDenselyThanTheRight) {
    start_vga_with_pictures();
    state.display.colour_mode = shell::ColourMode::mono;
    kehrwelt::clear_both_windows(m, state, world);
    select_window(m, 2);
    // Pattern 6: three quarters white; pattern 4: a checkerboard.
    EXPECT_EQ(white_and_black_in_cell(m, 40, 40), std::make_pair(48, 16));
    // The cell runs to column 307 and row 433, the last of a window 308 wide and 434 high.
    EXPECT_EQ(white_and_black_in_cell(m, 300, 426), std::make_pair(48, 16)) << "the last pixels too";
    select_window(m, 3);
    EXPECT_EQ(white_and_black_in_cell(m, 40, 40), std::make_pair(32, 32));
    // Equal counts would also fit stripes; differing from the neighbour to the right and the one
    // below makes it a checkerboard.
    EXPECT_NE(read_pixel(m, 40, 40), read_pixel(m, 41, 40));
    EXPECT_NE(read_pixel(m, 40, 40), read_pixel(m, 40, 41));
}

TEST_F(MenuBar, ColourClearingLeavesBothWindowsPlain) {
    start_vga_with_pictures();
    state.display.colour_mode = shell::ColourMode::colour;
    kehrwelt::clear_both_windows(m, state, world);
    for (int n : {2, 3}) {
        select_window(m, n);
        EXPECT_EQ(read_pixel(m, 40, 40), 9);
        EXPECT_EQ(read_pixel(m, 307, 433), 9);
    }
    // Column 5 lies left of window 2, which starts at 10, so this pixel belongs to the desktop.
    EXPECT_EQ(screen_pixel(m, 5, 30), 5) << "the page behind the windows in its own colour";
}

TEST_F(MenuBar, AfterClearingOnlyTheRightViewDrawsInWindowThree) {
    struct Case {
        shell::Pictures view;
        int current;
    };
    // Window 3 is left current for the right view alone; with no view or with both, it is window
    // 2.
    constexpr Case cases[] = {
        {shell::Pictures::none, 2}, {shell::Pictures::left, 2}, {shell::Pictures::right, 3}, {shell::Pictures::both, 2}};
    for (const Case& c : cases) {
        start_vga_with_pictures();
        world.geometry.view_mode = c.view;
        kehrwelt::clear_both_windows(m, state, world);
        EXPECT_EQ(current_window(m), c.current) << "kehrwelt, view " << static_cast<int>(c.view);
        solar::SolarSystem solar;
        solar.planets.view_system = c.view;
        sonnbahn::clear_views(m, state, solar);
        EXPECT_EQ(current_window(m), c.current) << "sonnbahn, view " << static_cast<int>(c.view);
    }
}

TEST_F(MenuBar, KehrweltServiceClearsTheScreenAndAsksTheColourMode) {
    start_vga_with_pictures();
    select_window(m, 2);
    // Fills the window with colour 4 first, so that the 9 read below must come from the entry's
    // clearing.
    set_colours(m, 4, 4);
    set_fill_pattern(m, 8);
    clear_window(m, 2);
    kehrwelt::on_menu_choice(m, state, world, printer, 4, 1);
    EXPECT_EQ(read_pixel(m, 40, 40), 9);
    // Has to be pending before the entry is chosen, because the handler asks its question within
    // the call. Answer 2 is Mono.
    set_pending_answer(m, 2);
    kehrwelt::on_menu_choice(m, state, world, printer, 4, 3);
    EXPECT_EQ(state.display.colour_mode, shell::ColourMode::mono);
}

// " Löschen ?   " is answered NEIN: the pictures, marked with a dot in
// each, are kept (sampled away from the middle, where the demonstration's
// first prompt is on view when the run ends there). The horizon never asks:
// its view is drawn afresh at once, and the dots go.
TEST_F(MenuBar, EveryFunktionEntryButTheHorizonAsksBeforeItClears) {
    constexpr int horizon = 5;
    // Screen pixels, two for each picture: columns 20 and 300 fall in window 2, 330 and 620 in
    // window 3.
    const std::pair<int, int> dots[] = {{20, 45}, {300, 460}, {330, 45}, {620, 460}};
    for (int entry = 1; entry <= 7; ++entry) {
        start_vga_with_pictures();
        // Stands for an earlier SYSTEM choice. Without a view the entry would draw both pictures
        // first and ask nothing.
        world.geometry.view_mode = hollow::view_both;
        // Written straight into the screen memory, 640 pixels to a row, whichever window is
        // current: (20, 45) is index 28820.
        for (const auto& [x, y] : dots) m.video.pixels[y * 640 + x] = 14;
        test_support::ScriptHost host("answer 2\n");
        m.host = &host;
        host.run(m, [this, entry](Machine& m) { kehrwelt::on_menu_choice(m, state, world, printer, 3, entry); });
        // The host lives for one pass of the loop, so the machine must let go of it before it is
        // destroyed.
        m.host = nullptr;
        for (const auto& [x, y] : dots) {
            EXPECT_EQ(screen_pixel(m, x, y) == 14, entry != horizon)
                << (entry == horizon ? "the horizon redraws at once" : "NEIN keeps the pictures") << ", entry "
                << entry << " at (" << x << ", " << y << ")";
        }
    }
}

// Before any SYSTEM choice both pictures are drawn, as "Beide" draws them,
// and nothing is asked: the first answer goes to the demonstration.
TEST_F(MenuBar, FunktionBeforeAnySystemChoiceDrawsBothPicturesFirst) {
    start_vga_with_pictures();
    state.display.colour_mode = shell::ColourMode::colour;
    // Set before init_world_geometry, which is handed this state.
    state.display.aspect_factor = 1.2;
    hollow::init_world_geometry(state, world);
    // The line's first prompt is an "OK" box; the question would take the
    // answer as "JA" and leave the prompt unanswered.
    test_support::ScriptHost host("answer 1\nanswer 1\n");
    m.host = &host;
    // Not returned: the script runs out while the entry is still waiting for input.
    EXPECT_FALSE(host.run(m, [this](Machine& m) { kehrwelt::on_menu_choice(m, state, world, printer, 3, 1); }).returned);
    EXPECT_EQ(host.messages(), "");
    m.host = nullptr;
    EXPECT_EQ(world.geometry.view_mode, hollow::view_both);
    ASSERT_FALSE(host.requests().empty());
    EXPECT_EQ(host.requests().back() & platform::request_answer, 0u)
        << "both answers went to the line's prompts, and it waits for its start point";
    // Window 2's left edge plus a column inside it, so screen pixel (162, 150). The Normalwelt is
    // sampled at the same offset in window 3, at (474, 150), where it shows earth instead of
    // space.
    EXPECT_EQ(screen_pixel(m, 10 + 152, 35 + 115), 9) << "the Hohlwelt's space";
    EXPECT_EQ(screen_pixel(m, 10 + 152, 35 + 64), 0) << "the Hohlwelt's surface";
    EXPECT_EQ(screen_pixel(m, 322 + 152, 35 + 115), 3) << "the Normalwelt's earth";
}

// Whatever was in the windows goes; the view is drawn with the pattern the
// entry sets, so in Color and in Mono alike the Hohlwelt's rock at screen
// (100, 100) comes out white, and the Normalwelt window shows no trace of
// the old colour.
TEST_F(MenuBar, EverySystemEntryClearsBothPicturesAndDrawsItsView) {
    for (const shell::ColourMode colour_mode :
         {shell::ColourMode::not_asked, shell::ColourMode::colour, shell::ColourMode::mono}) {
        start_vga_with_pictures();
        state.display.colour_mode = colour_mode;
        // The entries follow one another on the same windows, so each pass first fills both with
        // colour 4 to have something old to remove.
        for (int entry = 1; entry <= 3; ++entry) {
            for (int n : {2, 3}) {
                select_window(m, n);
                set_colours(m, 4, 4);
                set_fill_pattern(m, 8);
                clear_window(m, n);
            }
            kehrwelt::on_menu_choice(m, state, world, printer, 2, entry);
            SCOPED_TRACE(testing::Message() << "colour mode " << static_cast<int>(colour_mode) << ", entry " << entry);
            EXPECT_EQ(world.geometry.view_mode, shell::pictures_of_system_entry(entry));
            // With entry 2 no Hohlwelt is drawn, but 100 + 100 is even, and with the colours never
            // asked the clearing's checkerboard is 15 there too.
            EXPECT_EQ(screen_pixel(m, 100, 100), 15);
            EXPECT_NE(screen_pixel(m, 400, 100), 4);
        }
    }
}

}  // namespace
