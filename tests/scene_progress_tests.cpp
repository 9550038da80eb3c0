// A scene in the window or on the page: how long its lines hold it back, the
// time left as the status line shows it, and the words for it.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "common/script.h"
#include "platform/clock.h"
#include "window/messages.h"
#include "window/scene_progress.h"

namespace {

using frontends::Language;
using namespace frontends::window;

frontends::Script parsed(const std::string& text) {
    frontends::Script s;
    std::string error;
    EXPECT_TRUE(frontends::parse_script(text, "scene.script", s, error)) << error;
    return s;
}

TEST(SceneProgress, ALengthIsWhatTheWaitsAndStepsHoldBack) {
    struct Case {
        const char* script;
        std::int64_t units;
    };
    const Case cases[] = {
        {"key Return\nmenu 2 3\n", 0},
        {"wait 3 4550\nkey Return\nwait 0 91\n", 3 * platform::units_per_tick + 4550 + 91},
        {"# a comment is no wait\nsteps 60\nkey Return\n", 60 * platform::units_per_menu_poll},
        {"wait 182\n", 182 * platform::units_per_tick},
    };
    for (const Case& c : cases) EXPECT_EQ(scene_length_units(parsed(c.script)), c.units) << c.script;
}

TEST(SceneProgress, TimeLeftIsMinutesAndSecondsRoundedUp) {
    constexpr std::int64_t second = platform::time_units_per_second;
    constexpr double infinite = std::numeric_limits<double>::infinity();
    struct Case {
        std::int64_t left_units;
        double speed;
        const char* shown;
    };
    const Case cases[] = {
        {90 * second, 1.0, "1:30"},
        {65 * second, 1.0, "1:05"},
        {1, 1.0, "0:01"},             // the last moment is not "0:00"
        {90 * second, 2.0, "0:45"},   // twice the speed, half the wait
        {10 * second, 0.5, "0:20"},
        {0, 1.0, ""},                 // over, or a scene without waits
        {-5 * second, 1.0, ""},       // the program ran past the scene's waits
        {90 * second, infinite, ""},  // --speed max: no time to tell
    };
    for (const Case& c : cases) {
        EXPECT_EQ(scene_time_left(c.left_units, c.speed), c.shown) << c.left_units << " at " << c.speed;
    }
}

TEST(SceneProgress, TheStatusLineAndTitleSayTheTimeLeftWhereThereIsOne) {
    EXPECT_EQ(scene_playing_status(Language::english, "1:05"),
              "A scene is playing, 1:05 left - End plays the rest at once");
    EXPECT_EQ(scene_playing_status(Language::german, "1:05"),
              "Eine Szene l\u00e4uft, noch 1:05 - Ende spielt den Rest sofort");
    EXPECT_EQ(scene_playing_status(Language::english, ""), "A scene is playing - End plays the rest at once");
    EXPECT_EQ(scene_playing_title(Language::german, "0:09"), " (Szene l\u00e4uft, noch 0:09: Ende \u00fcberspringt)");
    EXPECT_EQ(scene_playing_title(Language::english, ""), " (a scene is playing: End skips it)");
}

}  // namespace
