// The keyboard buffer, key names and the mouse relative to the current window.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/printer.h"
#include "platform/video.h"
#include "platform/widgets.h"
#include "platform/windows.h"
#include "support/script_host.h"

namespace {

using namespace platform;

TEST(Input, TheKeyBufferHoldsSixteenKeysInOrder) {
    Machine m(platform::Adapter::vga);
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(push_key(m, 'a' + i));
    EXPECT_FALSE(push_key(m, 'z')) << "a full buffer drops the key";
    for (int i = 0; i < 16; ++i) EXPECT_EQ(take_key(m), 'a' + i);
    EXPECT_EQ(take_key(m), key_none);
}

// A host that counts its calls and, at each key read, says it is quiet for
// key reads until `quiet_until`.
class QuietUntilHost : public Host {
public:
    void on_request(Machine& m, unsigned kinds) override {
        calls.push_back(kinds);
        if (kinds == request_key) quiet_key_reads_until(m, quiet_until);
    }
    bool write_printer(std::uint8_t) override {
        ++printer_bytes;
        return true;
    }

    std::int64_t quiet_until = 0;
    std::vector<unsigned> calls;
    int printer_bytes = 0;
};

TEST(Input, KeyReadsLeaveAQuietHostAloneUntilTheTimeItNamedOrAnotherCall) {
    QuietUntilHost host;
    Machine m(platform::Adapter::vga, &host);
    host.quiet_until = 10 * units_per_input_read;
    EXPECT_EQ(take_key(m), key_none);
    ASSERT_EQ(host.calls.size(), 1u) << "the first read asks; nothing was said before it";
    push_key(m, 'a');
    EXPECT_EQ(take_key(m), 'a') << "a key in the buffer is taken while the host is quiet";
    for (int i = 3; i < 10; ++i) EXPECT_EQ(take_key(m), key_none);
    EXPECT_EQ(host.calls.size(), 1u) << "reads before the named time";
    EXPECT_EQ(machine_units(m), 9 * units_per_input_read) << "every read costs its time, called or not";
    take_key(m);
    EXPECT_EQ(host.calls.size(), 2u) << "the read at the named time asks";

    // Any other call to the host takes the quiet back, whatever time was
    // named; this host says nothing at them.
    struct Call {
        const char* what;
        void (*make)(Machine&);
    };
    const Call others[] = {
        {"a mouse read", [](Machine& mm) { read_mouse_screen(mm); }},
        {"a wait", [](Machine& mm) { wait_ticks(mm, 1); }},
        {"a printer byte", [](Machine& mm) { printer_send(mm, 0x41); }},
    };
    for (const Call& c : others) {
        host.quiet_until = machine_units(m) + 1000 * units_per_tick;
        take_key(m);
        const std::size_t before = host.calls.size();
        c.make(m);
        take_key(m);
        EXPECT_GE(host.calls.size(), before + 1) << c.what;
        EXPECT_EQ(host.calls.back(), static_cast<unsigned>(request_key)) << "a key read after " << c.what;
    }
}

// A prompt that reads the mouse and the keyboard in turn: a host quiet for
// both is called only at the read that reaches the named time, or after
// another call took the quiet back; every read still costs its time and
// counts towards a pick.
TEST(Input, MouseReadsLeaveAQuietHostAloneLikeKeyReads) {
    struct BothQuietHost : public Host {
        void on_request(Machine& m, unsigned kinds) override {
            calls.push_back(kinds);
            if (!quiet) return;
            quiet_key_reads_until(m, quiet_until);
            quiet_mouse_reads_until(m, quiet_until);
        }
        bool write_printer(std::uint8_t) override { return true; }
        bool quiet = true;
        std::int64_t quiet_until = 0;
        std::vector<unsigned> calls;
    };
    BothQuietHost host;
    Machine m(platform::Adapter::vga, &host);
    host.quiet_until = 20 * units_per_input_read;
    set_mouse(m, 30, 40, button_left);
    const MouseReading first = read_mouse_screen(m);
    ASSERT_EQ(host.calls.size(), 1u) << "the first read asks; nothing was said before it";
    EXPECT_EQ(first.buttons, button_left);
    for (int i = 0; i < 9; ++i) {
        take_key(m);
        const MouseReading r = read_mouse_screen(m);
        EXPECT_EQ(r.x, 30) << "a quiet read gives the mouse as it is";
        EXPECT_EQ(r.buttons, button_left);
    }
    EXPECT_EQ(host.calls.size(), 1u) << "reads before the named time";
    EXPECT_EQ(machine_units(m), 19 * units_per_input_read) << "every read costs its time, called or not";
    EXPECT_TRUE(reads_mouse_alone(m) == false) << "the prompt reads keys too";
    read_mouse_screen(m);
    EXPECT_EQ(host.calls.size(), 2u) << "the read at the named time asks";
    EXPECT_EQ(host.calls.back(), static_cast<unsigned>(request_mouse));

    // A wait calls the host, which says nothing this time: the quiet it said
    // before is gone for mouse reads as for key reads.
    host.quiet_until = machine_units(m) + 1000 * units_per_tick;
    take_key(m);
    host.quiet = false;
    wait_ticks(m, 1);
    const std::size_t before = host.calls.size();
    read_mouse_screen(m);
    take_key(m);
    EXPECT_EQ(host.calls.size(), before + 2) << "both reads ask after the wait";
}

// A front end may let keys work the mouse while the program reads the mouse
// and not the keyboard, so the machine tells a pick from the loops that read
// both (a prompt, an alert box, the menu bar).
TEST(Input, TellsWhenTheProgramReadsTheMouseAlone) {
    struct Case {
        const char* reads;  // m mouse, k key, q key read of a quiet host, p menu poll, w wait
        bool alone;
    };
    constexpr Case cases[] = {
        {"", false},
        {"m", false},           // one read may be a prompt's, which reads a key next
        {"mm", true},
        {"mwmw", true},         // a pick that waits between its reads
        {"mkmkm", false},       // a prompt that reads both in turn
        {"mmk", false},
        {"mmq", false},         // a key read counts whether or not it asks the host
        {"mmp", false},         // the menu bar's poll reads the keys too
        {"pmm", true},
        {"mmmmmkm", false},
    };
    for (const auto& c : cases) {
        Machine m;
        for (const char* r = c.reads; *r != 0; ++r) {
            switch (*r) {
                case 'm': read_mouse(m); break;
                case 'k': take_key(m); break;
                case 'q':
                    quiet_key_reads_until(m, machine_units(m) + 1000 * units_per_tick);
                    take_key(m);
                    break;
                case 'p': poll_menu(m); break;
                case 'w': wait_ticks(m, 1); break;
            }
        }
        EXPECT_EQ(reads_mouse_alone(m), c.alone) << c.reads;
    }
}

TEST(Input, KeyNamesOfScriptsMapToKeys) {
    struct Case {
        const char* name;
        int key;
    };
    constexpr Case cases[] = {
        {"Return", key_return}, {"Escape", key_escape}, {"Space", key_space},
        {"Backspace", key_backspace}, {"Tab", key_tab}, {"Up", key_up},
        {"End", key_end}, {"a", 'a'}, {"7", '7'}, {"F1", key_f1}, {"F10", key_f10},
        {"F12", key_f12}, {"F13", key_none}, {"F0", key_none}, {"F01", key_none},
        {"return", key_none}, {"", key_none}, {"ab", key_none},
        // A typed character names itself; "U+" names any by its code point.
        {",", ','}, {"\xC3\xA4", 0xE4}, {"\xE2\x94\x82", 0x2502}, {"U+0023", '#'}, {"U+00E4", 0xE4},
        {"U+001B", key_none}, {"U+0020", key_none}, {"U+D800", key_none}, {"U+110000", key_none},
        {"U+00e4", key_none}, {"\x7F", key_none}, {"\xC3", key_none},
    };
    for (const auto& c : cases) EXPECT_EQ(key_from_name(c.name), c.key) << c.name;
}

TEST(Input, TheMouseIsReadRelativeToTheCurrentWindow) {
    Machine m(platform::Adapter::vga);
    set_video_mode(m, mode_vga);
    open_window(m, 2, {10, 35, 308, 434});
    set_mouse(m, 5, 30, button_left);
    const MouseReading r = read_mouse(m);
    EXPECT_EQ(r.x, -5);
    EXPECT_EQ(r.y, -5);
    EXPECT_EQ(r.buttons, button_left);
    EXPECT_EQ(read_mouse_screen(m).x, 5);
}

// The machine's side of the rubber band: it is shown from the fixed corner to
// the mouse while the left button is held, the call returns the size from the
// corner to where the button went up, and nothing of it reaches the pixels.
TEST(Input, TheRubberBandFollowsTheMouseWhileTheButtonIsHeld) {
    struct Case {
        const char* what;
        int x0, y0;       // the fixed corner, where the button went down
        const char* drag; // script lines after the press
        int w, h;
        int reads;        // mouse reads the band made
    };
    const Case cases[] = {
        {"down and right", 100, 50, "move 120 70\nsnapshot dragging\nrelease 130 90\n", 30, 40, 2},
        {"up and left", 300, 200, "move 250 190\nsnapshot dragging\nrelease 200 150\n", -100, -50, 2},
        {"let go at once", 10, 20, "release 10 20\n", 0, 0, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        test_support::ScriptHost host(c.drag);
        Machine m(platform::Adapter::vga, &host);
        set_video_mode(m, mode_vga);
        set_mouse(m, c.x0, c.y0, button_left);
        const std::vector<std::uint8_t> before = screen_pixels(m);
        const std::int64_t start = machine_units(m);
        Size size;
        ASSERT_TRUE(host.run(m, [&](Machine& mm) { size = rubber_band(mm, c.x0, c.y0); }).returned)
            << host.messages();
        EXPECT_EQ(size.w, c.w);
        EXPECT_EQ(size.h, c.h);
        EXPECT_EQ(machine_units(m) - start, c.reads * units_per_input_read);
        if (host.has_snapshot("dragging")) {
            const Overlay shown = overlay(host.snapshot("dragging"));
            EXPECT_TRUE(shown.band_shown);
            EXPECT_EQ(shown.band_x0, c.x0);
            EXPECT_EQ(shown.band_y0, c.y0);
            EXPECT_EQ(shown.buttons, button_left);
            EXPECT_TRUE(host.snapshot("dragging").video.pixels == before) << "the band is no part of the screen";
        }
        EXPECT_FALSE(overlay(m).band_shown) << "taken away when the button is up";
        EXPECT_TRUE(screen_pixels(m) == before);
    }
}

}  // namespace
