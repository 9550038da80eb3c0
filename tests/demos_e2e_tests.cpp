// The demonstrations "Tag und Nacht", "Jahreszeiten", "Horizont", "Satellit"
// and "Gravitationszug" run through the real kehrwelt, headless, from
// scripts: the pixels of their marks, end circles, straight paths in the
// Normalwelt and image points in the Hohlwelt, in each view they run in, and
// a run to the end on every screen type.
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "support/kehrwelt_screens.h"
#include "support/process.h"

namespace {

// A screen as kehrwelt lays it out, in a colour mode: SERVICE "Farbmodus"
// and its answer, where there is a choice.
struct Screen : test_support::KehrweltScreen {
    // Script lines that start() puts after the key that leaves the title page. They are copied as
    // they are, so the text must be empty or end with a line break; otherwise the next menu line
    // would run on in the same line.
    const char* colours;
};

constexpr const char* color = "menu 4 3\nanswer 1\n";
constexpr const char* mono = "menu 4 3\nanswer 2\n";

// Copies the layout of s and keeps colours as a bare pointer, so the text must outlive the Screen,
// as the literals used here do. A given name replaces the copied one, which lets the failure trace
// tell the two VGA entries apart; null keeps the name of s.
Screen in_colours(const test_support::KehrweltScreen& s, const char* colours, const char* name = nullptr) {
    Screen out{s, colours};
    if (name != nullptr) out.name = name;
    return out;
}

// Must stand before screens, which copies it: objects at namespace scope are initialised in the
// order of their definitions. It is also the default screen of click() and choose() and the fixed
// one of pixel_lines().
const Screen vga = in_colours(test_support::kehrwelt_vga, color);
const Screen screens[] = {
    vga,
    in_colours(test_support::kehrwelt_vga, mono, "VGA Mono"),
    in_colours(test_support::kehrwelt_ega, color),
    in_colours(test_support::kehrwelt_cga_640, ""),
    in_colours(test_support::kehrwelt_cga_320, mono),
    in_colours(test_support::kehrwelt_hercules, ""),
};

enum Window { hollow, normal };

// A point of a picture window, written as screen pixels for a script line.
struct At {
    Window window;
    // Counted from the corner of the picture, not of the screen, so the same numbers in either
    // window name the same place relative to that picture's centre.
    int x, y;
};

// Both pictures share the top edge, so the window decides only the left one. With the corner (322,
// 35) that demo_line_tests.cpp uses for the Normalwelt picture, {normal, 152, 20} becomes "474
// 55".
std::string screen_xy(const Screen& s, const At& p) {
    const int left = p.window == hollow ? s.hollow_x : s.normal_x;
    return std::to_string(left + p.x) + " " + std::to_string(s.top + p.y);
}

std::string click(const At& p, const Screen& s = vga) { return "click " + screen_xy(s, p) + "\n"; }

// The colour a pixel must have, and why.
struct Pixel {
    At at;
    int colour;
    // Goes into the script as a "# " line, so it must hold no line break, or its rest would become
    // a script line of its own.
    const char* what;
};

// The checks take effect where their lines stand in the script, so they can look at a picture
// halfway through a demonstration, as the Horizont case does before and after its "Nein". The test
// compares no pixel itself: a wrong colour can show only in the exit status and output of the run.
// Positions are always worked out for VGA, so these lines do not fit scripts for other screens.
std::string pixel_lines(const std::vector<Pixel>& pixels) {
    std::string out;
    for (const Pixel& p : pixels) {
        out += std::string("# ") + p.what + "\npixel " + screen_xy(vga, p.at) + " " + std::to_string(p.colour) + "\n";
    }
    return out;
}

// Past the title page, then the screen's colour mode.
std::string start(const Screen& s) { return std::string(s.setup) + "key Return\n" + s.colours; }
// View 1 shows the Hohlwelt alone, 2 the Normalwelt alone and 3 both. The Horizont and Satellit
// scripts need choose() only in view 3, where there are two pictures to pick from; in the other
// views that whole step, answer and click, drops out.
std::string system_view(int view) { return "menu 2 " + std::to_string(view) + "\n"; }
// A FUNKTION entry, with " Löschen ?   " answered JA (the horizon never asks).
std::string function(int entry) { return "menu 3 " + std::to_string(entry) + "\n" + (entry == 5 ? "" : "answer 1\n"); }
// "Wähle System aus!" and a click in the chosen picture.
std::string choose(Window w, const Screen& s = vga) { return "answer 1\n" + click({w, 20, 100}, s); }
// Answers one dialog. A script needs one answer for each dialog in turn, so a dialog added to or
// taken from a demonstration shifts the answers and clicks that follow, and its scripts must
// change with it.
const std::string ok = "answer 1\n";

// Each call of run() starts the program as a new process, so no view, colour mode or drawing
// carries over from one case to the next, and each script must begin again at the title page.
class DemoRuns : public ::testing::Test {
protected:
    test_support::ProcessResult run(const std::string& options, const std::string& script_text) {
        // Tests run side by side, and two builds may test at once: each test
        // of each process has a script file of its own.
        const std::string script = ::testing::TempDir() + "/weltbilder_" +
                                   ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
                                   std::to_string(::getpid()) + ".script";
        // The unnamed stream is destroyed at the end of this statement, which flushes and closes
        // the file before the program reads it. Opening it cuts off the old content, so the cases
        // of one test can use the same file one after the other.
        std::ofstream(script) << script_text;
        // Error output is joined to standard output, so r.out holds the messages of both for the
        // search and for the failure text.
        return test_support::run_command(test_support::program_path("kehrwelt") + " --headless " + options +
                                         " --script " + script + " 2>&1");
    }

    // Lists the script beside the program's output when a run fails. Numbers start at 1 and count
    // the "# " lines too, so "key Return" and "menu 2 3" become "1: key Return" and "2: menu 2 3".
    static std::string numbered(const std::string& text) {
        std::istringstream in(text);
        std::string line;
        std::string out;
        for (int n = 1; std::getline(in, line); ++n) out += std::to_string(n) + ": " + line + "\n";
        return out;
    }
};

struct DemoCase {
    const char* what;
    std::string script;
};

// VGA, C (152, 208), R 144; Color: the Normalwelt's earth colour 3 in space
// of colour 9, the Hohlwelt's space colour 9 in rock of colour 3. A path is
// drawn in colour 15; where it meets the earth a circle of radius 3 in the
// window background marks the end and, in view 3, its image.
TEST_F(DemoRuns, EachDemonstrationDrawsItsPathsMarksAndImages) {
    // The expected image points follow from inversion in the earth's circle: a point at distance d
    // from C has its image on the same ray at 144 * 144 / d. The ray's point (152, 32) has d =
    // 176, so its image is 117.8 above C, at y = 90.2, checked at 90. Satellite position k lies
    // 0.36 * k degrees round from the top, towards the left: k = 100 on radius 108 gives (152 -
    // 63.5, 208 - 87.4), checked at (88, 120). Fractions are cut off, not rounded, so a changed
    // click needs its points worked out again.
    const DemoCase cases[] = {
        {"Tag und Nacht, view 3, light straight above the centre",
         start(vga) + system_view(3) + function(3) + ok + ok + click({normal, 152, 20}) + ok +
             pixel_lines({
                 {{normal, 152, 30}, 15, "the first ray, straight down towards the centre"},
                 {{normal, 152, 68}, 9, "its end circle at (152, 65), over the start's line from the centre"},
                 {{hollow, 152, 59}, 9, "the end circle around the end's image (152, 63), in the rock"},
                 {{hollow, 152, 90}, 15, "the image of the ray's point (152, 32)"},
                 {{normal, 192, 57}, 15, "the arc over the earth, radius 156, at 75 degrees"},
                 {{normal, 80, 73}, 15, "the short line from (73, 73) to (83, 73)"},
                 {{normal, 80, 66}, 15, "the short line from (73, 73) to (83, 63)"},
                 {{hollow, 80, 73}, 3, "in the Hohlwelt the short lines take the rock's colour"},
             })},
        {"Jahreszeiten, view 3",
         start(vga) + system_view(3) + function(4) + ok + ok + click({normal, 152, 20}) + ok +
             pixel_lines({
                 {{normal, 100, 208}, 4, "the equator"},
                 {{normal, 152, 300}, 4, "the axis"},
                 {{normal, 242, 256}, 4, "the inclined line, from C - (180, 96) to C + (180, 96)"},
                 {{hollow, 197, 232}, 5, "the Hohlwelt's inclined line, from C - (90, 48) to C + (90, 48)"},
                 {{hollow, 100, 208}, 4, "the Hohlwelt's equator"},
                 {{hollow, 20, 225}, 15, "the label ÄQUATOR"},
                 {{normal, 192, 57}, 9, "no arc over the earth"},
             })},
        {"Jahreszeiten, view 2",
         start(vga) + system_view(2) + function(4) + ok + ok + click({normal, 152, 20}) + ok +
             pixel_lines({
                 {{normal, 100, 208}, 4, "the equator"},
                 {{normal, 242, 256}, 4, "the inclined line"},
                 {{normal, 20, 225}, 15, "the label ÄQUATOR"},
                 {{normal, 152, 30}, 15, "the first ray"},
                 {{hollow, 152, 90}, 9, "the Hohlwelt picture is not drawn"},
                 {{hollow, 100, 208}, 9, "nor its figure"},
             })},
        {"Horizont, view 3 in the Normalwelt, two sail positions",
         start(vga) + system_view(3) + function(5) + ok + choose(normal) + ok + click({normal, 60, 70}) + ok +
             click({normal, 240, 70}) + ok + ok +
             pixel_lines({
                 {{normal, 277, 132}, 1, "end circle of the outermost ray that meets the earth, at (274.7, 132.7)"},
                 {{normal, 62, 70}, 0, "the observer's mark, radius 2"},
                 {{normal, 65, 76}, 5, "the observer's mast"},
             }) +
             ok + ok + click({normal, 240, 70}) + ok + ok +
             pixel_lines({
                 {{normal, 277, 132}, 1, "the same end circle for the next sail, in the same colour"},
                 {{normal, 62, 70}, 0, "the observer marked again after the clearing"},
             }) +
             "answer 2\n" +
             pixel_lines({
                 {{normal, 277, 132}, 9, "after Nein both pictures are drawn afresh"},
             })},
        {"Horizont, view 2",
         start(vga) + system_view(2) + function(5) + ok + ok + click({normal, 60, 70}) + ok +
             click({normal, 240, 70}) + ok + ok +
             pixel_lines({
                 {{normal, 277, 132}, 1, "end circle of the outermost ray that meets the earth"},
                 {{normal, 65, 76}, 5, "the observer's mast"},
             }) +
             "answer 2\n"},
        {"Horizont, view 1: placed in the Hohlwelt",
         start(vga) + system_view(1) + function(5) + ok + ok + click({hollow, 60, 120}) + ok +
             click({hollow, 240, 120}) + ok + ok +
             pixel_lines({
                 {{hollow, 289, 159}, 15, "a ring of radius 5 around the end image (289.3, 164.4)"},
                 {{hollow, 289, 164}, 15, "the end image itself, just outside the sphere"},
                 {{hollow, 60, 120}, 0, "the observer's mark, a filled circle"},
                 {{hollow, 50, 110}, 5, "the observer's mast towards the surface"},
             }) +
             "answer 2\n"},
        {"Satellit with gravity, view 3, placed in the Normalwelt",
         start(vga) + system_view(3) + function(6) + choose(normal) + ok + click({normal, 152, 20}) + ok + ok +
             ok +
             pixel_lines({
                 {{normal, 41, 55}, 15, "position k = 100 on the circle of radius 188"},
                 {{normal, 151, 395}, 15, "position k = 500, below the earth"},
                 {{hollow, 87, 118}, 15, "the image of position 100 on the circle of radius 110.3"},
                 {{hollow, 151, 318}, 15, "the image of position 500"},
             })},
        {"Satellit with gravity, view 1",
         start(vga) + system_view(1) + function(6) + ok + click({hollow, 152, 100}) + ok + ok + ok +
             pixel_lines({
                 {{hollow, 88, 120}, 15, "position k = 100 on the circle of radius 108"},
                 {{hollow, 49, 241}, 15, "position k = 300"},
                 {{hollow, 151, 315}, 15, "position k = 500"},
             })},
        {"Satellit without gravity, view 2, level with the centre on the right",
         start(vga) + system_view(2) + function(6) + ok + click({normal, 300, 208}) + ok + "answer 2\n" + ok +
             pixel_lines({
                 {{normal, 300, 200}, 15, "the vertical tangent, upwards"},
                 {{normal, 300, 100}, 15, "further up"},
                 {{normal, 300, 215}, 9, "nothing below"},
             })},
        {"Satellit without gravity, view 2, level with the centre on the left",
         start(vga) + system_view(2) + function(6) + ok + click({normal, 4, 208}) + ok + "answer 2\n" + ok +
             pixel_lines({
                 {{normal, 4, 215}, 15, "the vertical tangent, downwards"},
                 {{normal, 4, 365}, 15, "further down"},
                 {{normal, 4, 200}, 9, "nothing above"},
             })},
        {"Satellit without gravity, view 3, placed in the Hohlwelt",
         start(vga) + system_view(3) + function(6) + choose(hollow) + ok + click({hollow, 152, 88}) + ok +
             "answer 2\nwait 200\nkey Space\nkey Space\nkey Space\nkey Space\n" + ok +
             pixel_lines({
                 {{normal, 140, 35}, 15, "the flight from the image (152, 35.2), to the left"},
                 {{normal, 100, 35}, 15, "further left"},
                 {{hollow, 137, 89}, 15, "the image of the flight's point (130.5, 35.2)"},
                 {{hollow, 130, 91}, 15, "the image of (120.5, 35.2)"},
             })},
        {"Gravitationszug, view 3",
         start(vga) + system_view(3) + function(7) + ok + ok + click({normal, 100, 150}) + ok +
             click({normal, 200, 250}) + ok +
             pixel_lines({
                 {{normal, 150, 200}, 15, "the tunnel from (100, 150) towards (200, 250)"},
                 {{normal, 253, 306}, 9, "the exit circle around (256.8, 306.8)"},
                 {{hollow, 259, 306}, 9, "the exit's image circle, in the rock"},
                 {{hollow, 278, 325}, 15, "the image of the tunnel's point (240, 290)"},
                 {{hollow, 295, 340}, 15, "the image of (230, 280)"},
             })},
        {"Gravitationszug, view 2, from the centre straight down",
         start(vga) + system_view(2) + function(7) + ok + ok + click({normal, 152, 208}) + ok +
             "move " + screen_xy(vga, {normal, 152, 30}) + "\n" + click({normal, 152, 300}) + ok +
             pixel_lines({
                 {{normal, 152, 40}, 3, "the rubber band from the centre was shown: wiped, it leaves a trail in space"},
                 {{normal, 152, 250}, 15, "the vertical tunnel"},
                 {{normal, 152, 340}, 15, "down to the surface"},
                 {{normal, 152, 349}, 9, "the exit circle around (152, 352)"},
                 {{hollow, 152, 208}, 9, "the Hohlwelt picture is not drawn"},
             })},
    };
    for (const DemoCase& c : cases) {
        SCOPED_TRACE(c.what);
        // No adapter is named, so the program's default one must match the VGA layout from which
        // these scripts take their clicks and pixels.
        const test_support::ProcessResult r = run("", c.script);
        EXPECT_EQ(r.status, 0) << r.out << numbered(c.script);
        // A clean exit alone does not show that the demonstration ended. This text in the output
        // is the sign that the program came back to its menu, and it would be missing if the
        // script ran out in the middle of a dialog. Failures do not stop the loop, so the
        // remaining cases still run.
        EXPECT_NE(r.out.find("waits for a menu choice"), std::string::npos) << r.out;
    }
}

// Each demonstration runs to its end and back to the menu bar on every
// screen type, with its objects placed at the same places relative to C.
TEST_F(DemoRuns, EachDemonstrationRunsToItsEndOnEveryScreenType) {
    for (const Screen& s : screens) {
        // A point straight above C and gap pixels outside the earth's circle, for objects that
        // must start in the sky. With the VGA values C = (152, 208) and R = 144, a gap of 5 gives
        // (152, 59).
        const auto above = [&](Window w, int gap) { return At{w, s.cx, s.cy - s.r - gap}; };
        // A point in the Normalwelt given by its offset from C. The tunnel's two points, 10 across
        // and 10 down either way, lie about 14 pixels from C, so they are in the earth as long as
        // s.r is larger than that.
        const auto inside = [&](int dx, int dy) { return At{normal, s.cx + dx, s.cy + dy}; };
        const std::string both = start(s) + system_view(3);
        // Built again for each screen because the clicks depend on its centre and radius. There
        // are no pixel checks here, so only the way through the dialogs and back to the menu is
        // tested. The Horizont script places observer and sail inside the Hohlwelt sphere, near C,
        // and ends with answer 2, because that demonstration otherwise asks for another sail
        // position.
        const DemoCase cases[] = {
            {"Tag und Nacht", both + function(3) + ok + ok + click(above(normal, 5), s) + ok},
            {"Jahreszeiten", both + function(4) + ok + ok + click(above(normal, 5), s) + ok},
            {"Horizont", both + function(5) + ok + choose(hollow, s) + ok + click(At{hollow, s.cx - 10, s.cy - 10}, s) +
                             ok + click(At{hollow, s.cx + 10, s.cy - 10}, s) + ok + ok + "answer 2\n"},
            {"Satellit", both + function(6) + choose(normal, s) + ok + click(above(normal, 5), s) + ok + ok + ok},
            {"Gravitationszug", both + function(7) + ok + ok + click(inside(-10, -10), s) + ok +
                                    click(inside(10, 10), s) + ok},
        };
        for (const DemoCase& c : cases) {
            SCOPED_TRACE(std::string(s.name) + ": " + c.what);
            // The adapter must belong to the same entry as the clicks, or they would land at the
            // wrong places. Both VGA entries pass the same option and differ only in the colour
            // mode that the script chooses.
            const test_support::ProcessResult r = run(std::string("--adapter ") + s.adapter, c.script);
            EXPECT_EQ(r.status, 0) << r.out << numbered(c.script);
            EXPECT_NE(r.out.find("waits for a menu choice"), std::string::npos) << r.out;
        }
    }
}

}  // namespace
