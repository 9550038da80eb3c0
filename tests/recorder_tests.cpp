// Recording scenes: the line each input becomes, the waits between them, the
// live input given one line a request, the file beside its target, and real
// runs whose recording plays back to the same screen.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/recorder.h"
#include "common/run.h"
#include "common/temporary_file.h"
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
        // A character that shows nothing or looks like a blank has its number.
        {{ScriptCommand::key, 0, 0, 0xA0, {}}, "key U+00A0"},
        {{ScriptCommand::key, 0, 0, 0xAD, {}}, "key U+00AD"},
        {{ScriptCommand::key, 0, 0, 0x2003, {}}, "key U+2003"},
        {{ScriptCommand::key, 0, 0, 0x200B, {}}, "key U+200B"},
        {{ScriptCommand::key, 0, 0, 0x0301, {}}, "key U+0301"},
        {{ScriptCommand::key, 0, 0, 0xFEFF, {}}, "key U+FEFF"},
        {{ScriptCommand::key, 0, 0, 0xFFFF, {}}, "key U+FFFF"},
        {{ScriptCommand::key, 0, 0, 0x10FFFE, {}}, "key U+10FFFE"},
        {{ScriptCommand::key, 0, 0, 0xE0041, {}}, "key U+E0041"},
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
                        platform::key_f12, 'z', '0', '.', '-', '#', '/', 0xDF, 0x20AC, 0x2502,
                        0xA0, 0xAD, 0xFEFF, 0xFFFF, 0x3000, 0x10FFFF};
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

// A wait's units are less than a tick, checked with the whole file before
// the program starts, and the message names U's form.
TEST(SceneLines, AWaitsUnitsAreLessThanATick) {
    struct Case {
        const char* line;
        const char* error;  // nullptr: taken
    };
    const Case cases[] = {
        {"wait 0 14999", nullptr},
        {"wait 65535 14999", nullptr},
        {"wait 0 15000", "scene:1: bad number \"15000\": U of wait N [U] is at most 14999"},
        {"wait 1 65535", "scene:1: bad number \"65535\": U of wait N [U] is at most 14999"},
        {"wait 1 65536", "scene:1: bad number \"65536\": U of wait N [U] is at most 14999"},
        {"wait 1 272999", "scene:1: bad number \"272999\": U of wait N [U] is at most 14999"},
        {"wait 65536 1", "scene:1: bad number \"65536\": wait N [U] is at most 65535"},
    };
    for (const auto& c : cases) {
        frontends::Script script;
        std::string error;
        EXPECT_EQ(frontends::parse_script(std::string(c.line) + "\n", "scene", script, error), c.error == nullptr)
            << c.line;
        if (c.error != nullptr) {
            EXPECT_EQ(error, c.error) << c.line;
        }
    }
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
        std::string said;
        Language said_in = Language::english;  // the host's language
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
        // A byte-order mark before the header changes nothing.
        {"\xEF\xBB\xBF" + header, "kehrwelt", "0.1.0", platform::Adapter::vga, Language::english,
         "the scene was recorded with --adapter ega, this run has --adapter vga: it may not play back the same"},
        // What the file says reaches the terminal as every echoed input does.
        {"# kehrwelt\x1B[2J\x07 0.1.0 scene, recorded with --adapter \xFF" + std::string(100, 'x'), "kehrwelt",
         "0.1.0", platform::Adapter::ega_or_vga, std::nullopt,
         "the scene was recorded by kehrwelt\\x1B[2J\\x07 0.1.0, this is kehrwelt 0.1.0, and with --adapter \\xFF" +
             std::string(79, 'x') + "…, this run has --adapter ega: it may not play back the same"},
        // A script written by hand says nothing of its run.
        {"# kehrwelt: two shots", "kehrwelt", "0.1.0", platform::Adapter::vga, Language::english, ""},
        {"key Return", "kehrwelt", "0.1.0", platform::Adapter::vga, std::nullopt, ""},
        // Told to a German user in German.
        {header, "kehrwelt", "0.2.0", platform::Adapter::cga, std::nullopt,
         "die Szene wurde anders aufgenommen (von kehrwelt 0.1.0, dies ist kehrwelt 0.2.0, und mit --adapter ega, "
         "dieser Lauf hat --adapter cga): sie l\u00e4uft vielleicht nicht gleich ab",
         Language::german},
        {header, "kehrwelt", "0.1.0", platform::Adapter::ega_or_vga, Language::german,
         "die Szene wurde anders aufgenommen (in --language en, dieser Lauf hat --language de): sie l\u00e4uft "
         "vielleicht nicht gleich ab",
         Language::german},
        {header, "kehrwelt", "0.1.0", platform::Adapter::ega_or_vga, std::nullopt, "", Language::german},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(frontends::scene_mismatch(c.first_line, c.program, c.version, c.adapter, c.language, c.said_in),
                  c.said)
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
        {"\xEF\xBB\xBF" + frontends::scene_header("kehrwelt", "0.1.0", platform::Adapter::vga, Language::english),
         true, Language::english},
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
// told to replace, nor over one a run cut short would lose, and a replaced
// one keeps its permissions.
class SceneFileTest : public ::testing::Test {
protected:
    std::string path(const std::string& name) const { return folder + "/weltbilder_scene_" + name; }
    // The n-th temporary name of this process beside the scene files.
    std::string part(int n) const { return frontends::temporary_name(folder, n); }
    const std::string folder = std::filesystem::path(::testing::TempDir() + "/x").lexically_normal().parent_path().string();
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
    EXPECT_EQ(bytes_of(part(0)), "# header\nkey Return\nmenu 2 3\n") << "written at once, before the end";
    EXPECT_EQ(bytes_of(target), "(missing)");
    // A new scene goes in place even after a run cut short: it loses nothing.
    ASSERT_TRUE(recorder.finish_file(m, true, false, error)) << error;
    EXPECT_EQ(bytes_of(target), "# header\nkey Return\nmenu 2 3\n");
    EXPECT_EQ(bytes_of(part(0)), "(missing)");
    EXPECT_EQ(recorder.set_aside(), "");
    std::remove(target.c_str());
}

TEST_F(SceneFileTest, AFileThereIsReplacedOnlyWhenAskedAndByARunPlayedOut) {
    struct Case {
        const char* what;
        bool played_out;
        const char* target_after;
    };
    const Case cases[] = {
        {"played to its end", true, "# header\nanswer 1\n"},
        {"cut short", false, "a lesson\n"},
    };
    for (const auto& c : cases) {
        const std::string target = path("there.script");
        std::ofstream(target) << "a lesson\n";
        ::chmod(target.c_str(), 0600);
        // Whatever has the first temporary name is left alone.
        std::ofstream(part(0)) << "planted\n";
        SceneRecorder recorder("# header");
        recorder.on_request(m, 0);
        std::string error;
        EXPECT_FALSE(recorder.start_file(target, false, error)) << c.what;
        EXPECT_EQ(error, "there is a file of that name already") << c.what;
        EXPECT_FALSE(recorder.start_file(target, false, error, "kehrwelt", frontends::Language::german)) << c.what;
        EXPECT_EQ(error, "es gibt schon eine Datei dieses Namens") << c.what;
        ASSERT_TRUE(recorder.start_file(target, true, error)) << c.what << ": " << error;
        recorder.given(m, {ScriptCommand::answer, 1, 0, 0, {}});
        ASSERT_TRUE(recorder.finish_file(m, true, c.played_out, error)) << c.what << ": " << error;
        EXPECT_EQ(bytes_of(target), c.target_after) << c.what;
        EXPECT_EQ(bytes_of(part(0)), "planted\n") << c.what;
        EXPECT_EQ(recorder.set_aside(), c.played_out ? "" : part(1)) << c.what;
        EXPECT_EQ(bytes_of(part(1)), c.played_out ? "(missing)" : "# header\nanswer 1\n") << c.what;
        struct stat st {};
        ASSERT_EQ(::stat(target.c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u) << c.what;
        std::remove(target.c_str());
        std::remove(part(0).c_str());
        std::remove(part(1).c_str());
    }
}

// A pipe that nobody reads is refused at once rather than waited on, which
// would hold the program before its start; the reason in the language asked for.
TEST_F(SceneFileTest, APipeNobodyReadsIsRefusedAtOnce) {
    const std::string pipe = path("nobody.fifo");
    std::remove(pipe.c_str());
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    struct Case {
        frontends::Language language;
        const char* why;
    };
    const Case cases[] = {
        {frontends::Language::english, "the pipe has no reader"},
        {frontends::Language::german, "die Pipe hat keinen Leser"},
    };
    for (const Case& c : cases) {
        // Should the recorder wait for a reader after all, one comes after a
        // while, so the test fails instead of hanging.
        std::atomic<bool> done{false};
        std::thread rescuer([&] {
            for (int i = 0; i < 300 && !done; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            if (done) return;
            const int reader = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
            while (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
            ::close(reader);
        });
        SceneRecorder recorder("# header");
        std::string error;
        EXPECT_FALSE(recorder.start_file(pipe, false, error, "kehrwelt", c.language));
        EXPECT_EQ(error, c.why);
        done = true;
        rescuer.join();
    }
    std::remove(pipe.c_str());
}

// The temporary name is short whatever the target's, so a scene may have a
// name as long as the system allows.
TEST_F(SceneFileTest, ASceneUnderTheLongestNameTheSystemAllowsIsWritten) {
    const std::string name = std::string(248, 's') + ".script";
    ASSERT_EQ(name.size(), 255u);
    const std::string target = folder + "/" + name;
    SceneRecorder recorder("# header");
    recorder.on_request(m, 0);
    std::string error;
    ASSERT_TRUE(recorder.start_file(target, false, error)) << error;
    ASSERT_TRUE(recorder.finish_file(m, false, true, error)) << error;
    EXPECT_EQ(bytes_of(target), "# header\n");
    std::remove(target.c_str());
}

// What --record writes must play: a scene that would pass the largest script
// file is refused at its end, and nothing takes the target's name; nor can a
// recording start once the run has more lines than a scene may hold. The
// reasons are in the language the file was started in.
TEST_F(SceneFileTest, ASceneLargerThanAScriptMayBeIsRefused) {
    struct Case {
        frontends::Language language;
        const char* grew;
        const char* too_long;
    };
    const Case cases[] = {
        {frontends::Language::english, "the scene grew larger than a script may be (16 MiB)",
         "the run is longer than a scene may be (16 MiB of lines)"},
        {frontends::Language::german, "die Szene wurde gr\u00f6\u00dfer, als ein Skript sein darf (16 MiB)",
         "der Lauf ist l\u00e4nger, als eine Szene sein darf (16 MiB an Zeilen)"},
    };
    for (const Case& c : cases) {
        const std::string target = path("huge.script");
        std::remove(target.c_str());
        SceneRecorder recorder("# header");
        recorder.on_request(m, platform::request_key);
        std::string error;
        ASSERT_TRUE(recorder.start_file(target, false, error, "kehrwelt", c.language)) << error;
        // Long lines, so that few of them pass the largest script.
        const SceneInput snapshot{ScriptCommand::snapshot, 0, 0, 0, std::string(32 * 1024, 'b') + ".png"};
        const std::size_t line_bytes = scene_line(snapshot).size() + 1;
        for (std::uintmax_t written = 0; written <= frontends::max_script_file_bytes; written += line_bytes) {
            recorder.given(m, snapshot);
        }
        EXPECT_FALSE(recorder.finish_file(m, false, true, error));
        EXPECT_EQ(error, c.grew);
        EXPECT_EQ(bytes_of(target), "(missing)");
        EXPECT_EQ(bytes_of(part(0)), "(missing)");
        EXPECT_FALSE(recorder.start_file(path("later.script"), false, error, "kehrwelt", c.language));
        EXPECT_EQ(error, c.too_long);
        EXPECT_EQ(bytes_of(path("later.script")), "(missing)");
    }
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
    // Refused in the user's language, the locale's here.
    struct Refusal {
        const char* locale;
        const char* said;
    };
    const Refusal refusals[] = {
        {"LC_ALL=C.UTF-8", "kehrwelt: cannot record to \"other.script\": there is a file of that name already\n"},
        {"LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8",
         "kehrwelt: kann nicht in \"other.script\" aufnehmen: es gibt schon eine Datei dieses Namens\n"},
    };
    for (const Refusal& c : refusals) {
        const auto refused = test_support::run_command("cd " + folder + " && " + c.locale + " " + kehrwelt +
                                                       " --script lesson.script --record other.script 2>&1");
        EXPECT_EQ(refused.status, 3) << c.locale;
        EXPECT_EQ(refused.out, c.said) << c.locale;
        EXPECT_EQ(bytes_of(folder + "/other.script"), "kept\n") << c.locale;
    }
    test_support::ProcessResult r;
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

// A lesson extended in place (--script L --record L) is replaced only by a
// run that plays it to its end: every way a run can be cut short leaves it
// byte for byte as it was, and stderr names the file the new part went to.
TEST(RecordedRuns, ALessonExtendedInPlaceStaysAsItWasWhenTheRunIsCutShort) {
    struct Case {
        const char* cause;
        const char* lesson;
        const char* more_options;
        int status;
    };
    const Case cases[] = {
        {"a menu entry the bar does not have", "key Return\nmenu 2 3\nmenu 9 9\nmenu 3 1\n", "", 3},
        {"a line refused after the wait", "key Return\nmenu 2 3\nanswer 1\nmenu 3 1\n", "", 3},
        {"a snapshot line that cannot be written", "key Return\nsnapshot no-folder/x.png\nmenu 2 3\n", "", 3},
        {"a --snapshot that cannot be written", "key Return\nmenu 2 3\n", " --snapshot no-folder/x.png", 3},
        {"lines left after Quit", "key Return\nmenu 1 1\nmenu 2 3\n", "", 3},
        {"a failed pixel check", "key Return\npixel 0 0 99\nmenu 2 3\n", "", 4},
    };
    const std::string folder = ::testing::TempDir() + "/weltbilder_recorded_cut_short";
    const std::string kehrwelt = test_support::program_path("kehrwelt") + " --headless";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cause);
        test_support::run_command("rm -rf " + folder + " && mkdir -p " + folder);
        std::ofstream(folder + "/lesson.script") << c.lesson;
        const auto r = test_support::run_command("cd " + folder + " && " + kehrwelt +
                                                 " --script lesson.script --record lesson.script" + c.more_options +
                                                 " 2>&1");
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_EQ(bytes_of(folder + "/lesson.script"), c.lesson);
        const std::string said = "kehrwelt: \"lesson.script\" stays as it was, as the run did not play to its end; "
                                 "the new scene is in \".weltbilder-";
        const std::size_t at = r.out.find(said);
        ASSERT_NE(at, std::string::npos) << r.out;
        const std::size_t name_at = at + said.size() - std::string(".weltbilder-").size();
        const std::string part = r.out.substr(name_at, r.out.find('"', name_at) - name_at);
        EXPECT_NE(bytes_of(folder + "/" + part).find("\nkey Return\n"), std::string::npos) << part;
    }
    // Played to its end, the lesson is the scene of the run.
    std::ofstream(folder + "/lesson.script") << "key Return\nmenu 2 3\n";
    const auto r = test_support::run_command("cd " + folder + " && " + kehrwelt +
                                             " --script lesson.script --record lesson.script 2>&1");
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(bytes_of(folder + "/lesson.script").rfind("# kehrwelt ", 0), 0u);
    test_support::run_command("rm -rf " + folder);
}

// The same for the signals that end a run, sent once the run has taken the
// lesson's first lines and waits through its long waits; what is said is in
// the run's language.
TEST(RecordedRuns, ALessonExtendedInPlaceStaysAsItWasWhenASignalEndsTheRun) {
    const std::string folder = ::testing::TempDir() + "/weltbilder_recorded_signal";
    std::string lesson = "key Return\nmenu 2 3\n";
    for (int i = 0; i < 2000; ++i) lesson += "wait 65535\n";
    lesson += "menu 3 1\n";
    const char* const english =
        "\"lesson.script\" stays as it was, as the run did not play to its end; the new scene is in ";
    struct Case {
        int signal_number;
        const char* language;  // for --language; empty: none given
        const char* said;
    };
    const Case cases[] = {
        {SIGINT, "", english},
        {SIGTERM, "", english},
        {SIGHUP, "", english},
        {SIGTERM, "de",
         "\"lesson.script\" bleibt unver\u00e4ndert, weil der Lauf nicht bis zum Ende spielte; die neue Szene steht in "},
    };
    for (const auto& [signal_number, language, said] : cases) {
        SCOPED_TRACE(std::string(strsignal(signal_number)) + ", --language " + language);
        test_support::run_command("rm -rf " + folder + " && mkdir -p " + folder);
        std::ofstream(folder + "/lesson.script") << lesson;
        const std::string program = test_support::program_path("kehrwelt");
        // Made before the fork: the child only sets up and starts it.
        std::vector<const char*> argv = {program.c_str(), "--headless"};
        if (*language != '\0') argv.insert(argv.end(), {"--language", language});
        argv.insert(argv.end(), {"--script", "lesson.script", "--record", "lesson.script", nullptr});
        const pid_t child = ::fork();
        if (child == 0) {
            // As a shell starts a command: every ending signal at its default.
            for (const int s : {SIGINT, SIGTERM, SIGHUP}) std::signal(s, SIG_DFL);
            sigset_t none;
            sigemptyset(&none);
            sigprocmask(SIG_SETMASK, &none, nullptr);
            const int err = ::open((folder + "/stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (::chdir(folder.c_str()) != 0 || err < 0 || ::dup2(err, 2) < 0) _exit(120);
            ::execv(program.c_str(), const_cast<char* const*>(argv.data()));
            _exit(121);
        }
        ASSERT_GT(child, 0);
        const std::string part = folder + "/.weltbilder-" + std::to_string(child) + "-0.part";
        bool taken = false;
        for (int i = 0; i < 300 && !taken; ++i) {
            taken = bytes_of(part).find("\nmenu 2 3\n") != std::string::npos;
            if (!taken) std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ::kill(child, signal_number);
        int raw = 0;
        ::waitpid(child, &raw, 0);
        ASSERT_TRUE(taken) << "the run did not take the first lines in time";
        EXPECT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == signal_number) << "status " << raw;
        EXPECT_EQ(bytes_of(folder + "/lesson.script"), lesson);
        EXPECT_NE(bytes_of(folder + "/stderr.txt")
                      .find(std::string(said) + "\".weltbilder-" + std::to_string(child) + "-0.part\"\n"),
                  std::string::npos)
            << bytes_of(folder + "/stderr.txt");
        EXPECT_NE(bytes_of(part).find("\nmenu 2 3\n"), std::string::npos) << "the lines so far are kept beside it";
    }
    test_support::run_command("rm -rf " + folder);
}

// Standard output named as a file takes the scene as it stands, into a pipe
// or into the file the shell opened.
TEST(RecordedRuns, AStandardOutputNamedAsAFileTakesTheScene) {
    const std::string folder = ::testing::TempDir() + "/weltbilder_recorded_stdout";
    test_support::run_command("rm -rf " + folder + " && mkdir -p " + folder + " && printf 'key Return\\nmenu 2 3\\n' >" +
                              folder + "/s.script");
    const std::string run = "cd " + folder + " && " + test_support::program_path("kehrwelt") + " --headless --script s.script";
    for (const char* name : {"/dev/stdout", "/dev/fd/1", "/proc/self/fd/1"}) {
        SCOPED_TRACE(name);
        auto r = test_support::run_command(run + " --record " + name + " 2>/dev/null | cat");
        EXPECT_EQ(r.out.rfind("# kehrwelt ", 0), 0u) << r.out;
        EXPECT_NE(r.out.find("\nmenu 2 3\n"), std::string::npos) << r.out;
        r = test_support::run_command(run + " --record " + name + " >out.script 2>/dev/null; echo $?");
        EXPECT_EQ(r.out, "0\n");
        EXPECT_NE(bytes_of(folder + "/out.script").find("\nmenu 2 3\n"), std::string::npos);
    }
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

// A scene recorded in English plays in English, to the same picture, unless
// --language asks for German, which the replay then says, in German as
// --language asks; a run without a scene is German.
TEST(RecordedRuns, AReplayPlaysInTheScenesLanguageUnlessLanguageSaysOtherwise) {
    const std::string folder = ::testing::TempDir() + "/weltbilder_recorded_language";
    const std::string program = test_support::program_path("kehrwelt");
    auto r = test_support::run_command("rm -rf " + folder + " && mkdir -p " + folder + " && cd " + folder +
                                       " && printf 'key Return\\nmenu 2 3\\n' >s.script && " + program +
                                       " --headless --language en --script s.script --record en.script"
                                       " --snapshot english.png 2>&1 && " +
                                       program + " --headless --script s.script --snapshot german.png 2>&1");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(bytes_of(folder + "/en.script").rfind("# kehrwelt", 0), std::string::npos);
    EXPECT_NE(bytes_of(folder + "/en.script").find("--language en;"), std::string::npos) << "the header names it";
    struct Case {
        const char* options;
        const char* picture_like;  // the picture the replay's snapshot equals
        bool told;                 // stderr says the languages differ
    };
    const Case cases[] = {
        {"", "english.png", false},
        {"--language en", "english.png", false},
        {"--language de", "german.png", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        r = test_support::run_command("cd " + folder + " && " + program + " --headless " + c.options +
                                      " --script en.script --snapshot replay.png 2>&1");
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(bytes_of(folder + "/replay.png"), bytes_of(folder + "/" + c.picture_like));
        EXPECT_EQ(r.out.find("(in --language en, dieser Lauf hat --language de)") != std::string::npos, c.told)
            << r.out;
    }
    test_support::run_command("rm -rf " + folder);
}

}  // namespace
