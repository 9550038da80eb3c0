// The real executables, run headless from scripts as a teacher or a test
// would run them: the start-up screen read back from snapshots, and the
// messages and exit statuses of scripts that go wrong.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/snapshot.h"
#include "platform/text.h"
#include "support/process.h"
#include "support/screen_text.h"

namespace {

using test_support::ProcessResult;

ProcessResult run_program(const std::string& arguments) {
    return test_support::run_command(test_support::program_path(arguments) + " 2>&1");
}

class ProgramRuns : public ::testing::Test {
protected:
    std::string folder = ::testing::TempDir();
    std::string path(const std::string& name) const { return folder + "/weltbilder_e2e_" + name; }
    std::string write_script(const std::string& name, const std::string& text) const {
        const std::string p = path(name);
        std::ofstream(p) << text;
        return p;
    }
    // The file's bytes; "(missing)" when there is none.
    static std::string bytes_of(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) return "(missing)";
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
};

// A pixel of the start-up screen, or a pair of neighbours that must form a
// checkerboard of two colours.
struct Sample {
    int x;
    int y;
    int colour;
    int right_neighbour;  // colour at (x + 1, y); -1 when not checked
};

struct StartupCase {
    const char* adapter;
    const char* answers;  // script lines before the title page
    int width;
    int height;
    Sample desktop;
    Sample page;
    Sample hollow;
    Sample normal;
};

// On EGA and VGA the page is colour 5 (the redefined magenta), the left
// picture window colour 3 and the right one colour 9; on the CGA and
// Hercules screens the windows are checkerboards of their colour pairs.
// adapter    answers          size        desktop           page              left picture       right picture
const StartupCase startup_cases[] = {
    {"vga",      "",                640, 480, {2, 25, 3, -1},  {6, 30, 5, -1},   {100, 100, 3, -1}, {400, 100, 9, -1}},
    {"ega",      "answer 1\n",      640, 350, {2, 20, 3, -1},  {6, 23, 5, -1},   {100, 100, 3, -1}, {400, 100, 9, -1}},
    {"ega",      "answer 2\n",      640, 480, {2, 25, 3, -1},  {6, 30, 5, -1},   {100, 100, 3, -1}, {400, 100, 9, -1}},
    {"cga",      "answer 1\n",      640, 200, {1, 13, 1, -1},  {6, 14, 1, 0},    {100, 100, 1, 0},  {401, 100, 1, 0}},
    {"cga",      "answer 2\n",      320, 200, {1, 13, 3, -1},  {4, 14, 0, 2},    {50, 100, 0, 2},   {201, 100, 1, 3}},
    {"hercules", "",                720, 348, {1, 19, 1, -1},  {6, 20, 1, 0},    {100, 100, 1, 0},  {401, 100, 1, 0}},
};

TEST_F(ProgramRuns, KehrweltStartUpScreenOnEveryScreenType) {
    int n = 0;
    for (const auto& c : startup_cases) {
        SCOPED_TRACE(std::string(c.adapter) + " " + c.answers);
        const std::string script = write_script("startup.script", std::string(c.answers) + "key Return\n");
        const std::string shot = path("startup" + std::to_string(n++) + ".png");
        const ProcessResult r = run_program(std::string("kehrwelt --headless --adapter ") + c.adapter + " --script " + script +
                          " --snapshot " + shot);
        ASSERT_EQ(r.status, 0) << r.out;
        frontends::IndexedImage image;
        std::string error;
        ASSERT_TRUE(frontends::read_indexed_png(shot, image, error)) << error;
        EXPECT_EQ(image.width, c.width);
        EXPECT_EQ(image.height, c.height);
        for (const Sample& s : {c.desktop, c.page, c.hollow, c.normal}) {
            EXPECT_EQ(image.at(s.x, s.y), s.colour) << "at (" << s.x << ", " << s.y << ")";
            if (s.right_neighbour >= 0) {
                EXPECT_EQ(image.at(s.x + 1, s.y), s.right_neighbour) << "right of (" << s.x << ", " << s.y << ")";
                EXPECT_EQ(image.at(s.x, s.y + 1), s.right_neighbour) << "below (" << s.x << ", " << s.y << ")";
            }
        }
        std::remove(shot.c_str());
    }
}

TEST_F(ProgramRuns, ScriptFaultsGiveTheirMessageAndStatus) {
    struct Case {
        const char* what;
        const char* script;
        const char* extra_options;
        int status;
        const char* message;
    };
    const Case cases[] = {
        {"a bad line", "key Return\nmenu one 1\n", "", 3, ":2: "},
        {"a line the program never takes", "answer 1\n", "", 3, ":1: "},
        {"a failing pixel check", "key Return\npixel 100 100 7\n", "", 4, ":2: "},
        {"an unwritable snapshot line", "key Return\nsnapshot /nonexistent/dir/a.png\n", "", 3, "/nonexistent/dir/a.png"},
        {"an unwritable final snapshot", "key Return\n", " --snapshot /nonexistent/dir/b.png", 3, "/nonexistent/dir/b.png"},
        {"DESK Quit ends the program", "key Return\nmenu 1 1\n# that was all\n", "", 0, ""},
        {"a line after DESK Quit", "key Return\nmenu 1 1\npixel 1 1 1\n", "", 3,
         ":3: \"pixel 1 1 1\" was not taken: the program has ended\n"},
        {"an answer the author box does not have", "key Return\nmenu 1 4\nanswer 2\n", "", 3,
         ":3: \"answer 2\" does not fit: the alert box has 1 button\n"},
        {"a menu the bar does not have", "key Return\nmenu 5 1\n", "", 3,
         ":2: \"menu 5 1\" does not fit: the menu bar has 4 menus\n"},
        {"an entry the menu does not have", "key Return\nmenu 2 9\n", "", 3,
         ":2: \"menu 2 9\" does not fit: menu 2 has 3 entries\n"},
        {"an escape typed as text", "type \x1B\n", "", 3, ":1: the text holds the control character \"\\x1B\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string script = write_script("fault.script", c.script);
        const ProcessResult r = run_program("kehrwelt --headless --script " + script + c.extra_options);
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << r.out;
    }
}

TEST_F(ProgramRuns, SonnbahnStartsToItsMainLoopOnVga) {
    const std::string script = write_script("sonnbahn.script", "key Return\npixel 400 100 9\npixel 100 100 9\n");
    const ProcessResult r = run_program("sonnbahn --headless --script " + script);
    EXPECT_EQ(r.status, 0) << r.out;
}

// The bar on VGA: DESK spans x 4 to 59 of the top 19 rows; its fourth entry,
// "Autor", lies at y 79 to 98. The author box is drawn in colour 15 at the
// centre of the screen, over the left picture (colour 3).
TEST_F(ProgramRuns, MenuEntriesAreChosenWithTheMouseAndWithTheKeyboard) {
    struct Case {
        const char* what;
        const char* choice;
    };
    const Case cases[] = {
        {"mouse", "click 20 8\nclick 30 88\n"},
        {"keyboard", "key F10\nkey Down\nkey Down\nkey Down\nkey Return\n"},
        {"hot key", "key F10\nkey a\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string script = write_script(
            "menu.script", std::string("key Return\n") + c.choice +
                               "pixel 215 300 15\npixel 600 400 9\nanswer 1\npixel 215 300 3\nmenu 1 1\n");
        const ProcessResult r = run_program("kehrwelt --headless --script " + script);
        EXPECT_EQ(r.status, 0) << r.out;
    }
}

// SERVICE "Farbmodus" with "Mono", then "Bildschirm löschen": the left
// picture is filled with pattern 6 (rows AA and FF), the right one with
// pattern 4 (rows AA and 55), both white on black.
TEST_F(ProgramRuns, MonoScreenClearingFillsThePicturesWithTheirPatterns) {
    const std::string script = write_script("mono.script",
                                            "key Return\n"
                                            "menu 4 3\nanswer 2\n"
                                            "menu 4 1\n"
                                            "pixel 11 35 15\npixel 10 36 15\npixel 11 36 0\n"
                                            "pixel 322 36 15\npixel 323 36 0\npixel 322 37 0\npixel 323 37 15\n");
    const ProcessResult r = run_program("kehrwelt --headless --script " + script);
    EXPECT_EQ(r.status, 0) << r.out;
}

// A script may end with the click on a menu entry: the entry is chosen, and
// the run ends at the program's next request, the author box on view.
TEST_F(ProgramRuns, AScriptEndingWithAClickOnAnEntryChoosesIt) {
    const std::string script = write_script("last_click.script", "key Return\nclick 20 8\nclick 30 88\n");
    const std::string shot = path("last_click.png");
    const ProcessResult r = run_program("kehrwelt --headless --script " + script + " --snapshot " + shot);
    ASSERT_EQ(r.status, 0) << r.out;
    frontends::IndexedImage image;
    std::string error;
    ASSERT_TRUE(frontends::read_indexed_png(shot, image, error)) << error;
    EXPECT_EQ(image.at(215, 300), 15) << "the author box";
    std::remove(shot.c_str());
}

// What the programs say is read back whole from the screen, glyph by glyph,
// in the run's last snapshot. On the 320-pixel screen an alert line has
// room for (320 - 2 - 2 * 4 - 16 - 4) / 8 = 36 characters, so the two
// prompts of 38 are broken before "Normalwelt" and the box has a line more,
// 10 pixels below. On EGA sonnbahn's page fills window 2's 22 rows (311
// pixels of 14), so the prompt goes to row 21, the free one above the last
// text, which stays whole.
TEST_F(ProgramRuns, PromptsAndPagesAreReadWholeFromTheScreen) {
    struct Case {
        const char* what;
        const char* command;
        const char* script;
        int font_height;
        std::vector<std::string> lines;
        int line_step;  // pixels from one line to the next, 0: not in one column
    };
    const Case cases[] = {
        {"Linie on CGA 320", "kehrwelt --adapter cga",
         "answer 2\nkey Return\nmenu 2 3\nmenu 3 1\nanswer 1\nanswer 1\nanswer 1\nclick 237 33\n", 8,
         {"Definiere Schussrichtung in", "Normalwelt"}, 10},
        {"Gravitationszug on CGA 320", "kehrwelt --adapter cga",
         "answer 2\nkey Return\nmenu 2 3\nmenu 3 7\nanswer 1\nanswer 1\nanswer 1\nclick 230 100\n", 8,
         {"Definiere Gleisrichtung in", "Normalwelt"}, 10},
        {"the start point's two lines on CGA 320, as they were", "kehrwelt --adapter cga",
         "answer 2\nkey Return\nmenu 2 3\nmenu 3 7\nanswer 1\nanswer 1\n", 8,
         {"Definiere Startpunkt in Normalwelt", "im Erdinneren"}, 10},
        {"Linie on EGA, one line", "kehrwelt --adapter ega",
         "answer 1\nkey Return\nmenu 2 3\nmenu 3 1\nanswer 1\nanswer 1\nanswer 1\nclick 474 56\n", 14,
         {"Definiere Schussrichtung in Normalwelt"}, 0},
        {"sonnbahn's information page on EGA", "sonnbahn --adapter ega", "answer 1\nkey Return\nmenu 1 3\n", 14,
         {"Die Radien sind nicht maßstäblich!", "der Erde stehen?", "Weiter ?  <RETURN>"}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string script = write_script("read_whole.script", c.script);
        const std::string shot = path("read_whole.png");
        const ProcessResult r = run_program(std::string(c.command) + " --headless --script " + script + " --snapshot " + shot);
        ASSERT_EQ(r.status, 0) << r.out;
        frontends::IndexedImage image;
        std::string error;
        ASSERT_TRUE(frontends::read_indexed_png(shot, image, error)) << error;
        std::remove(shot.c_str());
        const platform::Font& font = c.font_height == 8 ? platform::font_8x8() : platform::font_8x14();
        std::vector<test_support::TextPlace> places;
        bool all_found = true;
        for (const std::string& line : c.lines) {
            places.push_back(test_support::find_text(image, font, line));
            EXPECT_TRUE(places.back().found()) << "\"" << line << "\" is not on the screen whole";
            all_found = all_found && places.back().found();
        }
        if (c.line_step == 0 || !all_found) continue;
        for (std::size_t i = 1; i < places.size(); ++i) {
            EXPECT_EQ(places[i].x, places[0].x) << c.lines[i];
            EXPECT_EQ(places[i].y, places[i - 1].y + c.line_step) << c.lines[i];
        }
    }
}

// A run that ends while the author box waits for its button: the final
// snapshot shows the box, as it was on view, not the screen beneath it.
TEST_F(ProgramRuns, TheFinalSnapshotShowsADialogStillOpen) {
    const std::string script = write_script("open_dialog.script", "key Return\nmenu 1 4\n");
    const std::string shot = path("open_dialog.png");
    const ProcessResult r = run_program("kehrwelt --headless --script " + script + " --snapshot " + shot);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("waits for an answer"), std::string::npos) << r.out;
    frontends::IndexedImage image;
    std::string error;
    ASSERT_TRUE(frontends::read_indexed_png(shot, image, error)) << error;
    EXPECT_EQ(image.at(215, 300), 15) << "inside the box";
    EXPECT_EQ(image.at(100, 100), 3) << "the left picture around it";
    std::remove(shot.c_str());
}

// The same script twice gives the same files, byte for byte: machine time in
// a headless run is exact, so every picture and every printed byte is too.
TEST_F(ProgramRuns, TheSameScriptTwiceGivesTheSameSnapshotsAndPrinterFiles) {
    struct Case {
        const char* program;
        const char* options;
        const char* script;  // $ stands for the run's file prefix
    };
    const Case cases[] = {
        {"kehrwelt", "--adapter ega",
         "answer 2\nkey Return\nmenu 1 3\nsnapshot $a.png\nkey Return\nmenu 4 3\nanswer 2\nmenu 4 1\n"
         "steps 20\nsnapshot $b.png\nmenu 1 4\n"},
        {"sonnbahn", "--adapter cga", "answer 2\nkey Return\nsteps 60\nsnapshot $a.png\nmenu 5 1\nkey F10\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.program);
        std::string files[2];
        for (int run = 0; run < 2; ++run) {
            const std::string prefix = path(std::string(c.program) + "_run" + std::to_string(run) + "_");
            std::string script = c.script;
            for (std::size_t at = script.find('$'); at != std::string::npos; at = script.find('$')) {
                script.replace(at, 1, prefix);
            }
            std::remove((prefix + "printer").c_str());
            const ProcessResult r = run_program(std::string(c.program) + " --headless " + c.options + " --script " +
                                                write_script("same.script", script) + " --snapshot " + prefix +
                                                "end.png --printer " + prefix + "printer");
            ASSERT_EQ(r.status, 0) << r.out;
            for (const char* file : {"a.png", "b.png", "end.png", "printer"}) {
                files[run] += std::string(file) + ":" + bytes_of(prefix + file) + "\n";
                std::remove((prefix + file).c_str());
            }
        }
        EXPECT_NE(files[0].find("end.png:\x89PNG"), std::string::npos) << "the snapshots were written";
        EXPECT_TRUE(files[0] == files[1]);
    }
}

}  // namespace

namespace {

// Under a German locale, or with --language de, the message about a bad
// command line, and what the run says on stderr (a snapshot that cannot be
// written, the end of the script, a script's faulty line), are German beside
// the German usage; elsewhere English.
TEST_F(ProgramRuns, StandardErrorSpeaksTheLocalesLanguage) {
    const std::string script = write_script("language.script", "key Return\n");
    const std::string same = path("same.png");
    const std::string bad_line = write_script("bad-line.script", "key Return\nklick 1 2\n");
    const std::string bad_menu = write_script("bad-menu.script", "key Return\nmenu 9 1\n");
    // The new scenes stay beside the lesson, in a folder of their own.
    const std::string lessons = path("lessons");
    std::filesystem::remove_all(lessons);
    std::filesystem::create_directories(lessons);
    const std::string lesson = lessons + "/lesson.script";
    std::ofstream(lesson) << "key Return\nmenu 2 3\nmenu 2 9\n";
    const std::string extended = " --headless --script " + lesson + " --record " + lesson;
    struct Case {
        const char* locale;
        std::string arguments;
        int status;
        std::vector<std::string> said;
    };
    const Case cases[] = {
        {"LANG=de_DE.UTF-8", "--adapter vesa", 2,
         {"kehrwelt: --adapter nimmt vga, ega, cga, hercules oder none, nicht \"vesa\"\n", "Aufruf: kehrwelt"}},
        {"LANG=C", "--adapter vesa", 2,
         {"kehrwelt: --adapter takes vga, ega, cga, hercules or none, not \"vesa\"\n", "usage: kehrwelt"}},
        {"LC_ALL=de_AT.UTF-8 LANG=C", "--headless --script " + script + " --snapshot /nonexistent/bild.png", 3,
         {"kehrwelt: kann das Bild \"/nonexistent/bild.png\" nicht schreiben: "}},
        {"LANG=en_GB.UTF-8", "--headless --script " + script + " --snapshot /nonexistent/bild.png", 3,
         {"kehrwelt: cannot write snapshot \"/nonexistent/bild.png\": "}},
        {"LANG=de_DE.UTF-8", "--headless --script " + script, 0,
         {"kehrwelt: Skript zu Ende; das Programm wartet auf eine Men\u00fcwahl oder eine Taste oder eine Mausabfrage\n"}},
        {"LANG=C", "--language de --headless --script " + script, 0,
         {"kehrwelt: Skript zu Ende; das Programm wartet auf eine "}},
        {"LANG=de_DE.UTF-8", "--language en --headless --script " + script, 0,
         {"kehrwelt: script finished; the program waits for a menu choice or a key or a mouse reading\n"}},
        {"LANG=de_DE.UTF-8", "--headless --snapshot " + same + " --printer " + same, 2,
         {"kehrwelt: --snapshot \"", "same.png\" und --printer \"", "same.png\" nennen dieselbe Datei\n",
          "Aufruf: kehrwelt"}},
        {"LANG=de_DE.UTF-8", "--headless --script /dev/null", 3,
         {"/dev/null: kann das Skript nicht \u00f6ffnen: keine Datei und keine Pipe\n"}},
        {"LANG=C", "--headless --script /dev/null", 3,
         {"/dev/null: cannot open the script: not a file or a pipe\n"}},
        {"LANG=C", "--headless --snapshot " + same + " --printer " + same, 2,
         {"kehrwelt: --snapshot \"", "same.png\" and --printer \"", "same.png\" name one file\n"}},
        // The script's own errors: a line that does not parse, one that
        // cannot be played, and a lesson left as it was beside its new scene.
        // Only the file's name is looked for: a long path is shown shortened
        // in front, and where the build lies decides how long it is.
        {"LANG=de_DE.UTF-8", "--headless --script " + bad_line, 3, {"bad-line.script:2: unbekannter Befehl \"klick\"\n"}},
        {"LANG=de_DE.UTF-8", "--language en --headless --script " + bad_line, 3,
         {"bad-line.script:2: unknown command \"klick\"\n"}},
        {"LANG=C", "--language de --headless --script " + bad_menu, 3,
         {"bad-menu.script:2: \"menu 9 1\" passt nicht: die Men\u00fcleiste hat 4 Men\u00fcs\n"}},
        {"LANG=C", "--headless --script " + bad_menu, 3,
         {"bad-menu.script:2: \"menu 9 1\" does not fit: the menu bar has 4 menus\n"}},
        {"LANG=de_DE.UTF-8", extended, 3,
         {"/lesson.script:3: \"menu 2 9\" passt nicht: Men\u00fc 2 hat 3 Eintr\u00e4ge\n",
          "lesson.script\" bleibt unver\u00e4ndert, weil der Lauf nicht bis zum Ende spielte; "
          "die neue Szene steht in \""}},
        {"LANG=de_DE.UTF-8", "--language en" + extended, 3,
         {"/lesson.script:3: \"menu 2 9\" does not fit: menu 2 has 3 entries\n",
          "lesson.script\" stays as it was, as the run did not play to its end; the new scene is in \""}},
    };
    for (const Case& c : cases) {
        const ProcessResult r = test_support::run_command(std::string("env LC_ALL= LC_MESSAGES= ") + c.locale + " " +
                                                          test_support::program_path("kehrwelt") + " " + c.arguments +
                                                          " 2>&1");
        EXPECT_EQ(r.status, c.status) << c.locale << " " << c.arguments << "\n" << r.out;
        for (const std::string& part : c.said) EXPECT_NE(r.out.find(part), std::string::npos) << part << "\nin:\n" << r.out;
    }
    std::filesystem::remove_all(lessons);
}

}  // namespace
