// The desktop window without a display: what the program says then; and on
// a virtual X display: what the window shows, read back from screenshots.
// The window's parts that need no display are tested in window_tests.cpp;
// here, first, the desktop's own choice of how it presents its pictures.
#include <gtest/gtest.h>

#include <poll.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "desktop/event_watch.h"
#include "desktop/renderer_kind.h"
#include "platform/text.h"
#include "support/process.h"
#include "window/canvas.h"
#include "window/frame.h"

namespace {

namespace fs = std::filesystem;

std::string repeated(const std::string& text, int times) {
    std::string all;
    for (int i = 0; i < times; ++i) all += text;
    return all;
}

TEST(DesktopPresentation, KnowsTheRenderersThatDrawOnTheProcessor) {
    struct Case {
        const char* renderer;
        bool accelerated;
        const char* gl_renderer;
        bool on_the_processor;
    };
    const Case cases[] = {
        {"software", false, "", true},
        {"opengl", true, "llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"opengl", true, "softpipe", true},
        {"opengles2", true, "Mesa DRI swrast", true},
        {"opengl", true, "Software Rasterizer", true},
        {"opengl", true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"opengl", true, "NVIDIA GeForce GTX 1050/PCIe/SSE2", false},
        {"opengles2", true, "", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frontends::desktop::draws_on_the_processor(c.renderer, c.accelerated, c.gl_renderer),
                  c.on_the_processor)
            << c.renderer << " " << c.gl_renderer;
    }
}

// Outside any desktop session, or with a DISPLAY that leads nowhere, the one
// line a user sees is ours.
// The watch over the window's connection, here a pipe: SDL is asked to look
// at the events whenever something may wait for it, and only then. Steps: L
// SDL looked, S a sleep of a millisecond, W the window system sends a byte,
// P the window told it something, D another frame's question, R a frame's
// end passed at rest (r: refused, SDL is to look there); then the frame's
// own question.
TEST(DesktopEvents, SDLLooksWhenSomethingMayWaitAndOnlyThen) {
    struct Case {
        const char* what;
        const char* steps;
        bool due;    // SDL must look now
        bool quiet;  // nothing is known to wait
    };
    const std::string fourteen = "L" + repeated("SD", 13) + "S";
    const std::string fifteen = "L" + repeated("SD", 14) + "S";
    const std::string passed = "L" + repeated("R", 14) + "r";
    const Case cases[] = {
        {"before SDL ever looked", "", true, false},
        {"nothing came during the sleep", "LS", false, true},
        {"a byte came before the sleep", "LWS", true, false},
        {"a byte came during a late frame, without a sleep", "LW", true, false},
        {"nothing came, without a sleep", "L", false, true},
        {"the window told the window system something", "LSP", true, false},
        {"a byte came in the frame before, SDL looked since", "LWSLS", false, true},
        {"fourteen frames without a look", fourteen.c_str(), false, true},
        {"fifteen frames: a look however quiet", fifteen.c_str(), true, true},
        {"fourteen frames passed at rest: the fifteenth is looked at", passed.c_str(), true, true},
        {"a byte came: no frame passes at rest", "LWr", true, false},
        {"the window told something: no frame passes at rest", "LPr", true, false},
    };
    for (const Case& c : cases) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        frontends::desktop::EventWatch watch(ends[0]);
        for (const char* step = c.steps; *step != 0; ++step) {
            switch (*step) {
                case 'L': {
                    // SDL reads what came.
                    char byte = 0;
                    pollfd p{ends[0], POLLIN, 0};
                    while (poll(&p, 1, 0) > 0 && read(ends[0], &byte, 1) == 1) {
                    }
                    watch.looked();
                    break;
                }
                case 'S': {
                    const std::int64_t deadline = frontends::desktop::wall_ns() + 1'000'000;
                    watch.sleep_until(deadline);
                    EXPECT_GE(frontends::desktop::wall_ns(), deadline) << c.what << ": woke before the frame's end";
                    break;
                }
                case 'W':
                    ASSERT_EQ(write(ends[1], "x", 1), 1);
                    break;
                case 'P':
                    watch.spoke();
                    break;
                case 'D':
                    watch.due();
                    break;
                case 'R':
                case 'r':
                    EXPECT_EQ(watch.pass(), *step == 'R') << c.what << " at step " << (step - c.steps);
                    break;
                default:
                    break;
            }
        }
        EXPECT_EQ(watch.quiet(), c.quiet) << c.what;
        EXPECT_EQ(watch.due(), c.due) << c.what;
        close(ends[0]);
        close(ends[1]);
    }
    // Where the connection cannot be watched, SDL looks at every frame.
    frontends::desktop::EventWatch unwatched(-1);
    unwatched.looked();
    unwatched.sleep_until(frontends::desktop::wall_ns() + 1'000'000);
    EXPECT_TRUE(unwatched.due());
}

// A window at rest sleeps frames ahead of the wall clock: what the window
// system sends ends that sleep at once, unless SDL is to look anyway.
TEST(DesktopEvents, ARestEndsWhenTheWindowSystemSendsSomething) {
    struct Case {
        const char* what;
        bool sends;   // a byte waits on the connection
        bool spoke;   // the window told the window system something since SDL looked
        bool woken;   // the rest ends before its deadline
    };
    const Case cases[] = {
        {"nothing comes", false, false, false},
        {"a byte comes", true, false, true},
        {"SDL is to look anyway", true, true, false},
    };
    for (const Case& c : cases) {
        int ends[2];
        ASSERT_EQ(pipe(ends), 0);
        frontends::desktop::EventWatch watch(ends[0]);
        watch.looked();
        if (c.spoke) watch.spoke();
        if (c.sends) {
            ASSERT_EQ(write(ends[1], "x", 1), 1);
        }
        // Long enough that a rest which ends early is told apart from one
        // that lasts, short enough to wait for.
        const std::int64_t deadline = frontends::desktop::wall_ns() + (c.woken ? 10'000'000'000 : 20'000'000);
        EXPECT_EQ(watch.rest_until(deadline), c.woken) << c.what;
        EXPECT_EQ(frontends::desktop::wall_ns() < deadline, c.woken) << c.what;
        EXPECT_TRUE(watch.due() == (c.sends || c.spoke)) << c.what;
        close(ends[0]);
        close(ends[1]);
    }
}

TEST(DesktopWindow, WithoutADisplaySaysSoInOneLine) {
    struct Case {
        const char* environment;
        const char* options;
        const char* said;
    };
    const Case cases[] = {
        {"-u DISPLAY", "",
         "kehrwelt: no display available (neither DISPLAY nor WAYLAND_DISPLAY is set); "
         "run with --headless for a run without a window\n"},
        {"DISPLAY=/nonexistent/X:0", "",
         "kehrwelt: no display available (x11,kmsdrm not available); run with --headless for a run without a window\n"},
        // --language over the locale's, for our reason as for the message.
        {"-u DISPLAY", " --language de",
         "kehrwelt: kein Bildschirm erreichbar (weder DISPLAY noch WAYLAND_DISPLAY ist gesetzt); "
         "mit --headless l\u00e4uft das Programm ohne Fenster\n"},
        // A Wayland session's folder without its display: SDL falls back to
        // drawing into memory, which nobody sees.
        {"-u DISPLAY XDG_RUNTIME_DIR=/nonexistent", "",
         "kehrwelt: no display available (SDL found only its \"offscreen\" video driver, which shows nothing); "
         "run with --headless for a run without a window\n"},
        {"-u DISPLAY XDG_RUNTIME_DIR=/nonexistent", " --language de",
         "kehrwelt: kein Bildschirm erreichbar (SDL fand nur seinen Videotreiber \"offscreen\", der nichts zeigt); "
         "mit --headless l\u00e4uft das Programm ohne Fenster\n"},
    };
    for (const auto& c : cases) {
        // A sanitizer build's leak checker would add its table of the
        // suppressions it used.
        const test_support::ProcessResult r = test_support::run_command(
            std::string("env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER ") + c.environment +
            " LSAN_OPTIONS=print_suppressions=0 " + test_support::program_path("kehrwelt") + c.options + " 2>&1");
        EXPECT_EQ(r.status, 5) << c.environment << c.options;
        EXPECT_EQ(r.out, c.said) << c.environment << c.options;
    }
}


// A picture read back from the display or from a file, as 0xRRGGBB words.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> rgb;
    std::uint32_t at(int x, int y) const { return rgb[static_cast<std::size_t>(y) * width + x]; }
};

// Any picture ImageMagick can read, through its binary PPM.
Picture read_picture(const fs::path& file) {
    const fs::path ppm = file.string() + ".ppm";
    Picture p;
    if (test_support::run_command("convert '" + file.string() + "' ppm:'" + ppm.string() + "' 2>&1").status != 0) return p;
    std::ifstream in(ppm, std::ios::binary);
    std::string magic;
    int maxval = 0;
    in >> magic >> p.width >> p.height >> maxval;
    in.get();
    if (magic != "P6" || maxval != 255 || p.width <= 0 || p.height <= 0) return {};
    std::vector<unsigned char> bytes(static_cast<std::size_t>(p.width) * p.height * 3);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) return {};
    p.rgb.resize(bytes.size() / 3);
    for (std::size_t i = 0; i < p.rgb.size(); ++i) {
        p.rgb[i] = (std::uint32_t{bytes[3 * i]} << 16) | (std::uint32_t{bytes[3 * i + 1]} << 8) | bytes[3 * i + 2];
    }
    return p;
}

// The text of the status line in a picture of the window, read glyph by
// glyph against the 8 x 16 font, in the cells where the window lays out the
// line `expected`; '~' for a cell that is no glyph of the font.
std::string read_status_line(const Picture& shot, const std::string& expected) {
    using namespace frontends::window;
    const StatusLayout line = status_layout(shot.width, shot.height, letterbox(shot.width, shot.height),
                                            platform::decode_utf8(expected));
    const int k = line.scale;
    const platform::Font& font = platform::font_8x16();
    std::u32string text;
    for (std::size_t i = 0; i < line.text.size(); ++i) {
        std::uint8_t cell[16] = {};
        for (int row = 0; row < 16; ++row) {
            for (int col = 0; col < 8; ++col) {
                const int x = line.area.x + 8 * k + (8 * static_cast<int>(i) + col) * k;
                const int y = line.area.y + 4 * k + row * k;
                if (x < shot.width && y < shot.height && shot.at(x, y) == (status_text & 0xFFFFFFu)) {
                    cell[row] = static_cast<std::uint8_t>(cell[row] | (0x80 >> col));
                }
            }
        }
        char32_t found = U'~';
        for (char32_t c = 32; c < 256 && found == U'~'; ++c) {
            const std::uint8_t* glyph = font.glyph(c);
            if (glyph != nullptr && std::equal(cell, cell + 16, glyph)) found = c;
        }
        text += found;
    }
    return platform::encode_utf8(text);
}

// A virtual X display with one of our programs in a window on it. Skipped
// where Xvfb, xdotool or ImageMagick is missing.
class VirtualDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        if (test_support::run_command("command -v Xvfb && command -v xdotool && command -v import && command -v convert").status != 0) {
            GTEST_SKIP() << "Xvfb, xdotool or ImageMagick is missing";
        }
        work = fs::temp_directory_path() / ("desktop-test-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(work);
        fs::create_directories(work);
    }
    void TearDown() override {
        if (!program_pid.empty()) test_support::run_command("kill " + program_pid + " 2>/dev/null");
        if (!xvfb_pid.empty()) test_support::run_command("kill " + xvfb_pid + " 2>/dev/null");
        if (!work.empty()) fs::remove_all(work);
    }

    // Xvfb picks a free display itself and names it on fd 3.
    void start_display(int w, int h) {
        const fs::path number = work / "display";
        xvfb_pid = test_support::run_command("Xvfb -displayfd 3 -screen 0 " + std::to_string(w) + "x" +
                                             std::to_string(h) + "x24 -nolisten tcp 3>'" + number.string() +
                                             "' >/dev/null 2>&1 & echo $!").out;
        trim(xvfb_pid);
        ASSERT_TRUE(wait_for([&] { return fs::file_size(number) > 0; })) << "Xvfb did not start";
        std::ifstream in(number);
        std::string n;
        in >> n;
        display = ":" + n;
    }

    // Starts the program in `work` with its arguments and environment and
    // waits until the file its script snapshots appears.
    void start_program(const std::string& environment, const std::string& program, const std::string& args,
                       const fs::path& scripted_snapshot) {
        program_pid = test_support::run_command("cd '" + work.string() + "' && env DISPLAY=" + display + " " +
                                                environment + " LSAN_OPTIONS=print_suppressions=0 " +
                                                test_support::program_path(program) + " " + args +
                                                " >program.log 2>&1 & echo $!").out;
        trim(program_pid);
        ASSERT_TRUE(wait_for([&] { return fs::exists(scripted_snapshot); })) << log();
        window_id = test_support::run_command("env DISPLAY=" + display + " xdotool search --sync --pid " + program_pid).out;
        trim(window_id);
        ASSERT_FALSE(window_id.empty()) << log();
    }

    void key(const std::string& name) {
        test_support::run_command("env DISPLAY=" + display + " xdotool key --window " + window_id + " " + name);
    }

    Picture capture() {
        const fs::path shot = work / "shot.png";
        test_support::run_command("env DISPLAY=" + display + " import -window " + window_id + " '" + shot.string() + "' 2>/dev/null");
        return read_picture(shot);
    }

    // Captures the window until `holds` is true of it, for a few seconds.
    template <typename Check>
    Picture capture_until(Check holds) {
        Picture shot;
        wait_for([&] {
            shot = capture();
            return shot.width > 0 && holds(shot);
        });
        return shot;
    }

    std::string log() const {
        std::ifstream in(work / "program.log");
        return std::string(std::istreambuf_iterator<char>(in), {});
    }

    template <typename Condition>
    static bool wait_for(Condition done) {
        for (int i = 0; i < 100; ++i) {
            std::error_code ec;
            try {
                if (done()) return true;
            } catch (const fs::filesystem_error&) {
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return false;
    }
    static void trim(std::string& s) {
        while (!s.empty() && (s.back() == '\n' || s.back() == ' ')) s.pop_back();
        const std::size_t line = s.find('\n');
        if (line != std::string::npos) s = s.substr(0, line);
    }

    fs::path work;
    std::string display;
    std::string xvfb_pid;
    std::string program_pid;
    std::string window_id;
};

// At twice the size every emulated pixel is an exact 2 x 2 square of its
// colour; only the mouse cursor, which the window draws over the picture,
// may differ.
TEST_F(VirtualDisplay, AtTwiceTheScreensSizeEveryPixelIsATwoByTwoSquare) {
    start_display(1920, 1080);
    const fs::path scripted = work / "scripted.png";
    std::ofstream(work / "scene.script") << "wait 1\nsnapshot " << scripted.string() << "\n";
    start_program("", "kehrwelt", "--script scene.script", scripted);
    const Picture screen = read_picture(scripted);
    ASSERT_EQ(screen.width, 640);
    // The status line that says the scene is over goes after a few seconds.
    const Picture shot = capture_until([&](const Picture& p) {
        return p.width == 1280 && p.at(100, 100) == screen.at(50, 50) && p.at(20, 950) == screen.at(10, 475);
    });
    ASSERT_EQ(shot.width, 1280);
    ASSERT_EQ(shot.height, 960);
    int left = shot.width, top = shot.height, right = -1, bottom = -1;
    for (int y = 0; y < shot.height; ++y) {
        for (int x = 0; x < shot.width; ++x) {
            if (shot.at(x, y) == screen.at(x / 2, y / 2)) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    EXPECT_LE(right - left + 1, 2 * frontends::window::cursor_width) << "differences from x " << left << " to " << right;
    EXPECT_LE(bottom - top + 1, 2 * frontends::window::cursor_height) << "differences from y " << top << " to " << bottom;
}

// At one and a half times, CGA's checkerboard fill shows mixed colours, and
// its black and white columns come out equally wide, with no wide and narrow
// stripes beating against each other.
TEST_F(VirtualDisplay, AtOneAndAHalfTimesADitherBlendsEvenly) {
    start_display(1024, 768);
    const fs::path scripted = work / "scripted.png";
    std::ofstream(work / "scene.script") << "key 6\nkey Return\nwait 1\nsnapshot " << scripted.string() << "\n";
    start_program("", "kehrwelt", "--adapter cga --script scene.script", scripted);
    const Picture screen = read_picture(scripted);
    ASSERT_EQ(screen.width, 640);
    ASSERT_EQ(screen.height, 200);
    // A stretch of one screen row inside the checkerboard, right of the
    // middle where the cursor stands.
    const int sy = 100;
    const int sx0 = 340;
    const int sx1 = 600;
    for (int x = sx0; x < sx1; ++x) {
        ASSERT_NE(screen.at(x, sy), screen.at(x + 1, sy)) << "no checkerboard at " << x << "," << sy;
    }
    const Picture shot = capture_until([](const Picture& p) { return p.width == 960; });
    ASSERT_EQ(shot.width, 960);
    ASSERT_EQ(shot.height, 720);
    // A window row that shows that screen row alone (200 rows in 720).
    int wy = sy * 720 / 200 + 1;
    ASSERT_EQ((wy * 200) / 720, sy);
    ASSERT_EQ((wy * 200 + 199) / 720, sy);

    const int wx0 = sx0 * 960 / 640 + 2;
    const int wx1 = sx1 * 960 / 640 - 2;
    int blended = 0;
    std::vector<double> widths;
    // The share of white in each window pixel; a blended pixel ends one
    // column's width and starts the next one's.
    double width = 0;
    bool white = (shot.at(wx0, wy) & 0xFF) >= 128;
    for (int x = wx0; x < wx1; ++x) {
        const double light = (shot.at(x, wy) & 0xFF) / 255.0;
        const double mine = white ? light : 1 - light;
        if (light > 0 && light < 1) ++blended;
        if (mine >= 1) {
            width += 1;
        } else {
            width += mine;
            widths.push_back(width);
            width = 1 - mine;
            white = !white;
        }
    }
    EXPECT_GT(blended, (wx1 - wx0) / 4) << "the window shows mixed colours";
    ASSERT_GT(widths.size(), 10u);
    // The first column began before the stretch.
    for (std::size_t i = 2; i < widths.size(); ++i) {
        EXPECT_LE(std::abs(widths[i] - widths[i - 1]), 1.0) << "columns " << i - 1 << " and " << i;
        EXPECT_NEAR(widths[i], 1.5, 0.51) << "column " << i;
    }
}

// The pause key and F12 answer with a line on the screen, in German here;
// the snapshot F12 saves is the emulated screen alone, without that line
// or the cursor.
TEST_F(VirtualDisplay, ThePauseKeyAndF12SayWhatTheyDidOnTheScreen) {
    start_display(1920, 1080);
    const fs::path scripted = work / "scripted.png";
    std::ofstream(work / "scene.script") << "wait 1\nsnapshot " << scripted.string() << "\n";
    start_program("LANG=de_DE.UTF-8 LC_ALL= LC_MESSAGES=", "kehrwelt", "--script scene.script", scripted);

    const std::string paused = "Angehalten - weiter mit Pause oder F9";
    key("F9");
    const Picture pause_shot = capture_until([&](const Picture& p) { return read_status_line(p, paused) == paused; });
    EXPECT_EQ(read_status_line(pause_shot, paused), paused);
    key("Pause");
    const std::string resumed = "L\u00e4uft weiter";
    const Picture resume_shot = capture_until([&](const Picture& p) { return read_status_line(p, resumed) == resumed; });
    EXPECT_EQ(read_status_line(resume_shot, resumed), resumed);

    key("F12");
    fs::path saved;
    ASSERT_TRUE(wait_for([&] {
        for (const auto& entry : fs::directory_iterator(work)) {
            // Written beside its name first, then renamed.
            const std::string name = entry.path().filename().string();
            if (name.rfind("kehrwelt-", 0) == 0 && entry.path().extension() == ".png") saved = entry.path();
        }
        return !saved.empty();
    })) << log();
    const std::string said = "Bild gespeichert: " + fs::canonical(saved).string();
    const Picture saved_shot = capture_until([&](const Picture& p) { return read_status_line(p, said) == said; });
    EXPECT_EQ(read_status_line(saved_shot, said), said) << "the whole path, in the smaller font";

    const Picture snapshot = read_picture(saved);
    const Picture screen = read_picture(scripted);
    ASSERT_EQ(snapshot.width, 640);
    ASSERT_EQ(snapshot.height, 480);
    EXPECT_EQ(snapshot.rgb, screen.rgb) << "the snapshot is the screen as the script saw it";
}

// The record key says on the screen where the scene goes and, pressed
// again, that it is saved there, with everything from the program's start.
TEST_F(VirtualDisplay, TheRecordKeySaysWhereTheSceneGoes) {
    start_display(1920, 1080);
    const fs::path scripted = work / "scripted.png";
    std::ofstream(work / "scene.script") << "wait 1\nsnapshot " << scripted.string() << "\n";
    start_program("LANG=C LC_ALL= LC_MESSAGES=", "kehrwelt", "--script scene.script", scripted);

    key("F8");
    const fs::path scene = work / "kehrwelt-szene-1.script";
    // The scene grows in a temporary file of the program's beside it.
    const auto growing = [&] {
        for (const auto& entry : fs::directory_iterator(work)) {
            const std::string name = entry.path().filename().string();
            if (name.rfind(".weltbilder-", 0) == 0 && name.size() > 5 && name.substr(name.size() - 5) == ".part") {
                return true;
            }
        }
        return false;
    };
    ASSERT_TRUE(wait_for(growing)) << log();
    const std::string recording = "Recording the scene (F8 stops): " + fs::canonical(work).string() +
                                  "/kehrwelt-szene-1.script";
    const Picture recording_shot =
        capture_until([&](const Picture& p) { return read_status_line(p, recording) == recording; });
    EXPECT_EQ(read_status_line(recording_shot, recording), recording);

    key("F8");
    ASSERT_TRUE(wait_for([&] { return fs::exists(scene); })) << log();
    const std::string saved = "Scene saved: " + fs::canonical(scene).string();
    const Picture saved_shot = capture_until([&](const Picture& p) { return read_status_line(p, saved) == saved; });
    EXPECT_EQ(read_status_line(saved_shot, saved), saved);
    std::ifstream in(scene);
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(text.rfind("# kehrwelt ", 0), 0u) << text;
}

}  // namespace
