// FUNKTION "Linie" on the VGA pictures of both worlds (C = (152, 208), R =
// 144 in each): a start point in the rock under each answer to the last
// yes-or-no question, the rubber band and what it leaves, the refusal in the
// Hohlwelt view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hollow/demos.h"
#include "hollow/geometry.h"
#include "hollow/tracers.h"
#include "platform/host.h"
#include "platform/video.h"
#include "shell/startup.h"
#include "support/kehrwelt_machine.h"

namespace {

using namespace platform;

class Line : public test_support::KehrweltMachine {
protected:
    void SetUp() override {
        start();
        show_view(3);
    }
    int normal_pixel(int x, int y) const { return screen_pixel(m, 322 + x, 35 + y); }
    int hollow_pixel(int x, int y) const { return screen_pixel(m, 10 + x, 35 + y); }
};

// The prompts before the start point, and the one after the line.
const std::string before_start = "answer 1\nanswer 1\n";
const std::string after_line = "answer 1\n";

// (152, 100) lies in the rock of the Normalwelt, its image (152, 16) in the
// Hohlwelt's. Taken, it ends the line at its first point: rings of radius 3
// around it and its image in the window's background. Refused after "Nein",
// the next click, (152, 20), starts a line to the right.
TEST_F(Line, AStartPointInTheRockIsTakenUnlessTheLastAnswerWasNein) {
    struct Case {
        hollow::YesNo yes_no_answer;
        bool taken;
    };
    for (const Case c : {Case{hollow::YesNo::not_asked, true}, Case{hollow::YesNo::yes, true},
                         Case{hollow::YesNo::no, false}}) {
        SCOPED_TRACE(static_cast<int>(c.yes_no_answer));
        SetUp();
        world.tracers.yes_no_answer = c.yes_no_answer;
        std::string script = before_start + "click 474 135\nanswer 1\n";
        if (!c.taken) script += "click 474 55\n";
        script += "answer 1\nmove 600 55\nclick 600 55\n" + after_line;
        ASSERT_EQ(run(script, [&] { hollow::demo_line(m, state, world); }), returned) << host.messages();
        EXPECT_EQ(geometry.current_system, hollow::system_normal);
        EXPECT_EQ(normal_pixel(155, 100), c.taken ? 9 : 3) << "the end ring";
        EXPECT_EQ(hollow_pixel(155, 16), c.taken ? 9 : 15) << "the ring around the image";
        EXPECT_EQ(normal_pixel(200, 20), c.taken ? 9 : 15) << "the line to the right";
        EXPECT_EQ(world.tracers.path_ended, c.taken) << "whether the line met the earth";
    }
}

// From (152, 20) the way to C is straight down, so on the row y = 20 the
// rubber band is not drawn. Drawn towards (170, 150) it is erased in the
// window's background, which leaves a blue streak on the earth; the
// earth's outline comes back in logical colour 2, and the line from C to
// the start point in black.
TEST_F(Line, TheRubberBandIsNotDrawnSquareToTheWayToTheCentre) {
    struct Case {
        const char* what;
        const char* band;  // mouse lines before the click that sets the direction
        int streak;        // (161, 85), on the way to (170, 150)
    };
    const Case cases[] = {
        {"along the square", "move 400 55\nmove 600 55\n", 3},
        {"towards the earth", "move 492 185\npixel 483 120 15\n", 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        const std::string script = before_start + "click 474 55\nanswer 1\n" + c.band + "click 600 55\n" + after_line;
        ASSERT_EQ(run(script, [&] { hollow::demo_line(m, state, world); }), returned) << host.messages();
        EXPECT_EQ(normal_pixel(161, 85), c.streak);
        EXPECT_EQ(normal_pixel(152, 352), 15) << "the outline drawn again";
        EXPECT_EQ(normal_pixel(152, 150), 0) << "the start point's line from C";
        EXPECT_EQ(normal_pixel(250, 20), 15) << "the line itself";
    }
}

// A start at C has no way towards the centre, so the square test would hide
// the band wherever the mouse is; it shows there while the mouse is away
// from C (a white pixel halfway towards (170, 150) during the flash, a blue
// streak on the earth after it).
TEST_F(Line, FromTheCentreTheRubberBandShows) {
    world.tracers.yes_no_answer = hollow::YesNo::not_asked;
    const std::string script =
        before_start + "click 474 243\nanswer 1\nanswer 1\nmove 492 185\npixel 483 214 15\nclick 600 55\n" + after_line;
    ASSERT_EQ(run(script, [&] { hollow::demo_line(m, state, world); }), returned) << host.messages();
    EXPECT_EQ(normal_pixel(161, 179), 9) << "the band wiped in the sky's colour";
}

TEST_F(Line, InTheHohlweltViewOnlyTheRefusalIsShown) {
    show_view(1);
    const std::vector<std::uint8_t> before = platform::screen_pixels(m);
    ASSERT_EQ(run("answer 1\n", [&] { hollow::demo_line(m, state, world); }), returned);
    EXPECT_EQ(geometry.current_system, hollow::system_hollow);
    EXPECT_TRUE(platform::screen_pixels(m) == before);
}

}  // namespace
