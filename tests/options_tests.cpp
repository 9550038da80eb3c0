// The shared command line: which command lines give which options, which are
// refused and with which message, and what the real executables answer to
// --help, --version (also into a full device) and a bad option.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "common/options.h"
#include "support/process.h"
#include "support/test_folder.h"

namespace {

using frontends::Options;

std::string read_back(const std::string& file) {
    // Binary mode and stream buffer iterators keep each byte, whitespace and line ends included. A
    // file that cannot be opened gives an empty string, which then fails the comparison with the
    // expected text.
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool parse(const std::vector<const char*>& args, Options& out, std::string& error) {
    // Puts a program name in front, because parsing starts at the second element as it does for
    // main. No null pointer follows the last argument, so the parser has to stop at the count and
    // not look for an end mark.
    std::vector<const char*> argv{"kehrwelt"};
    argv.insert(argv.end(), args.begin(), args.end());
    return frontends::parse_options(static_cast<int>(argv.size()), argv.data(), out, error);
}

TEST(Options, NoArgumentsGiveTheDesktopOnAVgaAtNormalSpeed) {
    Options o;
    o.headless = true;  // parse must start from the defaults, not from out
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    EXPECT_EQ(o.adapter, platform::Adapter::vga);
    EXPECT_EQ(o.speed, 1.0);
    EXPECT_FALSE(o.speed_max);
    EXPECT_FALSE(o.headless);
    // An empty path means that the option was not given. This is why the parser refuses an empty
    // value for the path options instead of storing it.
    EXPECT_TRUE(o.printer_path.empty());
    EXPECT_TRUE(o.script_path.empty());
    EXPECT_TRUE(o.snapshot_path.empty());
}

TEST(Options, EachAdapterNameGivesItsAdapter) {
    struct Case {
        const char* name;
        platform::Adapter adapter;
    };
    constexpr Case cases[] = {
        {"vga", platform::Adapter::vga},   {"ega", platform::Adapter::ega_or_vga},
        {"cga", platform::Adapter::cga},   {"hercules", platform::Adapter::hercules},
        {"none", platform::Adapter::none},
    };
    // Options and error are new for each case, so an adapter left over from the case before cannot
    // make a failing one pass.
    for (const auto& c : cases) {
        Options o;
        std::string error;
        ASSERT_TRUE(parse({"--adapter", c.name}, o, error)) << c.name << ": " << error;
        EXPECT_EQ(o.adapter, c.adapter) << c.name;
    }
}

// The help's --adapter line says which adapter a run without the option has
// and which adapters ask for the screen at the start; the table must agree.
TEST(Options, HelpTellsTheDefaultAdapterAndWhichOnesAsk) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse({}, o, error));
    // The expected name comes from the adapter table for the adapter that parsing really chose.
    // Changing the default without changing the help text, or the other way round, makes this test
    // fail.
    const platform::AdapterInfo& taken = platform::adapter_info(o.adapter);
    EXPECT_EQ(taken.question, platform::AdapterQuestion::nothing) << "the help says the VGA screen comes at once";
    const struct {
        frontends::Language language;
        const char* default_word;
    } helps[] = {{frontends::Language::english, "(default "}, {frontends::Language::german, "(Vorgabe "}};
    for (const auto& h : helps) {
        const std::string help = frontends::usage("kehrwelt", h.language);
        // The colon directly after the name closes the match: for the default the English help
        // must contain "(default vga:", so a longer name that merely begins with the same letters
        // would not do.
        EXPECT_NE(help.find(h.default_word + std::string(taken.name) + ":"), std::string::npos) << help;
    }
    for (const char* name : {"ega", "cga"}) {
        // find_adapter returns a null pointer for a name it does not know. The ASSERT leaves the
        // test there, before the next line reads through the pointer.
        ASSERT_NE(platform::find_adapter(name), nullptr) << name;
        EXPECT_NE(platform::find_adapter(name)->question, platform::AdapterQuestion::nothing) << name << " asks, says the help";
    }
}

TEST(Options, GoodCommandLinesFillEveryField) {
    Options o;
    std::string error;
    ASSERT_TRUE(parse({"--headless", "--script", "lesson.txt", "--snapshot", "out.png", "--printer",
                       "/dev/usb/lp0", "--speed", "2.5", "--fullscreen", "--adapter", "ega", "--animation", "a.gif"},
                      o, error))
        << error;
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.script_path, "lesson.txt");
    EXPECT_EQ(o.snapshot_path, "out.png");
    EXPECT_EQ(o.animation_path, "a.gif");
    EXPECT_EQ(o.printer_path, "/dev/usb/lp0");
    EXPECT_EQ(o.speed, 2.5);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_EQ(o.adapter, platform::Adapter::ega_or_vga);

    // Parses into the same object on purpose. headless was true after the first command line and
    // must be false again below, so each parse resets what it is not told. --help does not stop
    // the parsing either, since --version after it is still noted.
    ASSERT_TRUE(parse({"--speed", "max", "--help", "--version"}, o, error)) << error;
    EXPECT_TRUE(o.speed_max);
    EXPECT_TRUE(o.help);
    EXPECT_TRUE(o.version);
    EXPECT_FALSE(o.headless);

    // The later value has to undo the earlier one completely: setting speed to 0.5 is not enough
    // if speed_max stays true from before.
    ASSERT_TRUE(parse({"--speed", "max", "--speed", "0.5"}, o, error)) << error;
    EXPECT_FALSE(o.speed_max) << "the later --speed wins";
    EXPECT_EQ(o.speed, 0.5);
}

TEST(Options, BadCommandLinesAreRefusedWithAMessageNamingTheFault) {
    struct Case {
        std::vector<const char*> args;
        const char* message_part;
    };
    // An option name is not accepted as a value, so "--script --headless" lacks its value. An
    // empty value is another fault with its own message, "needs a path". Names are matched with
    // their case, so "VGA" and "EN" are refused.
    const Case cases[] = {
        {{"--colour"}, "unknown option \"--colour\""},
        {{"-h"}, "unknown option \"-h\""},
        {{"lesson.txt"}, "unexpected argument \"lesson.txt\""},
        {{"--adapter"}, "--adapter needs a value"},
        {{"--adapter", "vesa"}, "\"vesa\""},
        {{"--adapter", "VGA"}, "\"VGA\""},
        {{"--speed", "fast"}, "\"fast\""},
        {{"--speed", ""}, "--speed"},
        {{"--script"}, "--script needs a value"},
        {{"--script", "--headless"}, "--script needs a value"},
        {{"--snapshot", ""}, "--snapshot needs a path"},
        {{"--animation", ""}, "--animation needs a path"},
        {{"--printer", ""}, "--printer needs a path"},
        {{"--headless=yes"}, "unknown option"},
        {{"--language"}, "--language needs a value"},
        {{"--language", "fr"}, "--language takes de or en, not \"fr\""},
        {{"--language", "EN"}, "\"EN\""},
        {{"--language", "english"}, "\"english\""},
    };
    for (const auto& c : cases) {
        Options o;
        std::string error;
        EXPECT_FALSE(parse(c.args, o, error)) << c.args[0];
        EXPECT_NE(error.find(c.message_part), std::string::npos) << error;
        // The message must stay on one line, so that a caller can print it after the program's
        // name.
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line: " << error;
    }
}

// The message stands beside the usage, in the usage's language.
TEST(Options, ABadCommandLineIsToldInTheUsersLanguage) {
    struct Case {
        std::vector<const char*> args;
        const char* german;
    };
    const Case cases[] = {
        {{"--colour"}, "unbekannte Option \"--colour\""},
        {{"lesson.txt"}, "unerwartetes Argument \"lesson.txt\""},
        {{"--script"}, "--script braucht einen Wert"},
        {{"--snapshot", ""}, "--snapshot braucht einen Pfad, keinen leeren Text"},
        {{"--adapter", "vesa"}, "--adapter nimmt vga, ega, cga, hercules oder none, nicht \"vesa\""},
        {{"--speed", "schnell"}, "--speed nimmt eine Zahl von 0.01 bis 1000 oder max, nicht \"schnell\""},
    };
    for (const auto& c : cases) {
        // The argument list is built here because the helper parse() has no parameter for the
        // language. Both calls use the same list, so only the language can make the two messages
        // differ.
        std::vector<const char*> argv = {"kehrwelt"};
        argv.insert(argv.end(), c.args.begin(), c.args.end());
        Options o;
        std::string german;
        std::string english;
        EXPECT_FALSE(frontends::parse_options(static_cast<int>(argv.size()), argv.data(), o, german,
                                              frontends::Language::german));
        EXPECT_EQ(german, c.german);
        EXPECT_FALSE(frontends::parse_options(static_cast<int>(argv.size()), argv.data(), o, english,
                                              frontends::Language::english));
        EXPECT_NE(english, german) << "an English message as well";
    }
    std::vector<const char*> argv = {"kehrwelt", "--language", "fr"};
    Options o;
    std::string german;
    // The language passed in decides how the refusal is worded. The refused value "fr" itself
    // changes nothing about it.
    EXPECT_FALSE(frontends::parse_options(3, argv.data(), o, german, frontends::Language::german));
    EXPECT_EQ(german, "--language nimmt de oder en, nicht \"fr\"");
}

// Without --language the programs speak German and the host the locale's
// language; the later --language wins.
TEST(Options, LanguageNamesTheProgramsAndTheHostsLanguage) {
    using platform::Language;
    struct Case {
        std::vector<const char*> args;
        // Empty means that --language was not given, which is different from naming German: only
        // then does the host follow the locale.
        std::optional<Language> language;
    };
    const Case cases[] = {
        {{}, std::nullopt},
        {{"--language", "de"}, Language::german},
        {{"--language", "en"}, Language::english},
        {{"--language", "en", "--headless", "--language", "de"}, Language::german},
    };
    for (const auto& c : cases) {
        Options o;
        std::string error;
        ASSERT_TRUE(parse(c.args, o, error)) << error;
        EXPECT_EQ(o.language, c.language) << c.args.size() << " arguments";
    }
    // The host's messages follow --language before the command line is
    // checked, so a usage error is told in it too; a bad value is no choice.
    struct MessageCase {
        // These lists include the program name, unlike those above, because they go straight to
        // message_language and not through parse().
        std::vector<const char*> args;
        Language language;
    };
    // Read from the environment the test runs in, not fixed to English, so that the cases without
    // a usable --language hold on a machine with any locale.
    const Language locale = frontends::message_language();
    // The search covers the whole line and is not stopped by faults: "--bogus --language en" still
    // gives English. With en and then de the later one counts, while "fr" or a missing value falls
    // back to the locale.
    const MessageCase messages[] = {
        {{"kehrwelt", "--language", "de", "--bogus"}, Language::german},
        {{"kehrwelt", "--bogus", "--language", "en"}, Language::english},
        {{"kehrwelt", "--language", "en", "--language", "de"}, Language::german},
        {{"kehrwelt", "--language", "fr"}, locale},
        {{"kehrwelt", "--language"}, locale},
    };
    for (const auto& c : messages) {
        EXPECT_EQ(frontends::message_language(static_cast<int>(c.args.size()), c.args.data()), c.language)
            << c.args.size() << " arguments";
    }
}

TEST(Options, SpeedTakesPlainDecimalsFromAHundredthToAThousandOrMax) {
    struct Case {
        const char* value;
        double speed;  // 0: refused
    };
    // Both ends of the range belong to it, so 0.01 and 1000 pass while 0.009 and 1000.5 do not.
    // Digits may be missing on one side of the point, as in ".5" and "3.", but not on both.
    // Leading zeros do not mean octal: "007" is 7.
    const Case cases[] = {
        {"1", 1.0}, {"2.5", 2.5}, {"0.01", 0.01}, {"1000", 1000.0}, {".5", 0.5}, {"3.", 3.0}, {"007", 7.0},
        // what strtod would take besides
        {"0x10", 0}, {"1e2", 0}, {"1e-300", 0}, {"inf", 0}, {"nan", 0}, {" 2", 0}, {"2 ", 0}, {"+2", 0},
        {"-1", 0}, {"1,5", 0}, {"1.2.3", 0}, {".", 0},
        // out of range
        {"0", 0}, {"0.009", 0}, {"1000.5", 0}, {"99999999999999999999999999", 0},
    };
    for (const auto& c : cases) {
        Options o;
        std::string error;
        const bool taken = parse({"--speed", c.value}, o, error);
        // A 0 in the table can stand for a refusal because 0 is itself below the range and can
        // never be a valid result.
        EXPECT_EQ(taken, c.speed != 0) << c.value;
        if (taken) {
            // The doubles are compared exactly, so the parser must round "0.01" to the same value
            // as the compiler does for the literal. Adding up digits with small rounding errors
            // would fail here.
            EXPECT_EQ(o.speed, c.speed) << c.value;
        } else {
            // The whole message is compared, with the value unchanged between the quotes. For " 2"
            // the blank is therefore visible to the user as the reason for the refusal.
            EXPECT_EQ(error, "--speed takes a number from 0.01 to 1000 or max, not \"" + std::string(c.value) + "\"");
        }
    }
    EXPECT_NE(frontends::usage("kehrwelt").find("0.01 to 1000"), std::string::npos) << "--help says the range";
}

TEST(Options, AValueInAMessageIsQuotedShownAndCut) {
    struct Case {
        // Strings and not pointers, since one argument is put together at run time. They must live
        // as long as the pointers taken from them with c_str() below, which the table ensures.
        std::vector<std::string> args;
        std::string message;
    };
    // Bytes that are not printable text appear as a backslash, x and two capital hex digits:
    // escape as \x1B, carriage return as \x0D, and a lone \xFC, which is not valid UTF-8,
    // likewise. The long option is cut after 80 characters, the two dashes and 78 times x, and an
    // ellipsis marks the cut.
    const Case cases[] = {
        {{"--adapter", "\x1B[2Jvga"}, "--adapter takes vga, ega, cga, hercules or none, not \"\\x1B[2Jvga\""},
        {{"--adapter", "v\xFCga"}, "--adapter takes vga, ega, cga, hercules or none, not \"v\\xFCga\""},
        {{"--" + std::string(100000, 'x')}, "unknown option \"--" + std::string(78, 'x') + "…\""},
        {{"lesson\r.txt"}, "unexpected argument \"lesson\\x0D.txt\""},
    };
    for (const auto& c : cases) {
        std::vector<const char*> args;
        for (const auto& a : c.args) args.push_back(a.c_str());
        Options o;
        std::string error;
        EXPECT_FALSE(parse(args, o, error));
        EXPECT_EQ(error, c.message);
    }
}

// The options a usage text explains, one a line, in order.
std::vector<std::string> explained_options(const std::string& text) {
    std::vector<std::string> options;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Only lines with exactly two blanks before the dashes count, so continuation lines and
        // the synopsis are passed over. In "  --speed N" the next blank is at 9, and 9 - 2 gives
        // the 7 characters of "--speed". With no blank after the name, the length is huge and
        // substr stops at the end of the line.
        if (line.rfind("  --", 0) == 0) options.push_back(line.substr(2, line.find(' ', 2) - 2));
    }
    return options;
}

// Two outputs into one file would leave one of them lost (the scene under
// the snapshot, the printer's bytes under the scene, the lesson under a
// picture): refused, under any name the file goes by.
class OutputFiles : public test_support::TestFolder {
protected:
    OutputFiles() : TestFolder("outputs") {}
};

TEST_F(OutputFiles, TwoOutputsNamingOneFileAreRefused) {
    // The stream is a temporary, so the file is written and closed at the end of this statement,
    // before the checks and the real program look at it.
    std::ofstream(path("lesson.script")) << "key Return\n";
    std::filesystem::create_symlink(path("lesson.script"), path("link.script"));
    // A link whose target does not exist yet. Writing through it would create new.png, so it must
    // count as the same file as new.png although there is nothing on the disk to compare.
    std::filesystem::create_symlink(path("new.png"), path("dangling.png"));
    struct Case {
        const char* record;
        const char* snapshot;
        const char* printer;
        const char* script;
        const char* refused;  // the options named, or nullptr
        const char* animation = "";
    };
    // The fourth row names one file three times. Recording into the script being played is
    // allowed, so the pair reported is record and snapshot. In the seventh,
    // "./sub/../dangling.png" leads to dangling.png and through the link to new.png. A device such
    // as /dev/null may be shared, as nothing in it can be overwritten.
    const Case cases[] = {
        {"x", "x", "", "", "--record and --snapshot"},
        {"lp", "", "lp", "", "--record and --printer"},
        {"", "lp", "lp", "", "--snapshot and --printer"},
        {"lesson.script", "lesson.script", "", "lesson.script", "--record and --snapshot"},
        {"", "lesson.script", "", "lesson.script", "--script and --snapshot"},
        {"", "", "link.script", "lesson.script", "--script and --printer"},
        {"new.png", "./sub/../dangling.png", "", "", "--record and --snapshot"},
        {"", "", "", "lesson.script", "--script and --animation", "link.script"},
        {"", "a.gif", "", "", "--snapshot and --animation", "a.gif"},
        // What may share: the lesson extended in place, other files, devices.
        {"lesson.script", "", "", "link.script", nullptr},
        {"a.script", "a.png", "a.prn", "lesson.script", nullptr},
        {"/dev/null", "/dev/null", "/dev/null", "", nullptr},
    };
    // The folder has to exist before the loop, because one case takes its path through "sub/.."
    // and the system resolves such a path only if sub is there.
    std::filesystem::create_directories(path("sub"));
    for (const auto& c : cases) {
        Options o;
        const auto in_folder = [&](const char* name) {
            // An empty name stays empty, since joining it to the folder would turn an option not
            // given into a path. Names from the root, like /dev/null, are also left alone.
            return name[0] == '\0' || name[0] == '/' ? std::string(name) : path(name);
        };
        o.record_path = in_folder(c.record);
        o.snapshot_path = in_folder(c.snapshot);
        o.printer_path = in_folder(c.printer);
        o.script_path = in_folder(c.script);
        o.animation_path = in_folder(c.animation);
        std::string error;
        const bool accepted = frontends::check_outputs(o, error);
        EXPECT_EQ(accepted, c.refused == nullptr) << c.record << " " << c.snapshot << " " << c.printer;
        // Accepted cases have no pair of options to look for, and the lines below would build
        // strings from a null pointer.
        if (c.refused == nullptr) continue;
        // Takes the pair apart at its blanks: in "--record and --snapshot" the first blank is at 8
        // and the last at 12, which leaves "--record" and "--snapshot".
        const std::string first = std::string(c.refused).substr(0, std::string(c.refused).find(' '));
        const std::string second = std::string(c.refused).substr(std::string(c.refused).rfind(' ') + 1);
        // rfind with position 0 can match only at the start, so this tests a prefix. The message
        // must begin with the first option, followed by its quoted path.
        EXPECT_EQ(error.rfind(first + " \"", 0), 0u) << error;
        EXPECT_NE(error.find(" and " + second + " \""), std::string::npos) << error;
        // The ending compared has 14 characters, the leading blank included. A change to the
        // wording must change this number with it.
        EXPECT_EQ(error.substr(error.size() - 14), " name one file") << error;
    }
    // The real program refuses before it touches anything.
    const auto r = test_support::run_command("cd " + dir_.string() + " && " + test_support::program_path("kehrwelt") +
                                             " --headless --script lesson.script --record lesson.script"
                                             " --snapshot lesson.script 2>&1");
    // Status 2 stands for a refused command line; a failure to write the output gives 1, as the
    // test with the full device shows.
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out.rfind("kehrwelt: --record \"lesson.script\" and --snapshot \"lesson.script\" name one file\n", 0),
              0u)
        << r.out;
    // Opening the file for the recording or the picture would have emptied it. The unchanged text
    // shows that the refusal came before that.
    EXPECT_EQ(read_back(path("lesson.script")), "key Return\n");
}

TEST(Options, UsageNamesTheProgramAndExplainsEveryOptionInBothLanguages) {
    // The order counts: the list is compared as a whole with the options found in the text, so a
    // new option must be entered here at the place where the help explains it.
    const std::vector<std::string> every_option = {"--adapter",  "--speed",    "--printer", "--headless",
                                                   "--script",   "--record",   "--snapshot", "--animation", "--fullscreen",
                                                   "--language", "--help",     "--version"};
    struct Case {
        frontends::Language language;
        const char* start;
    };
    for (const Case& c : {Case{frontends::Language::english, "usage: sonnbahn "},
                          Case{frontends::Language::german, "Aufruf: sonnbahn "}}) {
        // Uses another program name than the tests before, which shows that the usage takes the
        // name it is given.
        const std::string text = frontends::usage("sonnbahn", c.language);
        EXPECT_EQ(text.rfind(c.start, 0), 0u) << text;
        EXPECT_EQ(explained_options(text), every_option) << text;
        for (const std::string& option : every_option) {
            // The synopsis puts each option in square brackets. Searching with the bracket keeps
            // the explanation further down from satisfying the check.
            EXPECT_NE(text.find("[" + option), std::string::npos) << option << " in the synopsis:\n" << text;
        }
        // The window's own keys, the pause key for keyboards without Pause too.
        for (const char* key : {"F7", "F8", "F9", "Pause", "F11", "F12"}) EXPECT_NE(text.find(key), std::string::npos) << key;
        EXPECT_NE(text.find(c.language == frontends::Language::german ? "Ende spielt" : "End plays"), std::string::npos)
            << "End, which skips a scene:\n" << text;
    }
}

// The first of LC_ALL, LC_MESSAGES and LANG that is set and not empty
// decides, as it does for the system's own tools.
TEST(Options, UsageIsGermanWhereTheLocaleSaysGerman) {
    using frontends::Language;
    struct Case {
        // A null pointer stands for a variable that is not set, "" for one set to nothing. Both
        // are passed over in the search, but they are separate cases for the code.
        const char* lc_all;
        const char* lc_messages;
        const char* lang;
        Language expected;
    };
    // With LC_ALL "C" the answer is English even though LANG is German, because the first variable
    // with content decides alone. "de" must be the whole language part, ending there or before a
    // mark such as the underscore, so "dedicated" and "dex" do not count as German.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, Language::english},
        {nullptr, nullptr, "de_DE.UTF-8", Language::german},
        {nullptr, nullptr, "de", Language::german},
        {nullptr, "de_AT@euro", "en_GB.UTF-8", Language::german},
        {"", "", "de_CH.UTF-8", Language::german},
        {"C", nullptr, "de_DE.UTF-8", Language::english},
        {"C.UTF-8", "de_DE.UTF-8", nullptr, Language::english},
        {nullptr, "en_US.UTF-8", "de_DE.UTF-8", Language::english},
        {nullptr, nullptr, "fr_FR.UTF-8", Language::english},
        {nullptr, nullptr, "dedicated", Language::english},
        {nullptr, nullptr, "dex", Language::english},
        {nullptr, nullptr, "C", Language::english},
        {nullptr, nullptr, nullptr, Language::english},
        {nullptr, "de_CH.UTF-8", "en_US.UTF-8", Language::german},
        {"en_US.UTF-8", "de_DE.UTF-8", "de_DE.UTF-8", Language::english},
    };
    for (const Case& c : cases) {
        // A std::string must not be built from a null pointer, so the unset case gets its own
        // word; the quotes make an empty value visible.
        const auto shown = [](const char* v) { return v == nullptr ? std::string("unset") : '"' + std::string(v) + '"'; };
        // This overload takes the three values as arguments, so the test need not change the
        // environment of its own process.
        EXPECT_EQ(frontends::message_language(c.lc_all, c.lc_messages, c.lang), c.expected)
            << "LC_ALL " << shown(c.lc_all) << ", LC_MESSAGES " << shown(c.lc_messages) << ", LANG " << shown(c.lang);
    }
}

using test_support::ProcessResult;
using test_support::run_command;

TEST(Options, TheRealProgramAnswersHelpVersionAndABadOption) {
    const std::string program = test_support::program_path("kehrwelt");
    // LC_ALL comes before the other variables, so this prefix fixes the language to English
    // whatever the tests are started under.
    const std::string english = "LC_ALL=C.UTF-8 ";
    // Standard error is thrown away, so the text found must have come through standard output,
    // where a pager or a pipe would receive it.
    const ProcessResult help = run_command(english + program + " --help 2>/dev/null");
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.out.rfind("usage: kehrwelt", 0), 0u) << help.out;
    // Setting LC_ALL and LC_MESSAGES to nothing takes away the influence of the surrounding
    // environment and leaves the decision to LANG.
    const ProcessResult german = run_command("LC_ALL= LC_MESSAGES= LANG=de_DE.UTF-8 " + program + " --help 2>/dev/null");
    EXPECT_EQ(german.status, 0);
    EXPECT_EQ(german.out.rfind("Aufruf: kehrwelt", 0), 0u) << german.out;
    // --language decides over the locale, for the usage and the errors.
    const ProcessResult asked = run_command("LC_ALL=de_DE.UTF-8 " + program + " --language en --help 2>/dev/null");
    EXPECT_EQ(asked.out.rfind("usage: kehrwelt", 0), 0u) << asked.out;
    // The speed 0 is below the range and serves only to cause a usage error. Standard error is
    // joined in here so that the message is captured.
    const ProcessResult asked_de = run_command(english + program + " --language de --speed 0 2>&1");
    EXPECT_EQ(asked_de.status, 2);
    EXPECT_NE(asked_de.out.find("Aufruf: kehrwelt"), std::string::npos) << asked_de.out;

    // Runs without a fixed locale, since the expected line is the same in both languages.
    const ProcessResult version = run_command(program + " --version 2>/dev/null");
    EXPECT_EQ(version.status, 0);
    EXPECT_EQ(version.out, "kehrwelt (Weltbilder) 0.1.0\n");

    // Into a full device nothing is written, and the status says so, in
    // the language --language names over the locale's.
    struct Full {
        const char* options;
        const char* said;
    };
    // The reason after the colon comes from the system and follows the locale, not --language.
    // Under LC_ALL=C.UTF-8 it stays English even in the line where the program itself speaks
    // German.
    const Full fulls[] = {
        {"--help", "kehrwelt: cannot write to standard output: No space left on device\n"},
        {"--version", "kehrwelt: cannot write to standard output: No space left on device\n"},
        {"--language de --version",
         "kehrwelt: kann nicht in die Standardausgabe schreiben: No space left on device\n"},
    };
    for (const Full& c : fulls) {
        // The order of the redirections matters: standard error is first tied to the captured
        // output, and only then does standard output go to /dev/full. The other way round, both
        // would go to the full device and the message would be lost.
        const ProcessResult full = run_command(english + program + " " + c.options + " 2>&1 >/dev/full");
        // Status 1 tells a script that the command line was good but the output failed. Without
        // this check, a lost help text could still end with 0.
        EXPECT_EQ(full.status, 1) << c.options;
        EXPECT_EQ(full.out, c.said) << c.options;
    }

    const ProcessResult bad = run_command(english + program + " --adapter vesa 2>&1");
    EXPECT_EQ(bad.status, 2);
    // A bad option brings both parts, the message with the program's name in front and the usage;
    // each is looked for on its own, so nothing is said about the text between them.
    EXPECT_NE(bad.out.find("kehrwelt: --adapter takes"), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("usage: kehrwelt"), std::string::npos) << bad.out;
}

}  // namespace
