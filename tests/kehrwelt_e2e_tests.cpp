// kehrwelt's SYSTEM views and its FUNKTION entries "Linie" and
// "Oberflächenbüschel", run headless through the real program as a teacher's
// script would run them, on every screen type: the marks, the straight path
// in the Normalwelt and its image in the Hohlwelt read back from the final
// snapshot; clicks at the centre and far outside both windows, a key held
// through a whole trace.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "common/snapshot.h"
#include "shell/point.h"
#include "support/kehrwelt_screens.h"
#include "support/process.h"

namespace {

using test_support::ProcessResult;

using Screen = test_support::KehrweltScreen;
const Screen& vga = test_support::kehrwelt_vga;
const auto& every_screen = test_support::kehrwelt_graphics_screens;

class KehrweltRuns : public ::testing::Test {
protected:
    // Runs kehrwelt with the script after its title page; the final screen
    // is in `image`.
    ProcessResult run(const Screen& s, const std::string& script) {
        // ctest runs the tests side by side: each has files of its own.
        const std::string name = folder + "/weltbilder_kehrwelt_" +
                                 ::testing::UnitTest::GetInstance()->current_test_info()->name();
        const std::string script_path = name + ".script";
        const std::string shot = name + ".png";
        std::ofstream(script_path) << s.setup << "key Return\n" << script;
        const ProcessResult r = test_support::run_command(
            test_support::program_path("kehrwelt") + " --headless --adapter " + s.adapter + " --script " +
            script_path + " --snapshot " + shot + " 2>&1");
        image = {};
        std::string error;
        if (r.status == 0) {
            EXPECT_TRUE(frontends::read_indexed_png(shot, image, error)) << error;
        }
        std::remove(shot.c_str());
        std::remove(script_path.c_str());
        return r;
    }

    int normal_at(const Screen& s, double x, double y) const {
        return image.at(s.normal_x + static_cast<int>(x), s.top + static_cast<int>(y));
    }
    int hollow_at(const Screen& s, double x, double y) const {
        return image.at(s.hollow_x + static_cast<int>(x), s.top + static_cast<int>(y));
    }

    std::string folder = ::testing::TempDir();
    frontends::IndexedImage image;
};

std::string click_at(int x, int y) { return "click " + std::to_string(x) + " " + std::to_string(y) + "\n"; }
std::string move_to(int x, int y) { return "move " + std::to_string(x) + " " + std::to_string(y) + "\n"; }

// FUNKTION "Linie" from a start point to a direction point, both in screen
// pixels, " Löschen ?   " answered with `clear` (1 JA, 2 NEIN).
std::string line_script(int sx, int sy, int dx, int dy, int clear = 1) {
    return "menu 3 1\nanswer " + std::to_string(clear) + "\nanswer 1\nanswer 1\n" + click_at(sx, sy) +
           "answer 1\n" + move_to(dx, dy) + click_at(dx, dy) + "answer 1\n";
}

// Whether a window of the snapshot is the plain checkerboard its clearing
// left: 15 where x + y is even, `other` elsewhere.
bool plain_checkerboard(const frontends::IndexedImage& image, int x0, int y0, int w, int h, int other) {
    for (int y = y0; y < y0 + h; ++y) {
        for (int x = x0; x < x0 + w; ++x) {
            if (image.at(x, y) != ((x + y) % 2 == 0 ? 15 : other)) return false;
        }
    }
    return true;
}

// The image of a Normalwelt point: on the same ray from C, at R^2 / d.
shell::Point image_of(const Screen& s, double x, double y) {
    const double dx = x - s.cx;
    const double dy = y - s.cy;
    const double k = static_cast<double>(s.r) * s.r / (dx * dx + dy * dy);
    return {s.cx + dx * k, s.cy + dy * k};
}

// A horizontal line 20 pixels above the earth, from straight above C to
// the right: six pixels in a row in the trace colour (no background pattern
// has that), its image arc in the Hohlwelt, and the start's ring of radius 2.
TEST_F(KehrweltRuns, ALineAboveTheEarthAndItsImageOnEveryScreenType) {
    for (const Screen& s : every_screen) {
        SCOPED_TRACE(s.name);
        const int y0 = s.cy - s.r - 20;
        const ProcessResult r = run(s, "menu 2 3\n" + line_script(s.normal_x + s.cx, s.top + y0,
                                                                  s.normal_x + s.cx + 60, s.top + y0));
        ASSERT_EQ(r.status, 0) << r.out;
        for (int x = s.cx + 10; x < s.cx + 16; ++x) EXPECT_EQ(normal_at(s, x, y0), s.trace_colour) << "x " << x;
        EXPECT_EQ(normal_at(s, s.cx - 2, y0), 0) << "the start's ring";
        for (const int along : {30, 50}) {
            const shell::Point image = image_of(s, s.cx + along, y0);
            EXPECT_EQ(hollow_at(s, image.x, image.y), s.trace_colour) << "image of the point " << along << " along";
        }
    }
}

// Aimed straight down from 20 pixels above the earth, the line runs down to
// the surface (not to the right): it ends there with a ring of radius 3 in
// the window's background, 9 on VGA.
TEST_F(KehrweltRuns, ALineAimedStraightDownEndsOnTheSurface) {
    const Screen& s = vga;
    const ProcessResult r = run(s, "menu 4 3\nanswer 1\nmenu 2 3\n" +
                                       line_script(s.normal_x + 152, s.top + 44, s.normal_x + 152, s.top + 100));
    ASSERT_EQ(r.status, 0) << r.out;
    for (int y : {46, 55, 63}) EXPECT_EQ(normal_at(s, 152, y), 15) << "y " << y;
    EXPECT_EQ(normal_at(s, 149, 64), 9) << "the end ring";
    EXPECT_EQ(normal_at(s, 170, 44), 9) << "nothing to the right";
    EXPECT_EQ(hollow_at(s, 149, 63), 9) << "the ring around the image";
}

// The Normalwelt alone, colours never asked: the line shows on the
// Normalwelt's checkerboard, and the Hohlwelt window stays the plain
// checkerboard of its clearing.
TEST_F(KehrweltRuns, InTheNormalweltViewOnlyTheLineIsDrawn) {
    const Screen& s = vga;
    const ProcessResult r = run(s, "menu 2 2\n" + line_script(474, 55, 534, 55, 2));
    ASSERT_EQ(r.status, 0) << r.out;
    for (int x = 162; x < 168; ++x) EXPECT_EQ(normal_at(s, x, 20), 15) << "x " << x;
    EXPECT_TRUE(plain_checkerboard(image, s.hollow_x, s.top, 308, 434, 9));
}

// Both demonstrations refuse the Hohlwelt alone; the Normalwelt window keeps
// the checkerboard the view cleared it with.
TEST_F(KehrweltRuns, InTheHohlweltViewTheLineAndTheBundleAreRefused) {
    const Screen& s = vga;
    const ProcessResult r = run(s, "menu 2 1\nmenu 3 1\nanswer 2\nanswer 1\nmenu 3 2\nanswer 2\nanswer 1\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_TRUE(plain_checkerboard(image, s.normal_x, s.top, 308, 434, 3));
}

// No SYSTEM choice yet: both pictures are drawn first and nothing is
// asked, so the first answer goes to the line's own first prompt.
TEST_F(KehrweltRuns, FunktionBeforeAnySystemChoiceDrawsBothPictures) {
    const Screen& s = vga;
    const ProcessResult r = run(s, "menu 4 3\nanswer 1\nmenu 3 1\nanswer 1\nanswer 1\n" + click_at(474, 55) +
                                       "answer 1\n" + click_at(600, 55) + "answer 1\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(hollow_at(s, 20, 420), 15) << "the Hohlwelt's rock";
    EXPECT_EQ(hollow_at(s, 152, 300), 9) << "the Hohlwelt's space";
    EXPECT_EQ(normal_at(s, 152, 300), 3) << "the Normalwelt's earth";
    EXPECT_EQ(normal_at(s, 250, 20), 15) << "the line";
}

// A start at C lies in the rock and is taken (no yes-or-no question has
// been answered): it has no image, and the line ends at once with a ring.
TEST_F(KehrweltRuns, ALineStartingAtTheCentreEndsThere) {
    const Screen& s = vga;
    const ProcessResult r = run(s, "menu 4 3\nanswer 1\nmenu 2 3\nmenu 3 1\nanswer 1\nanswer 1\nanswer 1\n" +
                                       click_at(474, 243) + "answer 1\nanswer 1\n" + click_at(600, 55) +
                                       "answer 1\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(normal_at(s, 155, 208), 9) << "the end ring";
    EXPECT_EQ(normal_at(s, 152, 205), 9) << "the end ring";
}

// Clicked far outside both windows, the line runs far away; its image lies
// at the centre of the Hohlwelt, where the start's image is marked.
TEST_F(KehrweltRuns, ALineFarOutsideBothWindowsShowsItsImageAtTheCentre) {
    const Screen& s = vga;
    const ProcessResult r = run(s, "menu 4 3\nanswer 1\nmenu 2 3\n" + line_script(90000, 90000, 90100, 90000));
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(hollow_at(s, 150, 208), 0) << "the start's image";
    EXPECT_EQ(hollow_at(s, 152, 208), 15) << "the line's image, all at C";
    EXPECT_EQ(hollow_at(s, 152, 300), 9) << "nothing wrapped into the Hohlwelt";
    EXPECT_EQ(normal_at(s, 40, 40), 9) << "nothing wrapped into the Normalwelt";
}

// Held down, a key triples the step at every read: by the twelfth read the
// line has ended, having drawn its start point alone. The direction is set
// with the button pressed, not clicked, so the keys come before its release.
TEST_F(KehrweltRuns, AKeyHeldThroughTheLineEndsIt) {
    const Screen& s = vga;
    std::string keys;
    for (int k = 0; k < 20; ++k) keys += "key F1\n";
    const ProcessResult r = run(s, "menu 4 3\nanswer 1\nmenu 2 3\nmenu 3 1\nanswer 1\nanswer 1\nanswer 1\n" +
                                       click_at(474, 55) + "answer 1\nmove 534 55\npress 534 55\n" + keys +
                                       "release 534 55\nanswer 1\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(normal_at(s, 152, 20), 15) << "the start point";
    EXPECT_EQ(normal_at(s, 160, 20), 9) << "no path beyond it";
}

// The fan from just above the earth in both pictures, and in the
// Normalwelt alone; in the latter the Hohlwelt window keeps its pattern.
TEST_F(KehrweltRuns, TheRayBundleInBothPicturesAndInTheNormalweltAlone) {
    const Screen& s = vga;
    const std::string bundle = "answer 1\nanswer 1\n" + click_at(474, 95) + "answer 1\n";
    {
        SCOPED_TRACE("both");
        const ProcessResult r = run(s, "menu 4 3\nanswer 1\nmenu 2 3\nmenu 3 2\nanswer 1\n" + bundle);
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(normal_at(s, 160, 60), 15) << "the first ray";
        EXPECT_EQ(normal_at(s, 128, 57), 15) << "the last ray";
        EXPECT_EQ(hollow_at(s, 220, 123), 15) << "the first ray's image";
    }
    {
        SCOPED_TRACE("Normalwelt alone");
        const ProcessResult r = run(s, "menu 2 2\nmenu 3 2\nanswer 2\n" + bundle);
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_EQ(normal_at(s, 160, 60), 15) << "the first ray";
        EXPECT_TRUE(plain_checkerboard(image, s.hollow_x, s.top, 308, 434, 9));
    }
}

// SERVICE "Maus ein" in both pictures: the system is chosen by a click,
// the crosshair shows until the next click, which ends it (the main loop
// then takes a step), and leaves the pictures as they were.
TEST_F(KehrweltRuns, TheCrosshairLeavesThePicturesAsTheyWere) {
    const Screen& s = vga;
    const ProcessResult r = run(s, "menu 4 3\nanswer 1\nmenu 2 3\nmenu 4 4\nanswer 1\n" + click_at(500, 100) +
                                       "move 500 300\npixel 500 200 15\n" + click_at(500, 300) + "steps 1\n");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(normal_at(s, 178, 165), 3) << "the earth under the crosshair's column";
}

// SERVICE "Maus ein" reads the position, waits a tick and reads the buttons:
// one click ends it whichever of the two reads it comes to, that is however
// many moves came before it, as a person's click does.
TEST_F(KehrweltRuns, OneClickEndsTheCrosshairWhateverTheMovesBeforeIt) {
    for (int moves = 0; moves < 4; ++moves) {
        SCOPED_TRACE(std::to_string(moves) + " moves");
        std::string script = "menu 2 3\nmenu 4 4\nanswer 1\n" + click_at(100, 200);
        for (int i = 0; i < moves; ++i) script += "move " + std::to_string(101 + i) + " 200\n";
        // The menu line is taken only once the crosshair has ended.
        script += click_at(120, 200) + "menu 2 3\n";
        const ProcessResult r = run(vga, script);
        EXPECT_EQ(r.status, 0) << r.out;
    }
}

// The rightmost pixel of `colour` in screen row y from x0 to x1; -1: none.
int rightmost(const frontends::IndexedImage& image, int y, int x0, int x1, int colour) {
    for (int x = x1; x >= x0; --x) {
        if (image.at(x, y) == colour) return x;
    }
    return -1;
}

// The click that sets a shot's direction starts the trace, which reads no
// mouse: a tick later the button is up and the lines after the click reach
// the trace. F1 one tick in triples its step, so two ticks later it has come
// much further along its row than without the key, and without it the
// snapshot shows the shot half way.
TEST_F(KehrweltRuns, FOneATickIntoALineSpeedsItUp) {
    const Screen& s = vga;
    const std::string mid = folder + "/weltbilder_kehrwelt_line_half_way.png";
    const int row = 55;
    int reached[2] = {-1, -1};
    int whole = -1;
    for (const bool f1 : {false, true}) {
        const ProcessResult r =
            run(s, "menu 4 3\nanswer 1\nmenu 2 3\nmenu 3 1\nanswer 1\nanswer 1\nanswer 1\n" + click_at(474, row) +
                       "answer 1\n" + move_to(600, row) + click_at(600, row) + "wait 1\n" +
                       (f1 ? "key F1\n" : "") + "wait 2\nsnapshot " + mid + "\nanswer 1\n");
        ASSERT_EQ(r.status, 0) << r.out;
        frontends::IndexedImage half_way;
        std::string error;
        ASSERT_TRUE(frontends::read_indexed_png(mid, half_way, error)) << error;
        std::remove(mid.c_str());
        reached[f1] = rightmost(half_way, row, 475, s.normal_x + 305, s.trace_colour);
        if (!f1) whole = rightmost(image, row, 475, s.normal_x + 305, s.trace_colour);
    }
    EXPECT_LT(reached[0], whole - 30) << "without the key, half way when the snapshot is taken";
    EXPECT_GT(reached[1], reached[0] + 30) << "with it, much further in the same time";
}

}  // namespace
