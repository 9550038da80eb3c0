// sonnbahn run headless from scripts, its pictures read back from snapshots:
// where the symbols stand after n steps in both views on every screen, what
// each menu entry keeps and clears, tracks, gaps, the polygon, and symbols
// at the windows' edges.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "common/snapshot.h"
#include "shell/symbols.h"
#include "support/process.h"
#include "support/sonnbahn_model.h"
#include "support/sonnbahn_screens.h"

namespace {

using namespace test_support;

// --- running the program ---

class Sonnbahn : public ::testing::Test {
protected:
    std::string folder = ::testing::TempDir();

    // Named after the test, as ctest runs the tests side by side.
    std::string path(const std::string& name) const {
        return folder + "/weltbilder_sonnbahn_" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + "_" +
               name;
    }

    // Plays the lines after the title page on the screen; the final screen
    // and any "snapshot NAME" lines (NAME without folder) come back as images.
    frontends::IndexedImage run(const SonnbahnScreen& s, const std::string& lines) {
        std::string script = std::string(s.answers) + "key Return\n";
        std::size_t from = 0;
        while (from < lines.size()) {
            std::size_t to = lines.find('\n', from);
            if (to == std::string::npos) to = lines.size();
            std::string line = lines.substr(from, to - from);
            if (line.rfind("snapshot ", 0) == 0) line = "snapshot " + path(line.substr(9));
            script += line + "\n";
            from = to + 1;
        }
        const std::string script_path = path("run.script");
        std::ofstream(script_path) << script;
        const std::string shot = path("final.png");
        const test_support::ProcessResult r = test_support::run_command(
            test_support::program_path("sonnbahn") + " --headless --adapter " + s.adapter + " --script " + script_path +
            " --snapshot " + shot + " 2>&1");
        EXPECT_EQ(r.status, 0) << r.out;
        std::remove(script_path.c_str());
        return image(shot, s);
    }

    frontends::IndexedImage snapshot(const std::string& name, const SonnbahnScreen& s = test_support::vga_screen) {
        return image(path(name), s);
    }

private:
    // A snapshot that cannot be read fails the test and reads as colour 255
    // everywhere, so the checks after it fail rather than crash.
    static frontends::IndexedImage image(const std::string& file, const SonnbahnScreen& s) {
        frontends::IndexedImage img;
        std::string error;
        const bool read = frontends::read_indexed_png(file, img, error);
        EXPECT_TRUE(read) << error;
        if (!read || img.width != width_of(s) || img.height != height_of(s)) {
            ADD_FAILURE() << file << " is not a snapshot of the " << s.name << " screen";
            img.width = width_of(s);
            img.height = height_of(s);
            img.pixels.assign(static_cast<std::size_t>(img.width) * img.height, 255);
        }
        std::remove(file.c_str());
        return img;
    }
};

// --- positions ---

TEST_F(Sonnbahn, SymbolsStandWhereTheModelPutsThemOnEveryScreen) {
    struct Case {
        SonnbahnScreen screen;
        const char* lines;
        double t;
    };
    const Case cases[] = {
        {test_support::vga_screen, "menu 2 3\nmenu 3 1\nsteps 98\n", 100},
        // Time runs before any view is chosen.
        {test_support::ega_screen, "steps 40\nmenu 2 3\nmenu 3 3\nsteps 58\n", 100},
        {test_support::cga_320_screen, "menu 2 3\nmenu 3 1\nsteps 200\n", 202},
        {test_support::hercules_screen, "menu 2 3\nmenu 3 3\nsteps 150\n", 152},
        // 20 days, then a refused 20 and 31 steps of five days.
        {test_support::vga_screen, "menu 2 3\nmenu 3 3\nsteps 18\nmenu 5 3\ntype 20\ntype 5\nsteps 30\n", 20 + 31 * 5},
        {test_support::ega_screen, "menu 2 3\nmenu 3 1\nsteps 8\nmenu 5 3\ntype 19.5\nsteps 40\n", 10 + 41 * 19.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen.name) + ": " + c.lines);
        const Scene sc = scene_on(c.screen);
        const frontends::IndexedImage img = run(c.screen, c.lines);
        EXPECT_GE(check_all_symbols(sc, img, c.t), 6);
    }
}

// --- what the menus show ---

TEST_F(Sonnbahn, BeideAloneShowsTheTwoCentreSymbolsAndNothingElse) {
    struct Case {
        const char* lines;
        bool centres;
    };
    // "nur Planeten" without a view moves nothing.
    const Case cases[] = {{"menu 2 3\nsteps 30\n", true}, {"menu 3 1\nsteps 30\n", false}};
    const Scene sc = scene_on(test_support::vga_screen);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lines);
        const frontends::IndexedImage img = run(sc.screen, c.lines);
        for (int view : {helio, geo}) {
            const Place centre{sc.g.centre_x, sc.g.centre_y};
            const int body = view == helio ? sun : earth;
            if (c.centres) {
                EXPECT_LE(symbol_mismatches(sc, img, view, body, centre), view == helio ? 1 : 0);
            }
            const platform::Rect& r = window_of(sc.screen, view);
            int other = 0;
            for (int y = r.y; y < r.y + r.h; ++y) {
                for (int x = r.x; x < r.x + r.w; ++x) {
                    if (c.centres && in_box(sc, view, centre, x, y)) continue;
                    other += img.at(x, y) != 9;
                }
            }
            EXPECT_EQ(other, 0) << "pixels beside the centre symbol in view " << view;
        }
    }
}

// The last symbols stay as still pictures; tracks run on from them.
TEST_F(Sonnbahn, TracksOnlyAddsTracksAndErasesNoSymbol) {
    const Scene sc = scene_on(test_support::vga_screen);
    const frontends::IndexedImage after =
        run(sc.screen, "menu 2 3\nmenu 3 1\nsteps 18\nsnapshot planets.png\nmenu 3 2\nsteps 40\n");
    const frontends::IndexedImage before = snapshot("planets.png");
    EXPECT_GE(check_all_symbols(sc, before, 20), 6);
    int boxes = 0;
    for (int view : {helio, geo}) {
        for (int body = earth; body <= sun; ++body) {
            const Place p = view_place(sc.g, view, body, 20);
            if (!symbol_shown_at(sc.screen, sc.g, view, p)) continue;
            ++boxes;
            const platform::Block& b = sc.symbols.symbol[body];
            const auto [x0, y0] = box_corner(sc, view, p);
            for (int y = y0; y < y0 + b.h; ++y) {
                for (int x = x0; x < x0 + b.w; ++x) {
                    if (after.at(x, y) != before.at(x, y)) {
                        EXPECT_EQ(after.at(x, y), 15) << "only tracks cross the symbol of body " << body;
                    }
                }
            }
            if ((view == helio && body == sun) || (view == geo && body == earth)) continue;
            // The track reaches 40 days further on, beyond the old symbol.
            const int track = track_at(sc, after, view, body, 60, 60);
            if (track >= 0) {
                EXPECT_EQ(track, 15) << "body " << body << ", view " << view;
            }
        }
    }
    EXPECT_GE(boxes, 8);
}

// Jupiter's box leaves the VGA window at the bottom between about day 165
// and day 185; its track stays inside and its symbol comes back after.
TEST_F(Sonnbahn, ABodyLeavingTheWindowKeepsItsTrackAndComesBack) {
    const Scene sc = scene_on(test_support::vga_screen);
    const frontends::IndexedImage img = run(sc.screen, "menu 2 1\nmenu 3 3\nsteps 198\n");
    const Place now = view_place(sc.g, helio, jupiter, 200);
    ASSERT_TRUE(symbol_shown_at(sc.screen, sc.g, helio, now));
    EXPECT_EQ(symbol_mismatches(sc, img, helio, jupiter, now), 0);
    int outside = 0;
    for (int t = 160; t <= 190; ++t) {
        if (!symbol_shown_at(sc.screen, sc.g, helio, view_place(sc.g, helio, jupiter, t))) ++outside;
        const int track = track_at(sc, img, helio, jupiter, t, 200);
        if (track >= 0) {
            EXPECT_EQ(track, 15) << "track at day " << t;
        }
    }
    EXPECT_GE(outside, 15);
    // Only the symbol at its place is yellow: nothing stayed at the edge.
    int yellow_in_symbol = 0;
    for (const std::uint8_t p : sc.symbols.symbol[jupiter].pixels) yellow_in_symbol += p == 14;
    EXPECT_EQ(count_in_window(sc.screen, img, helio, 14), yellow_in_symbol);
}

// Jupiter near the top of the left window: below VGA its symbol keeps
// sym_dy + 1 pixels from the top even where the box would fit.
TEST_F(Sonnbahn, TopMarginHoldsOnEgaButNotOnVga) {
    struct Case {
        SonnbahnScreen screen;
        int t;
        bool drawn;
    };
    const Case cases[] = {
        {test_support::ega_screen, 473, true},   // y 11.40, clear of 10.84
        {test_support::ega_screen, 474, false},  // y 10.77: fits, but in the margin
        {test_support::vga_screen, 476, true},   // y 12.13, within 12.48 of the top
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.screen.name) + " day " + std::to_string(c.t));
        const Scene sc = scene_on(c.screen);
        const frontends::IndexedImage img = run(c.screen, "menu 2 1\nmenu 3 1\nsteps " + std::to_string(c.t - 2) + "\n");
        const Place p = view_place(sc.g, helio, jupiter, c.t);
        const platform::Rect& r = window_of(c.screen, helio);
        ASSERT_GT(p.y - sc.g.dy, 0);
        ASSERT_LT(p.x + sc.g.dx, r.w);
        if (c.drawn) {
            EXPECT_EQ(symbol_mismatches(sc, img, helio, jupiter, p), 0);
        } else {
            EXPECT_EQ(count_in_window(c.screen, img, helio, 14), 0) << "no Jupiter anywhere";
        }
    }
}

// Track colour outside every symbol box of the view at time t.
int lines_outside_symbols(const Scene& sc, const frontends::IndexedImage& img, int view, double t) {
    const platform::Rect& r = window_of(sc.screen, view);
    int n = 0;
    for (int y = r.y; y < r.y + r.h; ++y) {
        for (int x = r.x; x < r.x + r.w; ++x) {
            if (img.at(x, y) != 15) continue;
            bool in_symbol = false;
            for (int body = earth; body <= sun && !in_symbol; ++body) in_symbol = in_box(sc, view, view_place(sc.g, view, body, t), x, y);
            n += !in_symbol;
        }
    }
    return n;
}

TEST_F(Sonnbahn, PolygonTwiceIsOffAgainWithJupiterStillHidden) {
    const Scene sc = scene_on(test_support::vga_screen);
    const frontends::IndexedImage last = run(
        sc.screen, "menu 2 3\nmenu 3 4\nsteps 118\nsnapshot on.png\nmenu 3 4\nsteps 20\nsnapshot off.png\nmenu 4 5\nsteps 10\n");
    const frontends::IndexedImage on = snapshot("on.png");
    const frontends::IndexedImage off = snapshot("off.png");
    for (int view : {helio, geo}) {
        EXPECT_GT(lines_outside_symbols(sc, on, view, 120), 100) << "the polygon in view " << view;
        EXPECT_EQ(lines_outside_symbols(sc, off, view, 141), 0) << "no polygon and no tracks in view " << view;
        EXPECT_EQ(count_in_window(sc.screen, on, view, 14), 0) << "Jupiter hidden with the polygon";
        EXPECT_EQ(count_in_window(sc.screen, off, view, 14), 0) << "Jupiter still hidden";
    }
    EXPECT_GE(check_all_symbols(sc, off, 141, {jupiter}), 6) << "still planets only";
    const Place jupiter_now = view_place(sc.g, helio, jupiter, 152);
    ASSERT_TRUE(symbol_shown_at(sc.screen, sc.g, helio, jupiter_now));
    EXPECT_EQ(symbol_mismatches(sc, last, helio, jupiter, jupiter_now), 0) << "back after Jupiter aus/ein";
}

// A planet switched off while the polygon is on takes its two edges with it:
// the picture is the one of a polygon that never had it.
TEST_F(Sonnbahn, SwitchingAPlanetOffTakesItsPolygonEdgesAway) {
    const Scene sc = scene_on(test_support::vga_screen);
    const frontends::IndexedImage switched = run(sc.screen, "menu 2 3\nmenu 3 4\nsteps 10\nmenu 4 2\nsteps 10\n");
    const frontends::IndexedImage never = run(sc.screen, "menu 2 3\nmenu 4 2\nmenu 3 4\nsteps 20\n");
    for (int view : {helio, geo}) {
        const platform::Rect& r = window_of(sc.screen, view);
        int differ = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) differ += switched.at(x, y) != never.at(x, y);
        }
        EXPECT_EQ(differ, 0) << "view " << view;
        EXPECT_GT(lines_outside_symbols(sc, switched, view, 23), 100) << "the polygon is on, view " << view;
    }
}

// Venus off on day 41: its symbol goes, its track stays. "nur Erde-Sonne"
// on day 51 clears both windows; only the Earth and the Sun go on.
TEST_F(Sonnbahn, OnlyEarthAndSunClearsWhileSingleSwitchesKeepTheTracks) {
    const Scene sc = scene_on(test_support::vga_screen);
    const frontends::IndexedImage after =
        run(sc.screen, "menu 2 3\nmenu 3 3\nsteps 38\nmenu 4 3\nsteps 9\nsnapshot switched.png\nmenu 4 1\nsteps 10\n");
    const frontends::IndexedImage switched = snapshot("switched.png");
    for (int view : {helio, geo}) {
        EXPECT_EQ(count_in_window(sc.screen, switched, view, 3), 0) << "Venus taken off, view " << view;
        int kept = 0;
        for (int t = 2; t <= 40; ++t) {
            const int track = track_at(sc, switched, view, venus, t, 50);
            if (track < 0) continue;
            ++kept;
            EXPECT_EQ(track, 15) << "Venus's track kept at day " << t << ", view " << view;
        }
        EXPECT_GE(kept, 20) << "view " << view;
        for (int colour : {2, 3, 14}) EXPECT_EQ(count_in_window(sc.screen, after, view, colour), 0) << "colour " << colour;
    }
    for (int t = 2; t <= 40; ++t) {
        EXPECT_EQ(track_at(sc, after, helio, venus, t, 61), 9) << "cleared at day " << t;
    }
    EXPECT_GE(check_all_symbols(sc, after, 61, {mercury, venus, mars, jupiter}), 3);
}

// Mercury off on day 31 and on again on day 51: the steps in between add no
// track, the track just before stays whole, and it resumes from day 50.
TEST_F(Sonnbahn, APlanetSwitchedOffAndOnShowsAGapInItsTrack) {
    const Scene sc = scene_on(test_support::vga_screen);
    const frontends::IndexedImage img =
        run(sc.screen, "menu 2 3\nmenu 3 3\nsteps 28\nmenu 4 2\nsteps 9\nsnapshot hidden.png\nsteps 10\nmenu 4 2\nsteps 20\n");
    const frontends::IndexedImage hidden = snapshot("hidden.png");
    for (int view : {helio, geo}) {
        EXPECT_EQ(count_in_window(sc.screen, hidden, view, 2), 0) << "no Mercury while off, view " << view;
        int drawn = 0;
        for (int t = 2; t <= 71; ++t) {
            if (t > 30 && t < 50) continue;
            const int track = track_at(sc, img, view, mercury, t, 71);
            if (track < 0) continue;
            ++drawn;
            EXPECT_EQ(track, 15) << "day " << t << ", view " << view;
        }
        EXPECT_GE(drawn, 40) << "view " << view;
        EXPECT_EQ(symbol_mismatches(sc, img, view, mercury, view_place(sc.g, view, mercury, 71)), 0) << "view " << view;
    }
    for (int t = 31; t <= 49; ++t) EXPECT_EQ(track_at(sc, img, helio, mercury, t, 71), 9) << "gap at day " << t;
}

// Day 24 clears the screen with Mercury off in both views and with tracks:
// all of that goes on afterwards.
TEST_F(Sonnbahn, ClearingTheScreenChangesNoSetting) {
    const Scene sc = scene_on(test_support::vga_screen);
    const frontends::IndexedImage img = run(sc.screen, "menu 2 3\nmenu 3 3\nmenu 4 2\nsteps 20\nmenu 5 1\nsteps 20\n");
    for (int t = 3; t <= 22; ++t) EXPECT_EQ(track_at(sc, img, helio, venus, t, 44), 9) << "cleared, day " << t;
    for (int view : {helio, geo}) {
        // Venus stands nearly still in the right view then; the Sun moves on.
        const int body = view == geo ? sun : venus;
        int drawn = 0;
        for (int t = 23; t <= 44; ++t) {
            const int track = track_at(sc, img, view, body, t, 44);
            if (track < 0) continue;
            ++drawn;
            EXPECT_EQ(track, 15) << "tracks go on, day " << t << ", view " << view;
        }
        EXPECT_GE(drawn, 5) << "view " << view;
        EXPECT_EQ(count_in_window(sc.screen, img, view, 2), 0) << "Mercury still off";
    }
    EXPECT_GE(check_all_symbols(sc, img, 44, {mercury}), 8);
}

// The time-step entry leaves the windows cleared (below VGA all but a band
// of the left one): the old tracks behind the symbols stay gone, although
// the symbols step on from where they stood. Day 40, then 19-day steps.
TEST_F(Sonnbahn, TheTimeStepEntryBringsNothingOfTheClearedPictureBack) {
    struct Case {
        SonnbahnScreen screen;
        std::vector<int> views;
    };
    const Case cases[] = {{test_support::vga_screen, {helio, geo}}, {test_support::ega_screen, {geo}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen.name);
        const Scene sc = scene_on(c.screen);
        const frontends::IndexedImage img = run(c.screen, "menu 2 3\nmenu 3 3\nsteps 38\nmenu 5 3\ntype 19\nsteps 1\n");
        EXPECT_GE(check_all_symbols(sc, img, 78), 4);
        int checked = 0;
        for (int view : c.views) {
            for (int body = earth; body <= sun; ++body) {
                for (int t = 35; t <= 38; ++t) {
                    const int track = track_at(sc, img, view, body, t, 78);
                    if (track < 0 || (view == geo && body == earth) || (view == helio && body == sun)) continue;
                    ++checked;
                    EXPECT_EQ(track, 9) << "old track of body " << body << " at day " << t << ", view " << view;
                }
            }
        }
        EXPECT_GE(checked, 8);
    }
}

// On the CGA 320 screen with five-day steps neighbouring planets come
// within a step of each other: each symbol that moves on leaves the
// checkerboard and the tracks as they were, with nothing of its neighbours.
TEST_F(Sonnbahn, SymbolsLeaveNothingOfTheirNeighboursBehind) {
    const Scene sc = scene_on(cga_320_screen);
    const frontends::IndexedImage img = run(sc.screen, "menu 2 3\nmenu 3 3\nmenu 5 3\ntype 5\nsteps 540\n");
    const double t = 2 + 541 * 5;
    EXPECT_GE(check_all_symbols(sc, img, t), 6);
    for (int view : {helio, geo}) {
        const platform::Rect& r = window_of(sc.screen, view);
        int wrong = 0;
        for (int y = r.y; y < r.y + r.h; ++y) {
            for (int x = r.x; x < r.x + r.w; ++x) {
                bool in_symbol = false;
                for (int body = earth; body <= sun && !in_symbol; ++body) {
                    in_symbol = in_box(sc, view, view_place(sc.g, view, body, t), x, y);
                }
                // Black tracks on the cyan and white checkerboard of the windows.
                const int colour = img.at(x, y);
                const int checkerboard = (x + y) % 2 == 0 ? 3 : 1;
                if (!in_symbol && colour != 0 && colour != checkerboard) ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "view " << view;
    }
}

}  // namespace
