// The shared dialogues: the "Weiter ?" prompt and where it lands per screen,
// the information page and what comes back after it, strips, the number
// entry and its box, and the information texts of both programs.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/text.h"
#include "platform/video.h"
#include "platform/widgets.h"
#include "platform/windows.h"
#include "programs/kehrwelt/texts.h"
#include "programs/sonnbahn/texts.h"
#include "shell/dialogs.h"
#include "shell/display.h"
#include "shell/startup.h"
#include "support/script_host.h"
#include "shell/state.h"

namespace {

using namespace platform;

// A screen as start-up leaves it: the mode, the display values, the window
// layout of the picture windows (the worked values per screen type).
struct Screen {
    const char* name;
    platform::Adapter adapter;
    int mode;
    int screen_type;
    double window2_x, window3_x, window_top, width, height;
    int menu_bar_height;
};

// name        adapter mode          type  w2 x  w3 x  top  width height bar
constexpr Screen vga{"VGA", platform::Adapter::vga, mode_vga, 4, 10, 322, 2, 308, 434, 19};
constexpr Screen vga_on_ega_card{"VGA on adapter 3", platform::Adapter::ega_or_vga, mode_vga, 4, 10, 322, 2, 308, 434, 19};
constexpr Screen ega{"EGA", platform::Adapter::ega_or_vga, mode_ega, 3, 10, 322, 1, 308, 311, 19};
constexpr Screen cga_320{"CGA 320", platform::Adapter::cga, mode_cga_320, 2, 5, 161, 1, 154, 173, 12};
constexpr Screen cga_640{"CGA 640", platform::Adapter::cga, mode_cga_640, 1, 10, 322, 1, 308, 173, 12};
constexpr Screen hercules{"Hercules", platform::Adapter::hercules, mode_hercules, 1, 11, 362, 1, 346, 301, 12};
constexpr Screen fallback{"no adapter", platform::Adapter::none, mode_mcga, 0, 5, 161, 1, 154, 173, 19};

shell::Pictures view_for_test = shell::Pictures::none;

class Dialogs : public ::testing::Test {
protected:
    shell::State state;  // the shell's state, fresh for each test
    void SetUp() override {
        state.dialogs = shell::Dialogs{};
        state.display = shell::Display{};
        state.layout = shell::Layout{};
        view_for_test = shell::Pictures::none;
        use_program(kehrwelt::german_texts, true);
    }

    void use_program(const shell::ProgramTexts& texts, bool skips_blank_lines) {
        program = shell::Program{};
        program.name = "test";
        program.texts = [&texts](Language) -> const shell::ProgramTexts& { return texts; };
        program.info_skips_blank_lines = skips_blank_lines;
        program.current_view = [] { return view_for_test; };
        shell::read_info_text(Machine{}, state, program);
    }

    void start(const Screen& s) {
        m = std::make_unique<Machine>(s.adapter, &host);
        set_video_mode(*m, s.mode);
        state.display.adapter = s.adapter;
        state.display.screen_type = static_cast<shell::ScreenType>(s.screen_type);
        shell::setup_scaling(*m, state);
        auto& layout = state.layout;
        layout.window2_x = s.window2_x;
        layout.window3_x = s.window3_x;
        layout.window_top = s.window_top;
        layout.system_window_width = s.width;
        layout.system_window_height = s.height;
        layout.menu_bar_height = s.menu_bar_height;
    }

    void open_pictures() {
        select_window(*m, 0);
        open_window(*m, 3, shell::picture_window_rect(state, 3));
        select_window(*m, 0);
        open_window(*m, 2, shell::picture_window_rect(state, 2));
    }

    // A picture no clearing could make: diagonal hatching in colours 1 and 2.
    void draw_picture_in(int n) {
        const int keep = current_window(*m);
        select_window(*m, n);
        set_colours(*m, 1, 2);
        set_fill_pattern(*m, 11);
        clear_window(*m, n);
        set_fill_pattern(*m, 0);
        select_window(*m, keep);
    }

    std::vector<std::uint8_t> pixels_of(int n) const {
        const Rect r = window_rect(*m, n);
        std::vector<std::uint8_t> out;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) out.push_back(static_cast<std::uint8_t>(screen_pixel(*m, x, y)));
        }
        return out;
    }

    bool window_is_plain(int n, int colour) const {
        for (std::uint8_t p : pixels_of(n)) {
            if (p != colour) return false;
        }
        return true;
    }

    // Text-grid rows of window n (in the snapshot) holding any pixel of colour ink.
    std::set<int> inked_rows(int n, int ink) const {
        const Rect r = window_rect(*m, n);
        const int cell = cell_height(*m);
        std::set<int> rows;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                if (platform::screen_pixels(shown())[static_cast<std::size_t>(y) * m->video.width + x] == ink) rows.insert((y - r.y) / cell + 1);
            }
        }
        return rows;
    }

    // Whether the snapshot has ink in the cells of (column .. column + count - 1, row) of window n.
    bool snapshot_has_ink(int n, int column, int count, int row, int ink) const {
        const Rect r = window_rect(*m, n);
        const int cell = cell_height(*m);
        for (int y = r.y + cell_y(*m, row); y < r.y + cell_y(*m, row) + cell; ++y) {
            for (int x = r.x + cell_x(column); x < r.x + cell_x(column + count); ++x) {
                if (y < m->video.height && x < m->video.width &&
                    platform::screen_pixels(shown())[static_cast<std::size_t>(y) * m->video.width + x] == ink) {
                    return true;
                }
            }
        }
        return false;
    }

    // The machine as the script's "snapshot shown" line saw it.
    const Machine& shown() const { return host.snapshot("shown"); }
    int ink_at_snapshot() const { return reduce_colour(shown(), shown().draw.fg); }

    test_support::ScriptHost host;
    std::unique_ptr<Machine> m;
    shell::Program program{};
};

// --- the "Weiter ?" prompt ---

struct PromptCase {
    Screen screen;
    int row;     // text-grid row of the prompt for reference row 23
    int column;
    int length;
};

class PromptRow : public Dialogs, public ::testing::WithParamInterface<PromptCase> {};

TEST_P(PromptRow, TitlePagePromptLandsOnTheScaledRow) {
    const PromptCase& c = GetParam();
    start(c.screen);
    host.play("snapshot shown\nkey Return\n");
    shell::show_title_page(*m, state, program);
    const int ink = ink_at_snapshot();
    EXPECT_TRUE(snapshot_has_ink(0, c.column, c.length, c.row, ink)) << "prompt on row " << c.row;
    EXPECT_FALSE(snapshot_has_ink(0, c.column, c.length, c.row - 1, ink)) << "nothing on the row above";
    EXPECT_FALSE(snapshot_has_ink(0, c.column, c.length, c.row + 1, ink)) << "nothing on the row below";
    EXPECT_EQ(host.lines_left(), 0u);
}

// screen            row  column  length of the prompt
INSTANTIATE_TEST_SUITE_P(
    Screens, PromptRow,
    ::testing::Values(PromptCase{vga_on_ega_card, 27, 19, 18},  // trunc(23 * 1.2)
                      PromptCase{vga, 55, 19, 18},              // trunc(23 * 480 / 200)
                      PromptCase{ega, 23, 19, 18},
                      PromptCase{cga_640, 23, 19, 18},
                      PromptCase{hercules, 40, 19, 18},         // trunc(23 * 1.74)
                      PromptCase{cga_320, 23, 2, 9}),
    [](const auto& info) {
        std::string name = info.param.screen.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    });

TEST_F(Dialogs, TitlePageTextStandsOutOnEveryScreen) {
    for (const Screen& s : {vga, ega, cga_320, cga_640, hercules}) {
        start(s);
        host.play("snapshot shown\nkey Return\n");
        shell::show_title_page(*m, state, program);
        EXPECT_NE(ink_at_snapshot(), reduce_colour(*m, m->windows.desktop_bg)) << s.name;
    }
}

TEST_F(Dialogs, WaitForContinueEndsAtOnceWhileAButtonIsHeld) {
    for (const int button : {button_left, button_right}) {
        start(vga);
        set_mouse(*m, 100, 100, button);
        host.play("key x\n");
        shell::wait_for_continue(*m, state, 23);
        EXPECT_EQ(host.lines_left(), 1u) << "the wait ended before the keyboard was needed";
    }
}

TEST_F(Dialogs, WaitForContinueTakesTheKeyThatEndsIt) {
    start(vga);
    host.play("key x\n");
    shell::wait_for_continue(*m, state, 23);
    EXPECT_EQ(m->input.key_count, 0);
}

TEST_F(Dialogs, WaitForContinueWaitsForAPressedButton) {
    start(vga);
    // Machine time runs on while it waits: the press comes a tick later.
    host.play("wait 1\npress 100 100\n");
    shell::wait_for_continue(*m, state, 23);
    EXPECT_EQ(host.lines_left(), 0u);
    EXPECT_GE(machine_units(*m), units_per_tick);
}

// --- the information page ---

TEST_F(Dialogs, InformationTextsOfBothProgramsAreReadWhole) {
    struct Case {
        const shell::ProgramTexts& table;
        int count;
        int quoted;             // a text quoted exactly
        const char* quoted_text;
    };
    const Case cases[] = {
        {kehrwelt::german_texts, 23, 2, " Die Darstellungen unserer Welt nach"},
        {kehrwelt::german_texts, 23, 9, "Fragestellungen:"},
        {sonnbahn::german_texts, 22, 2, " Das GEOZENTRISCHE System von Ptole-"},
        {sonnbahn::german_texts, 22, 22, " Die Radien sind nicht maßstäblich!"},
    };
    for (const Case& c : cases) {
        state.dialogs = shell::Dialogs{};
        use_program(c.table, false);
        EXPECT_EQ(state.dialogs.info_line_count, c.count);
        EXPECT_EQ(state.dialogs.info_lines[static_cast<std::size_t>(c.quoted)], c.quoted_text);
        EXPECT_EQ(state.dialogs.info_lines[1], " ");
        EXPECT_EQ(state.dialogs.info_lines[8], "");
        EXPECT_EQ(state.dialogs.info_lines[10], "");
        EXPECT_EQ(state.dialogs.info_lines[static_cast<std::size_t>(c.count + 1)], "") << "nothing after the last text";
        for (int n = 1; n <= c.count; ++n) {
            EXPECT_LE(decode_utf8(state.dialogs.info_lines[static_cast<std::size_t>(n)]).size(), 37u) << "text " << n;
        }
    }
}

TEST_F(Dialogs, AnInformationTableLongerThanThePageIsCutAtThirtyTexts) {
    const std::vector<const char*> lines(40, "x");
    shell::ProgramTexts table = kehrwelt::german_texts;
    table.info_lines = lines;
    use_program(table, false);
    EXPECT_EQ(state.dialogs.info_line_count, 30);
}

struct InfoPageCase {
    Screen screen;
    bool kehrwelt;
    std::set<int> inked;  // rows of window 2 with text or prompt
};

class InformationPage : public Dialogs, public ::testing::WithParamInterface<InfoPageCase> {};

TEST_P(InformationPage, ShowsItsTextsAndThePromptOnTheirRows) {
    const InfoPageCase& c = GetParam();
    if (c.kehrwelt) {
        use_program(kehrwelt::german_texts, true);
    } else {
        use_program(sonnbahn::german_texts, false);
    }
    start(c.screen);
    open_pictures();
    // Plain cells, so every glyph pixel stands out from the cleared window.
    set_fill_pattern(*m, 0);
    // The narrow screens wait a moment before the prompt; the snapshot is
    // taken while the prompt waits.
    host.play("wait 1\nsnapshot shown\nkey Return\n");
    shell::show_info_page(*m, state, program);
    EXPECT_EQ(inked_rows(2, ink_at_snapshot()), c.inked);
}

std::set<int> rows(std::initializer_list<std::pair<int, int>> ranges) {
    std::set<int> out;
    for (auto [from, to] : ranges) {
        for (int r = from; r <= to; ++r) out.insert(r);
    }
    return out;
}

// Text 1 is a space and texts 8 and 10 are empty, so they leave no ink.
INSTANTIATE_TEST_SUITE_P(
    Screens, InformationPage,
    ::testing::Values(
        // kehrwelt on EGA: texts 8 and 10 left out, 21 rows, prompt on row 22.
        InfoPageCase{ega, true, rows({{2, 22}})},
        // kehrwelt on VGA: all 23 texts, prompt on row trunc(22 * 2.4).
        InfoPageCase{vga, true, rows({{2, 7}, {9, 9}, {11, 23}, {52, 52}})},
        // sonnbahn keeps its blank lines on EGA, so its texts fill the 22
        // rows the window shows whole; the prompt takes row 21, the free row
        // above the last text; the same on CGA 640, whose window shows 21.
        InfoPageCase{ega, false, rows({{2, 7}, {9, 9}, {11, 19}, {21, 22}})},
        InfoPageCase{cga_640, false, rows({{2, 7}, {9, 9}, {11, 19}, {21, 22}})},
        // kehrwelt's 21 texts on CGA 640 fill the 21 rows the window shows
        // whole; the prompt's row 22 is shown only in part, so it takes the
        // one free row above, the first.
        InfoPageCase{cga_640, true, rows({{1, 21}})},
        // On Hercules the prompt's row trunc(22 * 1.74) = 38 lies below the
        // 37 rows the window shows whole: it takes the last of them.
        InfoPageCase{hercules, true, rows({{2, 21}, {37, 37}})},
        InfoPageCase{hercules, false, rows({{2, 7}, {9, 9}, {11, 19}, {22, 22}, {37, 37}})},
        // CGA 320: texts 20 and 21 left out; kehrwelt also without 8 and 10,
        // so its 19 rows and the prompt on row 21 fit the window.
        InfoPageCase{cga_320, true, rows({{2, 19}, {21, 21}})},
        InfoPageCase{cga_320, false, rows({{2, 7}, {9, 9}, {11, 19}, {20, 21}})},
        // No adapter: no texts, only the prompt.
        InfoPageCase{fallback, true, rows({{21, 21}})}));

// On two colours the page comes after start-up's colour 7 (0 on 1); logical
// colour 2 sets only the foreground, so the page must bring its own black.
TEST_F(Dialogs, OnTwoColoursTheInformationPageIsWhiteOnBlack) {
    for (const Screen& s : {cga_640, hercules}) {
        SCOPED_TRACE(s.name);
        start(s);
        open_pictures();
        shell::set_logical_colour(*m, state, 7);
        set_fill_pattern(*m, 0);
        host.play("snapshot shown\nkey Return\n");
        shell::show_info_page(*m, state, program);
        EXPECT_TRUE(snapshot_has_ink(2, 2, 10, 2, 1)) << "white letters of text 2";
        EXPECT_TRUE(snapshot_has_ink(2, 2, 10, 2, 0)) << "on black";
    }
}

// The 320-pixel screen's left picture has 19 columns; the texts have up to
// 37 and run on over the right picture. The strip of page between the
// pictures, painted over meanwhile, is the page again afterwards.
TEST_F(Dialogs, OnTheNarrowScreenTheInformationPageSpansBothPictures) {
    start(cga_320);
    shell::open_page_window(*m, state);
    open_pictures();
    const Rect left = window_rect(*m, 2);
    const Rect right = window_rect(*m, 3);
    const auto gap_pixels = [&](const std::vector<std::uint8_t>& screen) {
        std::vector<std::uint8_t> out;
        for (int y = left.y; y < left.y + left.h; ++y) {
            for (int x = left.x + left.w; x < right.x; ++x) out.push_back(screen[static_cast<std::size_t>(y) * 320 + x]);
        }
        return out;
    };
    const auto gap_before = gap_pixels(m->video.pixels);
    host.play("snapshot shown\nkey Return\n");
    shell::show_info_page(*m, state, program);
    EXPECT_TRUE(snapshot_has_ink(3, 1, 19, 2, ink_at_snapshot())) << "text 2 goes on over the right picture";
    EXPECT_NE(gap_pixels(platform::screen_pixels(shown())), gap_before) << "the texts cross the gap";
    EXPECT_EQ(gap_pixels(m->video.pixels), gap_before);
    EXPECT_FALSE(window_is_open(*m, 4));
    EXPECT_EQ(current_window(*m), 2);
}

struct AfterPageCase {
    Screen screen;
    bool picture_comes_back;
};

class AfterInformationPage : public Dialogs, public ::testing::WithParamInterface<AfterPageCase> {};

TEST_P(AfterInformationPage, TheLeftPictureComesBackOnlyWhereItWasSaved) {
    const AfterPageCase& c = GetParam();
    start(c.screen);
    open_pictures();
    draw_picture_in(2);
    draw_picture_in(3);
    const auto picture = pixels_of(2);
    host.play("key Return\n");
    shell::show_info_page(*m, state, program);
    EXPECT_EQ(current_window(*m), 2);
    if (c.picture_comes_back) {
        EXPECT_EQ(pixels_of(2), picture);
    } else {
        EXPECT_TRUE(window_is_plain(2, state.display.window_background));
    }
    EXPECT_TRUE(window_is_plain(3, state.display.window_background)) << "the right picture is always cleared";
}

INSTANTIATE_TEST_SUITE_P(Screens, AfterInformationPage,
                         ::testing::Values(AfterPageCase{fallback, true}, AfterPageCase{cga_640, false},
                                           AfterPageCase{hercules, false}, AfterPageCase{cga_320, true},
                                           AfterPageCase{ega, true}, AfterPageCase{vga, false}));

TEST_F(Dialogs, InTheRightViewTheSavedLeftPictureGoesIntoTheRightWindow) {
    start(ega);
    open_pictures();
    draw_picture_in(2);
    const auto picture = pixels_of(2);
    view_for_test = shell::Pictures::right;
    host.play("key Return\n");
    shell::show_info_page(*m, state, program);
    EXPECT_EQ(current_window(*m), 3);
    EXPECT_EQ(pixels_of(3), picture);
    EXPECT_TRUE(window_is_plain(2, state.display.window_background));
}

// --- strips ---

class Strips : public Dialogs {
protected:
    void SetUp() override {
        Dialogs::SetUp();
        start(vga);
        // Each screen row in its own colour, so a block tells where it came from.
        for (int y = 0; y < 480; ++y) {
            for (int x = 0; x < 640; ++x) m->video.pixels[static_cast<std::size_t>(y) * 640 + x] = y % 16;
        }
    }
};

TEST_F(Strips, BordersDivideTheHeightAndNeighboursShareTheirRow) {
    const shell::Strips saved = shell::save_strips(*m, 2, 10, 5, 20, 3);
    // borders 10, 13, 16, 20
    struct Expected {
        int first_row;
        int height;
    };
    constexpr Expected strips[] = {{10, 4}, {13, 4}, {16, 5}};
    ASSERT_EQ(saved.size(), std::size(strips));
    for (std::size_t i = 0; i < saved.size(); ++i) {
        const Block& b = saved[i];
        EXPECT_EQ(b.w, 4) << "strip " << i;
        EXPECT_EQ(b.h, strips[i].height) << "strip " << i;
        EXPECT_EQ(b.pixels.front(), strips[i].first_row % 16) << "strip " << i;
    }
}

TEST_F(Strips, OneRowInOneStripSavesExactlyThatRow) {
    const shell::Strips saved = shell::save_strips(*m, 0, 7, 313, 7, 1);
    ASSERT_EQ(saved.size(), 1u);
    const Block& b = saved.front();
    EXPECT_EQ(b.w, 314);
    EXPECT_EQ(b.h, 1);
    EXPECT_EQ(b.pixels.front(), 7);
}

TEST_F(Strips, RestoringPutsTheRectangleBackExactly) {
    open_window(*m, 2, {10, 35, 308, 434});
    const shell::Strips saved = shell::save_strips(*m, 3, 5, 200, 300, 40);
    const auto before = m->video.pixels;
    set_colours(*m, 12, 12);
    set_fill_pattern(*m, 8);
    clear_window(*m, 2);
    shell::restore_strips(*m, saved, 3, 5, 300);
    for (int y = 0; y < 480; ++y) {
        for (int x = 0; x < 640; ++x) {
            const bool inside = x >= 13 && x <= 210 && y >= 40 && y <= 335;
            const bool in_window = x >= 10 && x < 318 && y >= 35 && y < 469;
            const int expected = inside || !in_window ? before[static_cast<std::size_t>(y) * 640 + x] : 12;
            ASSERT_EQ(screen_pixel(*m, x, y), expected) << "at " << x << ", " << y;
        }
    }
}

TEST_F(Strips, NoStripsSaveNothingAndPutNothingBack) {
    for (const int n : {0, -3}) {
        EXPECT_TRUE(shell::save_strips(*m, 0, 0, 10, 10, n).empty()) << n;
    }
    const auto before = m->video.pixels;
    shell::restore_strips(*m, {}, 0, 0, 10);
    EXPECT_TRUE(m->video.pixels == before);
}

// --- number entry ---

TEST_F(Dialogs, NumbersAreShownShortestFirst) {
    EXPECT_EQ(shell::format_number(1.0), "1");
    EXPECT_EQ(shell::format_number(2.5), "2.5");
    EXPECT_EQ(shell::format_number(19.99), "19.99");
    EXPECT_EQ(shell::format_number(-0.125), "-0.125");
}

struct TypedAnswer {
    const char* script;  // the keys typed, Return last
    double expected;
};

class AskNumber : public Dialogs, public ::testing::WithParamInterface<TypedAnswer> {};

TEST_P(AskNumber, GivesTheNumberTheAnswerBeginsWith) {
    start(vga);
    host.play(GetParam().script);
    const double value = shell::ask_number(*m, state, 3.5, "Zeitschritt", 3, 2);
    EXPECT_DOUBLE_EQ(value, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Answers, AskNumber,
    ::testing::Values(TypedAnswer{"key Return\n", 3.5},  // Return alone keeps the default
                      TypedAnswer{"type 5abc\n", 5}, TypedAnswer{"type abc\n", 0}, TypedAnswer{"type  7\n", 7},
                      TypedAnswer{"type 19.99\n", 19.99}, TypedAnswer{"type -1\n", -1},
                      TypedAnswer{"type  2.5x\n", 2.5}, TypedAnswer{"type .5\n", 0.5},
                      TypedAnswer{"type 1e2\n", 100}, TypedAnswer{"type 2e\n", 2}, TypedAnswer{"type -\n", 0},
                      TypedAnswer{"type 1e999\n", 0},
                      TypedAnswer{"key 1\nkey 2\nkey Backspace\ntype 3\n", 13},
                      TypedAnswer{"key 8\nkey Backspace\nkey Return\n", 3.5}));

TEST_F(Dialogs, AskNumberReadsOnTheFirstSpaceAfterThePrompt) {
    struct Case {
        const char* prompt;
        int column;  // of the first space: column + characters of the prompt
    };
    constexpr Case cases[] = {{"Zeitschritt", 13}, {"Schrittgröße", 14}};
    for (const Case& c : cases) {
        start(vga);
        host.play("snapshot shown\nkey Return\n");
        shell::ask_number(*m, state, 1, c.prompt, 3, 2.9);
        EXPECT_EQ(shown().text.column, c.column) << c.prompt;
        EXPECT_EQ(shown().text.row, 7) << "trunc(3 * 2.4)";
    }
}

// A refused answer is asked for again with the refused value as default:
// the field then shows that default alone. "Zeitschritt dt = <1 d>" has 22
// characters, so "2e+13" stands in columns 27 to 31 and columns 32 to the
// box's right edge (x 248 to 305 of its 306) are the box's colour 3, where
// the 14 digits typed before reached column 36.
TEST_F(Dialogs, ANumberAskedAgainShowsItsDefaultAlone) {
    struct Case {
        Screen screen;
        int row;  // trunc(1 * row_scale)
    };
    const Case cases[] = {{vga, 2}, {ega, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.name);
        start(c.screen);
        open_pictures();
        set_fill_pattern(*m, 0);
        shell::open_entry_box(*m, state);
        host.play("type 20000000000000\nsnapshot shown\ntype 1\n");
        const char* prompt = "Zeitschritt dt = <1 d>";
        ASSERT_EQ(shell::ask_number(*m, state, 1, prompt, 1, 1), 2e13);
        ASSERT_EQ(shell::ask_number(*m, state, 2e13, prompt, 1, 1), 1);
        EXPECT_TRUE(snapshot_has_ink(1, 27, 5, c.row, 5)) << "the default";
        const Rect box = window_rect(*m, 1);
        const int top = box.y + cell_y(*m, c.row);
        for (int y = top; y < top + cell_height(*m); ++y) {
            for (int x = box.x + 248; x < box.x + box.w; ++x) {
                ASSERT_EQ(platform::screen_pixels(shown())[static_cast<std::size_t>(y) * m->video.width + x], 3) << "at " << x << ", " << y;
            }
        }
    }
}

// --- the entry box ---

TEST_F(Dialogs, EntryBoxOnVgaIsAOneLineWindowOverTheLeftPicture) {
    start(vga);
    open_pictures();
    set_fill_pattern(*m, 0);
    shell::open_entry_box(*m, state);
    const Rect r = window_rect(*m, 1);
    EXPECT_EQ(r.x, 10);
    EXPECT_EQ(r.y, 96);
    EXPECT_EQ(r.w, 306);
    EXPECT_EQ(r.h, 24);
    EXPECT_EQ(current_window(*m), 1);
    EXPECT_EQ(m->draw.fg, 5);
    EXPECT_EQ(m->draw.bg, 3);
    EXPECT_EQ(state.display.window_background, 5);
    EXPECT_EQ(m->windows.desktop_fg, 3);
    EXPECT_EQ(m->windows.desktop_bg, 5);
    EXPECT_TRUE(window_is_plain(1, 3));
}

TEST_F(Dialogs, EntryBoxOnTheTwoColourScreenUsesItsTwoColours) {
    start(cga_640);
    open_pictures();
    shell::open_entry_box(*m, state);
    EXPECT_EQ(m->draw.fg, 0);
    EXPECT_EQ(m->draw.bg, 1);
    EXPECT_EQ(state.display.window_background, 0);
    EXPECT_EQ(m->windows.desktop_fg, 1);
    EXPECT_EQ(m->windows.desktop_bg, 0);
}

TEST_F(Dialogs, ClosingTheEntryBoxBringsBackTheSavedBandOnEga) {
    start(ega);
    open_pictures();
    draw_picture_in(2);
    const auto picture = pixels_of(2);
    shell::open_entry_box(*m, state);
    shell::close_entry_box(*m, state);
    EXPECT_FALSE(window_is_open(*m, 1));
    EXPECT_EQ(current_window(*m), 2);
    // The band: rows trunc(210 / 20) = 10 to 210, the window's whole width.
    const auto now = pixels_of(2);
    const int background = state.display.window_background;
    for (int y = 0; y < 311; ++y) {
        const bool in_band = y >= 10 && y <= 210;
        for (int x = 0; x < 308; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * 308 + x;
            ASSERT_EQ(now[i], in_band ? picture[i] : background) << "at " << x << ", " << y;
        }
    }
}

TEST_F(Dialogs, ClosingTheEntryBoxOnVgaClearsBothPictures) {
    start(vga);
    open_pictures();
    draw_picture_in(2);
    draw_picture_in(3);
    shell::open_entry_box(*m, state);
    shell::close_entry_box(*m, state);
    EXPECT_EQ(current_window(*m), 2);
    EXPECT_EQ(window_rect(*m, 2).y, 35);
    EXPECT_TRUE(window_is_plain(2, 9));
    EXPECT_TRUE(window_is_plain(3, 9));
}

// --- boxes ---

TEST_F(Dialogs, AuthorBoxOnCga320IsShownInTheTitlePagePalette) {
    start(cga_320);
    host.play("snapshot shown\nanswer 1\n");
    shell::show_author_box(*m, state, program);
    EXPECT_EQ(shown().video.cga_palette, 0);
    EXPECT_EQ(m->video.cga_palette, 1);
}

// The message box is the exclamation alert of its text with one "OK"
// button, closed by its key or its button alike.
TEST_F(Dialogs, TheMessageBoxShowsItsTextWithOneOkButton) {
    start(vga);
    host.play("snapshot shown\nkey Return\n");
    alert_box(*m, 1, "Im Erdball!", 1, "OK");
    const std::vector<std::uint8_t> reference = platform::screen_pixels(shown());
    for (const char* closing : {"key Return\n", "answer 1\n"}) {
        host.play(std::string("snapshot shown\n") + closing);
        shell::show_message(*m, "Im Erdball!");
        EXPECT_TRUE(platform::screen_pixels(shown()) == reference) << closing;
        EXPECT_EQ(host.lines_left(), 0u) << closing;
    }
    host.play("snapshot shown\nkey Return\n");
    shell::show_message(*m, "Rechnung beendet!");
    EXPECT_FALSE(platform::screen_pixels(shown()) == reference) << "another text, another box";
}

}  // namespace
