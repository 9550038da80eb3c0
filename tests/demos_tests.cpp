// kehrwelt's demonstrations "Tag und Nacht", "Jahreszeiten", "Horizont",
// "Satellit" and "Gravitationszug", run in the real program on one machine
// fed from script text: how many rays the day-and-night fan sends, how many
// positions the satellite's orbit has and how long it takes, and what the
// demonstrations do with the centre, which has no image, and with points in
// the rock after each answer to the last yes-or-no question.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>
#include <vector>

#include "hollow/demos.h"
#include "hollow/geometry.h"
#include "hollow/tracers.h"
#include "platform/clock.h"
#include "platform/draw.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/video.h"
#include "programs/kehrwelt/kehrwelt.h"
#include "shell/bodies.h"
#include "shell/dialogs.h"
#include "shell/display.h"
#include "shell/menu.h"
#include "shell/startup.h"
#include "support/kehrwelt_machine.h"
#include "support/script_host.h"

namespace {

using namespace platform;

constexpr double pi = std::numbers::pi;

TEST(DayNightFan, SweepsTheCircleOnceAndTheLastQuarterTwiceAsDense) {
    const std::vector<double> fan = hollow::day_night_fan();
    ASSERT_EQ(fan.size(), 39u);
    struct Ray {
        std::size_t index;
        double offset;
    };
    // index  offset
    const Ray rays[] = {
        {0, -pi},      // straight towards the centre
        {1, -pi + 0.2},
        {24, 1.6584},  // the first past a quarter turn
        {25, 1.7584},  // from here 0.1 rad apart
        {38, 3.0584},  // the last below a half turn
    };
    for (const Ray& r : rays) EXPECT_NEAR(fan[r.index], r.offset, 1e-4) << "ray " << r.index;
    for (std::size_t i = 1; i < fan.size(); ++i) {
        EXPECT_NEAR(fan[i] - fan[i - 1], i <= 24 ? 0.2 : 0.1, 1e-9) << "ray " << i;
    }
}

TEST(SatelliteOrbit, DrawsEightySixPositionsInThreeStrides) {
    const std::vector<int> counts = hollow::satellite_orbit_counts();
    ASSERT_EQ(counts.size(), 86u);
    EXPECT_EQ(counts.front(), 0);
    EXPECT_EQ(counts.back(), 1000);
    for (std::size_t i = 1; i < counts.size(); ++i) {
        const int from = counts[i - 1];
        const int stride = from < 100 ? 5 : from < 500 ? 10 : 20;
        EXPECT_EQ(counts[i] - from, stride) << "after " << from;
    }
}

// An alert box as it was answered: the message box's text (empty for the
// other alert boxes), the machine time, and the keyboard reads since the
// alert before.
struct Answered {
    std::string message;
    std::int64_t units = 0;
    int key_reads = 0;
};

// The test host, keeping every answered alert besides.
class DemoHost : public test_support::ScriptHost {
public:
    void on_request(Machine& m, unsigned kinds) override {
        // An alert box reads the keyboard too while it waits for its answer;
        // those reads are not counted.
        if (kinds == request_key && !alert_open_) ++key_reads_;
        if ((kinds & request_answer) != 0) alert_open_ = true;
        ScriptHost::on_request(m, kinds);
        if ((kinds & request_answer) != 0 && m.input.pending_answer != 0) {
            const platform::AwaitedAnswer alert = platform::awaited_answer(m);
            const bool message_box = alert.alert_box && alert.choices == 1;
            answered.push_back({message_box ? alert.text : std::string(), machine_units(m), key_reads_});
            key_reads_ = 0;
            alert_open_ = false;
        }
    }

    std::vector<Answered> answered;

private:
    int key_reads_ = 0;
    bool alert_open_ = false;
};

// Screen pixels of the VGA pictures: window origins and the centre C
// (152, 208) of both, radius 144.
constexpr int hollow_left = 10;
constexpr int normal_left = 322;
constexpr int window_top = 35;
constexpr int cx = 152;
constexpr int cy = 208;

std::string at(int left, int x, int y) {
    return std::to_string(left + x) + " " + std::to_string(window_top + y) + "\n";
}
std::string in_hollow(int x, int y) { return at(hollow_left, x, y); }
std::string in_normal(int x, int y) { return at(normal_left, x, y); }

// Past the title page, "Color", then the view chosen from SYSTEM.
std::string view(int v) { return "key Return\nmenu 4 3\nanswer 1\nmenu 2 " + std::to_string(v) + "\n"; }

// A FUNKTION entry with " Löschen ?   " answered JA (the horizon does not ask).
std::string function(int entry) {
    return "menu 3 " + std::to_string(entry) + "\n" + (entry == 5 ? "" : "answer 1\n");
}
// In view 3 the system is chosen by a click left or right of the divider.
const std::string choose_hollow = "answer 1\nclick 100 200\n";
const std::string choose_normal = "answer 1\nclick 500 200\n";

class Demos : public ::testing::Test {
protected:
    // Runs kehrwelt on VGA until the script has run out; the snapshot
    // "final" shows the machine at the request after the last line.
    std::unique_ptr<DemoHost> run(const std::string& script) {
        auto host = std::make_unique<DemoHost>();
        host->play(script + "snapshot final\n");
        machine = std::make_unique<Machine>(platform::Adapter::vga, host.get());
        const test_support::Ending end = host->run(*machine, [](Machine& m) { kehrwelt::run(m); });
        EXPECT_FALSE(end.returned);
        EXPECT_EQ(end.status, 0) << host->messages();
        return host;
    }

    // The message box texts shown, in order; the other alerts are left out.
    static std::vector<std::string> messages_of(const DemoHost& host) {
        std::vector<std::string> out;
        for (const Answered& a : host.answered) {
            if (!a.message.empty()) out.push_back(a.message);
        }
        return out;
    }

    // The answered alert with this text, the first one from index from.
    static const Answered& find(const DemoHost& host, const std::string& message, std::size_t from = 0) {
        for (std::size_t i = from; i < host.answered.size(); ++i) {
            if (host.answered[i].message == message) return host.answered[i];
        }
        ADD_FAILURE() << "no message \"" << message << "\"";
        static const Answered none;
        return none;
    }

    static int pixel(const std::vector<std::uint8_t>& screen, int left, int x, int y) {
        return screen[static_cast<std::size_t>((window_top + y) * 640 + left + x)];
    }

    std::unique_ptr<Machine> machine;
};

// Each position of the orbit flashes for one tick in each picture it is
// drawn in, and nothing else takes time between the answer "Ja" and the end.
TEST_F(Demos, SatelliteWithGravityFlashesEachOfItsPositionsForOneTickPerPicture) {
    struct Case {
        int view;
        std::string placing;
        int ticks;
    };
    const Case cases[] = {
        {2, in_normal(cx, 20), 86},
        {3, choose_normal + "answer 1\nclick " + in_normal(cx, 20), 172},
        {3, choose_hollow + "answer 1\nclick " + in_hollow(cx, 100), 172},
        {1, in_hollow(cx, 100), 86},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "view " << c.view << ": " << c.placing);
        const std::string placing = c.view == 3 ? c.placing : "answer 1\nclick " + c.placing;
        const auto host = run(view(c.view) + function(6) + placing +
                              "answer 1\n"     // "Starte Satellit!"
                              "answer 1\n"     // "Mit Gravitation": Ja
                              "answer 1\n");   // "Rechnung beendet!"
        ASSERT_GE(host->answered.size(), 2u);
        const Answered& with_gravity = host->answered[host->answered.size() - 2];
        const Answered& finished = host->answered.back();
        EXPECT_EQ(finished.message, "Rechnung beendet!");
        EXPECT_EQ(finished.units - with_gravity.units, c.ticks * units_per_tick);
        EXPECT_EQ(finished.key_reads, 0) << "the orbit cannot be sped up";
    }
}

// From a light source inside the earth every ray ends at its first point, so
// the fan costs one keyboard read a ray.
TEST_F(Demos, DayAndNightFanSendsThirtyNineRays) {
    struct Case {
        int entry;
        int view;
        int x, y;
    };
    const Case cases[] = {
        {3, 3, cx + 40, cy - 30},
        {4, 3, cx + 40, cy - 30},
        {3, 2, cx - 10, cy + 100},
        {3, 3, cx, cy},  // the centre: no direction of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "entry " << c.entry << ", view " << c.view << " at " << c.x << ", " << c.y);
        const auto host = run(view(c.view) + function(c.entry) +
                              "answer 1\n"  // "Schneller mit Taste <F1> !"
                              "answer 1\n"  // "Plaziere Lichtquelle im System 2"
                              "click " + in_normal(c.x, c.y) + "answer 1\n");
        EXPECT_EQ(find(*host, "Rechnung beendet!").key_reads, 39);
    }
}

// The centre's image lies nowhere: a light source there marks the centre
// and ends every ray on it, and the Hohlwelt picture stays as it was.
TEST_F(Demos, LightSourceAtTheCentreDrawsOnlyInTheNormalwelt) {
    const auto host =
        run(view(3) + function(4) + "answer 1\nanswer 1\nsnapshot placing\nclick " + in_normal(cx, cy) + "answer 1\n");
    const std::vector<std::uint8_t>& before = platform::screen_pixels(host->snapshot("placing"));
    for (int y = 0; y < 434; ++y) {
        for (int x = 0; x < 308; ++x) {
            ASSERT_EQ(pixel(platform::screen_pixels(host->snapshot("final")), hollow_left, x, y), pixel(before, hollow_left, x, y))
                << "Hohlwelt pixel " << x << ", " << y;
        }
    }
    // The rays' end circle, radius 3, in the window background over the earth.
    for (const auto& [dx, dy] : {std::pair{3, 0}, {-3, 0}, {0, 3}, {0, -3}}) {
        EXPECT_EQ(pixel(platform::screen_pixels(host->snapshot("final")), normal_left, cx + dx, cy + dy), 9) << dx << ", " << dy;
    }
}

// The Hohlwelt's centre is not in the rock, but it has no image and no way
// to the surface: it is refused like a point in the rock.
TEST_F(Demos, TheHohlweltCentreIsRefusedLikeThePointsInTheRock) {
    struct Case {
        const char* what;
        std::string script;
        std::vector<std::string> messages;
    };
    const Case cases[] = {
        {"satellite, view 1",
         view(1) + function(6) + "answer 1\nclick " + in_hollow(cx, cy) + "answer 1\nclick " + in_hollow(cx, 100) +
             "answer 1\nanswer 1\nanswer 1\n",
         {"Plaziere Satellit in System 1", "Im Erdball!", "Starte Satellit!", "Rechnung beendet!"}},
        {"satellite, view 3 in the Hohlwelt",
         view(3) + function(6) + choose_hollow + "answer 1\nclick " + in_hollow(cx, cy) + "answer 1\nclick " +
             in_hollow(cx, 100) + "answer 1\nanswer 1\nanswer 1\n",
         {"Wähle System aus!", "Plaziere Satellit in System 1", "Im Erdball!", "Starte Satellit!", "Rechnung beendet!"}},
        {"observer, view 1",
         view(1) + function(5) + "answer 1\nanswer 1\nclick " + in_hollow(cx, cy) + "answer 1\nclick " +
             in_hollow(cx, 100) + "answer 1\nclick " + in_hollow(cx + 60, 100) + "answer 1\nanswer 1\nanswer 2\n",
         {"Schneller mit Taste <F1> !", "Plaziere Beobachter in System 1", "Im Erdball! System 1",
          "Plaziere Segel in System 1", "Weiter ?", "Rechnung beendet!"}},
        {"sail, view 1",
         view(1) + function(5) + "answer 1\nanswer 1\nclick " + in_hollow(cx, 100) + "answer 1\nclick " +
             in_hollow(cx, cy) + "answer 1\nclick " + in_hollow(cx + 60, 100) + "answer 1\nanswer 1\nanswer 2\n",
         {"Schneller mit Taste <F1> !", "Plaziere Beobachter in System 1", "Plaziere Segel in System 1",
          "Im Erdball! Im System 1", "Weiter ?", "Rechnung beendet!"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto host = run(c.script);
        EXPECT_EQ(messages_of(*host), c.messages);
    }
}

// Points whose images lie thousands of pixels away, or that lie far
// outside the pictures, are drawn as far as they show and clipped beyond:
// each run ends with "Rechnung beendet!".
TEST_F(Demos, FarPointsAndFarImagesRunToTheirEnd) {
    const std::string speed_up = "wait 50\nkey Space\nkey Space\nkey Space\nkey Space\nkey Space\n";
    struct Case {
        const char* what;
        std::string script;
    };
    const Case cases[] = {
        {"satellite with gravity one pixel from the Hohlwelt's centre",
         view(3) + function(6) + choose_hollow + "answer 1\nclick " + in_hollow(cx + 1, cy) + "answer 1\nanswer 1\nanswer 1\n"},
        {"satellite without gravity one pixel from the Hohlwelt's centre",
         view(3) + function(6) + choose_hollow + "answer 1\nclick " + in_hollow(cx, cy - 1) + "answer 1\nanswer 2\n" +
             speed_up + "answer 1\n"},
        {"satellite with gravity at the screen's corner",
         view(3) + function(6) + choose_normal + "answer 1\nclick 0 479\nanswer 1\nanswer 1\nanswer 1\n"},
        {"light source at the screen's corner",
         view(3) + function(3) + "answer 1\nanswer 1\nclick 639 479\nanswer 1\n"},
        {"sail one pixel from the Hohlwelt's centre",
         view(1) + function(5) + "answer 1\nanswer 1\nclick " + in_hollow(cx, 100) + "answer 1\nclick " +
             in_hollow(cx + 1, cy + 1) + "answer 1\nanswer 1\nanswer 2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto host = run(c.script);
        const std::vector<std::string> shown = messages_of(*host);
        ASSERT_FALSE(shown.empty());
        EXPECT_EQ(shown.back(), "Rechnung beendet!");
    }
}

// In view 1 only the Hohlwelt is on view, and these demonstrations are
// defined in the Normalwelt: they refuse and draw nothing (" Löschen ?   "
// is answered NEIN, so nothing is drawn before them either).
TEST_F(Demos, NormalweltDemonstrationsRefuseTheHohlweltAlone) {
    for (int entry : {3, 4, 7}) {
        SCOPED_TRACE(testing::Message() << "entry " << entry);
        const auto host = run(view(1) + "snapshot before\nmenu 3 " + std::to_string(entry) + "\nanswer 2\nanswer 1\n");
        EXPECT_EQ(messages_of(*host), (std::vector<std::string>{"Funktion nicht verfügbar für Hohlwelt allein!"}));
        EXPECT_TRUE(platform::screen_pixels(host->snapshot("final")) == platform::screen_pixels(host->snapshot("before"))) << "drawn after the refusal";
    }
}

// A satellite placed exactly on the outline circles on the surface: at some
// positions rounding puts it a hair inside the earth, and the images of the
// positions after those are still drawn, each where its Normalwelt position
// is, since the surface is its own image.
TEST_F(Demos, SatelliteOnTheOutlineKeepsItsImagesAllRoundTheOrbit) {
    const auto host = run(view(3) + function(6) + choose_normal + "answer 1\nclick " + in_normal(cx, cy - 144) +
                          "answer 1\nanswer 1\nanswer 1\n");
    int on_outline_normal = 0;
    int on_outline_hollow = 0;
    for (int y = 0; y < 434; ++y) {
        for (int x = 0; x < 308; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            if (d < 142.5 || d > 145.5) continue;
            on_outline_normal += pixel(platform::screen_pixels(host->snapshot("final")), normal_left, x, y) == 15;
            on_outline_hollow += pixel(platform::screen_pixels(host->snapshot("final")), hollow_left, x, y) == 15;
        }
    }
    EXPECT_GT(on_outline_normal, 40);
    EXPECT_EQ(on_outline_hollow, on_outline_normal);
}

// The arrow ends belong to the figure of "Tag und Nacht"; what is drawn
// next ends square again.
TEST_F(Demos, DayAndNightFigureLeavesSquareLineEnds) {
    const auto host = run(view(3) + function(3) + "answer 1\nanswer 1\nclick " + in_normal(cx, 20) + "answer 1\n");
    EXPECT_EQ(host->snapshot("final").draw.line_start_end, end_square);
    EXPECT_EQ(host->snapshot("final").draw.line_finish_end, end_square);
}

// A gravity-train start outside the earth is refused only after the last
// yes-or-no question was answered "Nein"; the satellite's and the horizon's
// points in the rock are refused whatever it was.
TEST_F(Demos, PointsInTheRockAfterEachYesOrNoAnswer) {
    // What comes first in the run leaves yes_no_answer not asked, yes (the
    // satellite "Mit Gravitation": Ja) or no (the horizon's "Neue Position
    // ?": Nein).
    struct Answer {
        hollow::YesNo value;
        std::string script;
    };
    const Answer answers[] = {
        {hollow::YesNo::not_asked, ""},
        {hollow::YesNo::yes, function(6) + "answer 1\nclick " + in_normal(cx, 20) + "answer 1\nanswer 1\nanswer 1\n"},
        {hollow::YesNo::no, function(5) + "answer 1\nanswer 1\nclick " + in_normal(cx, 20) + "answer 1\nclick " + in_normal(cx + 60, 30) +
                "answer 1\nanswer 1\nanswer 2\n"},
    };
    const std::string outside = "click " + in_normal(20, 40);
    const std::string rock = "click " + in_normal(cx, cy + 50);
    for (const Answer& a : answers) {
        SCOPED_TRACE(testing::Message() << "yes_no_answer " << static_cast<int>(a.value));
        {
            SCOPED_TRACE("gravity train");
            std::string script = view(2) + a.script + function(7) + "answer 1\nanswer 1\n" + outside + "answer 1\n";
            const bool refused = a.value == hollow::YesNo::no;
            if (refused) script += rock;
            script += "answer 1\nclick " + in_normal(cx + 50, cy + 50) + "answer 1\n";
            const auto host = run(script);
            const std::vector<std::string> shown = messages_of(*host);
            ASSERT_GE(shown.size(), 3u);
            EXPECT_EQ(std::vector<std::string>(shown.end() - 3, shown.end()),
                      (std::vector<std::string>{"Ausserhalb des Erdballs!", "Definiere Gleisrichtung in Normalwelt",
                                                "Rechnung beendet!"}));
            // A start taken outside ends the tunnel at its first point.
            const int points = host->answered.back().key_reads;
            if (refused) {
                EXPECT_GT(points, 100);
            } else {
                EXPECT_EQ(points, 1);
            }
        }
        {
            SCOPED_TRACE("satellite");
            const auto host = run(view(2) + a.script + function(6) + "answer 1\n" + rock + "answer 1\nclick " +
                                  in_normal(cx, 20) + "answer 1\nanswer 1\nanswer 1\n");
            const std::vector<std::string> shown = messages_of(*host);
            ASSERT_GE(shown.size(), 4u);
            EXPECT_EQ(std::vector<std::string>(shown.end() - 4, shown.end()),
                      (std::vector<std::string>{"Plaziere Satellit in System 2", "Im Erdball!", "Starte Satellit!",
                                                "Rechnung beendet!"}));
        }
        {
            SCOPED_TRACE("horizon");
            const auto host = run(view(2) + a.script + function(5) + "answer 1\nanswer 1\n" + rock + "answer 1\nclick " +
                                  in_normal(cx, 20) + "answer 1\n" + rock + "answer 1\nclick " +
                                  in_normal(cx + 60, 30) + "answer 1\nanswer 1\nanswer 2\n");
            const std::vector<std::string> shown = messages_of(*host);
            ASSERT_GE(shown.size(), 6u);
            EXPECT_EQ(std::vector<std::string>(shown.end() - 6, shown.end()),
                      (std::vector<std::string>{"Plaziere Beobachter in System 2", "Im Erdball! System 2",
                                                "Plaziere Segel in System 2", "Im Erdball! Im System 2", "Weiter ?",
                                                "Rechnung beendet!"}));
        }
    }
}

}  // namespace
