// FUNKTION "Oberflächenbüschel" on the VGA pictures of both worlds (C =
// (152, 208), R = 144): the fan from just above the earth and its images, a
// start point in the rock always asked for again, the prompt with the
// system's number, the refusal in the Hohlwelt view.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "hollow/demos.h"
#include "hollow/geometry.h"
#include "hollow/tracers.h"
#include "platform/host.h"
#include "platform/video.h"
#include "shell/dialogs.h"
#include "shell/startup.h"
#include "support/kehrwelt_machine.h"

namespace {

using namespace platform;

struct Point {
    int x, y;
};

class RayBundle : public test_support::KehrweltMachine {
protected:
    void SetUp() override {
        start();
        show_view(3);
    }
    int normal_pixel(int x, int y) const { return screen_pixel(m, 322 + x, 35 + y); }
    int hollow_pixel(int x, int y) const { return screen_pixel(m, 10 + x, 35 + y); }
};

// From (152, 60), 4 pixels above the earth, the fan's radial points up. Its
// first ray runs to the right along y = 60 (unit i at x 152 + 1.2 i), its
// last 0.2 rad short of the left (i = 20 at (128.2, 57.2)), the middle one
// nearly straight up (i = 20 at (151.3, 40.0)). Their images run from the
// image of the start, (152, 67.9), towards C: the first ray's point i = 100
// at (220.5, 123.5).
TEST_F(RayBundle, TheFanAndItsImagesAreDrawnFromTheStartPoint) {
    const std::string script = "answer 1\nanswer 1\nclick 474 95\nanswer 1\n";
    ASSERT_EQ(run(script, [&] { hollow::demo_ray_bundle(m, state, world); }), returned) << host.messages();
    for (const Point s : {Point{160, 60}, Point{177, 60}, Point{270, 60}, Point{128, 57}, Point{151, 40}}) {
        EXPECT_EQ(normal_pixel(s.x, s.y), 15) << "ray point (" << s.x << ", " << s.y << ")";
    }
    EXPECT_EQ(normal_pixel(150, 60), 0) << "the start's ring";
    EXPECT_EQ(hollow_pixel(152, 65), 0) << "the image's disc, above where the images run";
    EXPECT_EQ(hollow_pixel(220, 123), 15) << "an image point";
    EXPECT_EQ(hollow_pixel(174, 71), 15) << "an image point";
    EXPECT_EQ(geometry.current_system, hollow::system_normal);
}

// The prompt carries the system's number; a point in the rock is
// refused whatever the last yes-or-no answer was.
TEST_F(RayBundle, AStartPointInTheRockIsAlwaysAskedForAgain) {
    world.tracers.yes_no_answer = hollow::YesNo::yes;
    const std::string script =
        "answer 1\nanswer 1\nclick 474 185\nanswer 1\nclick 474 95\nanswer 1\n";
    ASSERT_EQ(run(script, [&] { hollow::demo_ray_bundle(m, state, world); }), returned) << host.messages();
    EXPECT_EQ(normal_pixel(150, 60), 0) << "the second point's ring";
    EXPECT_EQ(normal_pixel(150, 150), 3) << "no ring at the refused point";
    EXPECT_EQ(host.last_message, "Rechnung beendet!");
}

TEST_F(RayBundle, ThePromptNamesTheNormalwelt) {
    run("answer 1\nanswer 1\n", [&] { hollow::demo_ray_bundle(m, state, world); });
    EXPECT_EQ(host.last_message, "Anfang Strahlenbündel knapp|ausserhalb der Erdkugel|in System 2");
}

TEST_F(RayBundle, InTheHohlweltViewOnlyTheRefusalIsShown) {
    show_view(1);
    const std::vector<std::uint8_t> before = platform::screen_pixels(m);
    ASSERT_EQ(run("answer 1\n", [&] { hollow::demo_ray_bundle(m, state, world); }), returned);
    EXPECT_EQ(host.last_message, "Funktion nicht verfügbar für Hohlwelt allein!");
    EXPECT_TRUE(platform::screen_pixels(m) == before);
}

}  // namespace
