// Recording scenes: the line each input becomes, the waits between them, the
// live input given one line a request, the file beside its target, and real
// runs whose recording plays back to the same screen.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "common/recorder.h"
#include "common/run.h"
#include "common/script.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/machine.h"
#include "support/process.h"

namespace {

using frontends::LiveInput;
using frontends::SceneInput;
using frontends::SceneRecorder;
using frontends::ScriptCommand;

std::string bytes_of(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "(missing)";
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(SceneLines, EachInputBecomesTheLineThatGivesIt) {
    struct Case {
        SceneInput input;
        const char* line;
    };
    const Case cases[] = {
        {{ScriptCommand::key, 0, 0, platform::key_return, {}}, "key Return"},
        {{ScriptCommand::key, 0, 0, platform::key_space, {}}, "key Space"},
        {{ScriptCommand::key, 0, 0, 'a', {}}, "key a"},
        {{ScriptCommand::key, 0, 0, platform::key_f10, {}}, "key F10"},
        {{ScriptCommand::key, 0, 0, platform::key_delete, {}}, "key Delete"},
        // Typed characters name themselves; "#" would start a comment.
        {{ScriptCommand::key, 0, 0, ',', {}}, "key ,"},
        {{ScriptCommand::key, 0, 0, 0xE4, {}}, "key ä"},
        {{ScriptCommand::key, 0, 0, '#', {}}, "key U+0023"},
        // A key no line can name is no line.
        {{ScriptCommand::key, 0, 0, 0x01, {}}, ""},
        {{ScriptCommand::key, 0, 0, platform::key_none, {}}, ""},
        {{ScriptCommand::menu, 3, 2, 0, {}}, "menu 3 2"},
        {{ScriptCommand::answer, 2, 0, 0, {}}, "answer 2"},
        {{ScriptCommand::move, 0, 479, 0, {}}, "move 0 479"},
        {{ScriptCommand::click, 362, 75, 0, {}}, "click 362 75"},
        {{ScriptCommand::press, 10, 20, 0, {}}, "press 10 20"},
        {{ScriptCommand::release, 30, 40, 0, {}}, "release 30 40"},
        {{ScriptCommand::snapshot, 0, 0, 0, "kehrwelt-20261226-101500.png"}, "snapshot kehrwelt-20261226-101500.png"},
    };
    for (const auto& c : cases) EXPECT_EQ(frontends::scene_line(c.input), c.line);
}

TEST(SceneLines, MachineTimeBecomesWaitsInTicksAndUnits) {
    struct Case {
        std::int64_t units;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {0, {}},
        {platform::units_per_input_read, {"wait 0 91"}},
        {platform::units_per_menu_poll, {"wait 0 4550"}},
        {platform::units_per_tick, {"wait 1"}},
        {3 * platform::units_per_tick + 91, {"wait 3 91"}},
        {platform::units_per_tick - 1, {"wait 0 14999"}},
        // Longer than a line's longest wait: several lines.
        {65536 * platform::units_per_tick + 5, {"wait 65535", "wait 1 5"}},
        {2 * 65535 * platform::units_per_tick, {"wait 65535", "wait 65535"}},
    };
    for (const auto& c : cases) EXPECT_EQ(frontends::wait_lines(c.units), c.lines) << c.units;
}

// What the recorder writes, the parser takes back as the same input.
TEST(SceneLines, RecordedLinesParseBackToTheirInput) {
    const int keys[] = {platform::key_return, platform::key_escape, platform::key_backspace,
                        platform::key_tab, platform::key_up, platform::key_home, platform::key_f1,
                        platform::key_f12, 'z', '0', '.', '-', '#', '/', 0xDF, 0x20AC, 0x2502};
    for (const int key : keys) {
        const std::string line = frontends::scene_line({ScriptCommand::key, 0, 0, key, {}});
        frontends::Script script;
        std::string error;
        ASSERT_TRUE(frontends::parse_script(line + "\n", "scene", script, error)) << line << ": " << error;
        ASSERT_EQ(script.lines.size(), 1u) << line;
        EXPECT_EQ(script.lines[0].keys, std::vector<int>{key}) << line;
    }
    frontends::Script script;
    std::string error;
    ASSERT_TRUE(frontends::parse_script("wait 3 4550\nwait 0 91\n", "scene", script, error)) << error;
    EXPECT_EQ(script.lines[0].numbers[0], 3);
    EXPECT_EQ(script.lines[0].numbers[1], 4550);
    EXPECT_FALSE(frontends::parse_script("wait 1 2 3\n", "scene", script, error));
    EXPECT_EQ(error, "scene:1: too many arguments: wait N [U]");
}

TEST(SceneHeader, AReplayWithOtherOptionsIsToldWhatDiffers) {
    using platform::Language;
    const std::string header =
        frontends::scene_header("kehrwelt", "0.1.0", platform::Adapter::ega_or_vga, Language::english);
    // The header of the edition before the English one named no language.
    const std::string german_only_header =
        "# kehrwelt 0.1.0 scene, recorded with --adapter ega; play it with --script FILE and the same adapter";
    struct Case {
        std::string first_line;
        const char* program;
        const char* version;
        platform::Adapter adapter;
        std::optional<Language> language;  // --language, if given
        const char* said;
    };
    const Case cases[] = {
        {header, "kehrwelt", "0.1.0", platform::Adapter::ega_or_vga, std::nullopt, ""},
        {header, "kehrwelt", "0.1.0", platform::Adapter::ega_or_vga, Language::english, ""},
        {header, "kehrwelt", "0.1.0", platform::Adapter::vga, std::nullopt,
         "the scene was recorded with --adapter ega, this run has --adapter vga: it may not play back the same"},
        {header, "sonnbahn", "0.1.0", platform::Adapter::ega_or_vga, std::nullopt,
         "the scene was recorded by kehrwelt 0.1.0, this is sonnbahn 0.1.0: it may not play back the same"},
        {header, "kehrwelt", "0.2.0", platform::Adapter::cga, std::nullopt,
         "the scene was recorded by kehrwelt 0.1.0, this is kehrwelt 0.2.0, and with --adapter ega, this run "
         "has --adapter cga: it may not play back the same"},
        {header, "kehrwelt", "0.1.0", platform::Adapter::ega_or_vga, Language::german,
         "the scene was recorded in --language en, this run has --language de: it may not play back the same"},
        {german_only_header, "kehrwelt", "0.1.0", platform::Adapter::ega_or_vga, Language::german, ""},
        {german_only_header, "kehrwelt", "0.1.0", platform::Adapter::vga, Language::english,
         "the scene was recorded with --adapter ega, this run has --adapter vga, and in --language de, this run "
         "has --language en: it may not play back the same"},
        // A script written by hand says nothing of its run.
        {"# kehrwelt: two shots", "kehrwelt", "0.1.0", platform::Adapter::vga, Language::english, ""},
        {"key Return", "kehrwelt", "0.1.0", platform::Adapter::vga, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frontends::scene_mismatch(c.first_line, c.program, c.version, c.adapter, c.language), c.said)
            << c.first_line;
    }
}

// A replay takes the scene's language: the one its header names, German
// for a header of the German-only edition and for a script without one.
TEST(SceneHeader, NamesTheLanguageTheSceneWasRecordedIn) {
    using platform::Language;
    struct Case {
        std::string first_line;
        bool named;
        Language language;
    };
    const Case cases[] = {
        {frontends::scene_header("sonnbahn", "0.1.0", platform::Adapter::cga, Language::english), true,
         Language::english},
        {frontends::scene_header("sonnbahn", "0.1.0", platform::Adapter::cga, Language::german), true,
         Language::german},
        {"# sonnbahn 0.1.0 scene, recorded with --adapter cga; play it with --script FILE and the same adapter",
         false, Language::german},
        {"# sonnbahn 0.1.0 scene, recorded with --adapter cga --language fr; play it", false, Language::german},
        {"# a lesson in English: --language en", false, Language::german},
    };
    for (const auto& c : cases) {
        Language language = Language::german;
        EXPECT_EQ(frontends::scene_language(c.first_line, language), c.named) << c.first_line;
        EXPECT_EQ(language, c.language) << c.first_line;
        frontends::Script script;
        script.first_line = c.first_line;
        EXPECT_EQ(frontends::program_language(frontends::Options{}, script), c.language) << c.first_line;
        frontends::Options asked;
        asked.language = Language::english;
        EXPECT_EQ(frontends::program_language(asked, script), Language::english) << "--language wins";
    }
}

// Live input through a machine without a host: each request is played by
// hand, with the kinds it takes, and the scene's lines are read back.
class LiveInputTest : public ::testing::Test {
protected:
    void request(unsigned kinds) {
        recorder.on_request(m, kinds);
        live.on_request(m, kinds, recorder);
    }
    // The scene's lines after its header, without waits: the clock stands.
    std::string lines() const {
        const std::string text = recorder.text(m);
        return text.substr(text.find('\n') + 1);
    }

    platform::Machine m{platform::Adapter::vga};
    SceneRecorder recorder{"# header"};
    LiveInput live;
    static constexpr unsigned mouse = platform::request_mouse;
    static constexpr unsigned key = platform::request_key;
    static constexpr unsigned key_or_mouse = platform::request_mouse | platform::request_key;
};

TEST_F(LiveInputTest, OneInputIsGivenAtARequestTheOldestFirst) {
    live.key('a');
    live.mouse(m, 10, 20, 0);
    live.key('b');
    request(key_or_mouse);
    EXPECT_EQ(lines(), "key a\n");
    request(key_or_mouse);
    request(key_or_mouse);
    EXPECT_EQ(lines(), "key a\nmove 10 20\nkey b\n");
    // The first menu poll marks where the start-up's questions end.
    request(platform::request_menu | key_or_mouse);
    EXPECT_EQ(lines(), "key a\nmove 10 20\nkey b\n# the menu bar from here on; the lines above answer the start-up\n");
}

TEST_F(LiveInputTest, AKeyIsNotHeldBackByAMoveThatWaitsForAMouseRead) {
    live.mouse(m, 10, 20, 0);
    live.key(platform::key_escape);
    request(key);
    EXPECT_EQ(lines(), "key Escape\n");
    EXPECT_EQ(platform::overlay(m).mouse_x, 0) << "the move waits for a mouse read";
    request(mouse);
    EXPECT_EQ(lines(), "key Escape\nmove 10 20\n");
    EXPECT_EQ(platform::overlay(m).mouse_x, 10);
}

TEST_F(LiveInputTest, MovesMakeOneAndEveryButtonChangeIsReadOnItsOwn) {
    live.mouse(m, 10, 20, 0);
    live.mouse(m, 11, 21, 0);
    live.mouse(m, 12, 22, platform::button_left);
    live.mouse(m, 12, 22, 0);
    live.mouse(m, 13, 23, 0);
    // The right button is not a script's: only the move is given.
    live.mouse(m, 14, 24, platform::button_right);
    std::vector<int> buttons;
    for (int i = 0; i < 5; ++i) {
        request(mouse);
        buttons.push_back(platform::overlay(m).buttons);
    }
    EXPECT_EQ(lines(), "move 11 21\npress 12 22\nrelease 12 22\nmove 14 24\n");
    EXPECT_EQ(buttons, (std::vector<int>{0, platform::button_left, 0, 0, 0}));
}

TEST_F(LiveInputTest, APressHeldWhileMovingDragsWithTheButtonDown) {
    live.mouse(m, 10, 20, platform::button_left);
    live.mouse(m, 30, 40, platform::button_left);
    request(mouse);
    request(mouse);
    EXPECT_EQ(lines(), "press 10 20\nmove 30 40\n");
    EXPECT_EQ(platform::overlay(m).buttons, platform::button_left);
}

TEST_F(LiveInputTest, KeysWaitWhileTheBufferIsFullAndUnnamedKeysAreNotGiven) {
    for (int i = 0; i < 16; ++i) platform::push_key(m, 'x');
    live.key(0x01);
    live.key('y');
    request(key);
    EXPECT_EQ(lines(), "") << "a full buffer takes no key";
    while (platform::take_key(m) != platform::key_none) {
    }
    request(key);
    EXPECT_EQ(lines(), "wait 0 1547\nkey y\n") << "after the 17 reads that emptied the buffer";
}

// The file: beside its target until the end, never over a file it was not
// told to replace, and a replaced one keeps its permissions.
class SceneFileTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return ::testing::TempDir() + "/weltbilder_scene_" + name; }
    platform::Machine m{platform::Adapter::vga};
};

TEST_F(SceneFileTest, LinesAreInTheFileBesideTheTargetAsTheyComeAndInPlaceAtTheEnd) {
    const std::string target = path("growing.script");
    std::remove(target.c_str());
    SceneRecorder recorder("# header");
    recorder.on_request(m, platform::request_key);
    recorder.given(m, {ScriptCommand::key, 0, 0, platform::key_return, {}});
    std::string error;
    ASSERT_TRUE(recorder.start_file(target, false, error)) << error;
    recorder.given(m, {ScriptCommand::menu, 2, 3, 0, {}});
    EXPECT_EQ(bytes_of(target + ".part"), "# header\nkey Return\nmenu 2 3\n") << "written at once, before the end";
    EXPECT_EQ(bytes_of(target), "(missing)");
    ASSERT_TRUE(recorder.finish_file(m, true, error)) << error;
    EXPECT_EQ(bytes_of(target), "# header\nkey Return\nmenu 2 3\n");
    EXPECT_EQ(bytes_of(target + ".part"), "(missing)");
    std::remove(target.c_str());
}

TEST_F(SceneFileTest, AFileThereIsReplacedOnlyWhenAskedAndKeepsItsPermissions) {
    const std::string target = path("there.script");
    std::ofstream(target) << "a lesson\n";
    ::chmod(target.c_str(), 0600);
    // Whatever has the part file's name is left alone.
    std::ofstream(target + ".part") << "planted\n";
    SceneRecorder recorder("# header");
    recorder.on_request(m, 0);
    std::string error;
    EXPECT_FALSE(recorder.start_file(target, false, error));
    EXPECT_EQ(error, "there is a file of that name already");
    ASSERT_TRUE(recorder.start_file(target, true, error)) << error;
    recorder.given(m, {ScriptCommand::answer, 1, 0, 0, {}});
    ASSERT_TRUE(recorder.finish_file(m, true, error)) << error;
    EXPECT_EQ(bytes_of(target), "# header\nanswer 1\n");
    EXPECT_EQ(bytes_of(target + ".part"), "planted\n");
    struct stat st {};
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    std::remove(target.c_str());
    std::remove((target + ".part").c_str());
}

// Real runs: a script recorded headless plays back to the same final screen,
// and recording the recording gives the very same file, so every line comes
// back to the request it was taken at.
TEST(RecordedRuns, ARecordedScriptPlaysBackToTheSameScreen) {
    struct Case {
        const char* program;
        const char* adapter;
        const char* script;
    };
    const Case cases[] = {
        {"kehrwelt", "vga", "kehrwelt-linie.script"},
        {"kehrwelt", "vga", "kehrwelt-satellit.script"},
        {"sonnbahn", "vga", "sonnbahn-schleifen.script"},
        {"sonnbahn", "ega", "sonnbahn-vieleck-ega.script"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string folder = ::testing::TempDir() + "/weltbilder_recorded_" + c.script;
        const std::string run = "rm -rf " + folder + " && mkdir -p " + folder + " && cd " + folder + " && " +
                                test_support::program_path(c.program) + " --headless --adapter " + c.adapter;
        const std::string example = std::string(WELTBILDER_SOURCE_DIR) + "/examples/" + c.script;
        auto r = test_support::run_command(run + " --script " + example + " --record first.script --snapshot first.png 2>&1");
        ASSERT_EQ(r.status, 0) << r.out;
        const std::string again = "cd " + folder + " && " + test_support::program_path(c.program) +
                                  " --headless --adapter " + c.adapter;
        r = test_support::run_command(again + " --script first.script --record second.script --snapshot second.png 2>&1");
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(r.out.find("may not play back"), std::string::npos) << r.out;
        EXPECT_EQ(bytes_of(folder + "/second.png"), bytes_of(folder + "/first.png"));
        EXPECT_EQ(bytes_of(folder + "/second.script"), bytes_of(folder + "/first.script"));
        test_support::run_command("rm -rf " + folder);
    }
}

TEST(RecordedRuns, AFileIsRecordedOverOnlyWhenItIsTheScenePlayed) {
    const std::string folder = ::testing::TempDir() + "/weltbilder_recorded_over";
    const std::string kehrwelt = test_support::program_path("kehrwelt") + " --headless";
    test_support::run_command("rm -rf " + folder + " && mkdir -p " + folder + " && cd " + folder +
                              " && printf 'key Return\\nmenu 2 3\\n' >lesson.script && printf 'kept\\n' >other.script");
    auto r = test_support::run_command("cd " + folder + " && " + kehrwelt + " --script lesson.script --record other.script 2>&1");
    EXPECT_EQ(r.status, 3);
    EXPECT_NE(r.out.find("cannot record to \"other.script\": there is a file of that name already"), std::string::npos)
        << r.out;
    EXPECT_EQ(bytes_of(folder + "/other.script"), "kept\n");
    // Played and recorded into itself, a recorded scene stays as it was.
    r = test_support::run_command("cd " + folder + " && " + kehrwelt + " --script lesson.script --record scene.script 2>&1");
    ASSERT_EQ(r.status, 0) << r.out;
    const std::string scene = bytes_of(folder + "/scene.script");
    r = test_support::run_command("cd " + folder + " && " + kehrwelt + " --script scene.script --record scene.script 2>&1");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(bytes_of(folder + "/scene.script"), scene);
    EXPECT_NE(scene.find("\nmenu 2 3\n"), std::string::npos) << scene;
    test_support::run_command("rm -rf " + folder);
}

TEST(RecordedRuns, AReplayOnAnotherAdapterSaysSo) {
    const std::string folder = ::testing::TempDir() + "/weltbilder_recorded_adapter";
    const std::string run = "rm -rf " + folder + " && mkdir -p " + folder + " && cd " + folder + " && printf 'key Return\\n' >s.script && " +
                            test_support::program_path("kehrwelt") + " --headless";
    auto r = test_support::run_command(run + " --adapter ega --script s.script --record scene.script 2>&1");
    ASSERT_EQ(r.status, 0) << r.out;
    r = test_support::run_command("cd " + folder + " && " + test_support::program_path("kehrwelt") +
                                  " --headless --script scene.script 2>&1");
    EXPECT_NE(r.out.find("scene.script: the scene was recorded with --adapter ega, this run has --adapter vga"),
              std::string::npos)
        << r.out;
    test_support::run_command("rm -rf " + folder);
}

}  // namespace
