// A kehrwelt machine for tests of its worlds, tracers and demonstrations:
// the real start-up on the chosen adapter, then input played from script
// text through the one test host. A key can be held down for a whole trace,
// or pressed at chosen keyboard reads.
#pragma once

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "hardcopy/hardcopy.h"
#include "hollow/geometry.h"
#include "hollow/tracers.h"
#include "hollow/world.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/machine.h"
#include "programs/kehrwelt/kehrwelt.h"
#include "programs/kehrwelt/menus.h"
#include "shell/bodies.h"
#include "shell/dialogs.h"
#include "shell/display.h"
#include "shell/menu.h"
#include "shell/startup.h"
#include "shell/state.h"
#include "support/script_host.h"

namespace test_support {

// The test host with a keyboard that a test can hold down: a key waits at
// every keyboard read, or at chosen ones, besides the script's own keys.
class KeyboardHost : public ScriptHost {
public:
    void on_request(platform::Machine& m, unsigned kinds) override {
        if ((kinds & platform::request_key) != 0) {
            ++key_reads;
            if (key_held || keys_at_reads.count(key_reads) != 0) platform::push_key(m, platform::key_f1);
        }
        ScriptHost::on_request(m, kinds);
    }

    bool key_held = false;         // a key waits at every keyboard read
    std::set<long> keys_at_reads;  // or at these keyboard reads, counted from 1
    long key_reads = 0;
};

// Script text for code that needs no input at all, such as a tracer on its
// own: an hour of machine time to run in.
inline const std::string no_input = "wait 65535\n";

// kehrwelt started on a machine of the given adapter type, with the display
// questions answered by `setup` (script lines), up to its main loop.
class KehrweltMachine : public ::testing::Test {
protected:
    void start(platform::Adapter adapter = platform::Adapter::vga, const std::string& setup = "") {
        state = shell::State{};
        world = hollow::World{};
        printer = hardcopy::Hardcopy{};
        m = platform::Machine{adapter, &host};
        host.play(setup + "key Return\n");
        const Ending started = host.run(m, [this](platform::Machine& m) { shell::startup_sequence(m, state, program); });
        ASSERT_TRUE(started.returned) << host.messages();
        host.key_reads = 0;
    }

    // SYSTEM entry `view` after the colour mode (1 Color, 2 Mono, 0 never asked).
    void show_view(int view, shell::ColourMode colour_mode = shell::ColourMode::colour) {
        state.display.colour_mode = colour_mode;
        kehrwelt::system_menu(m, state, world, view);
    }

    // Runs f with the script: `returned` when f came back, otherwise the
    // status the run ended with (0 the script ran out, 4 a pixel check
    // failed, 3 the program waited too long for other input).
    static constexpr int returned = -1;
    template <class F>
    int run(const std::string& script, F f) {
        host.play(script);
        const Ending end = host.run(m, [&](platform::Machine&) { f(); });
        return end.returned ? returned : end.status;
    }

    KeyboardHost host;
    platform::Machine m{platform::Adapter::vga};
    // The shell's state, kehrwelt's world and the printer settings, fresh for
    // each start, and the description that works on them.
    shell::State state;
    hollow::World world;
    hardcopy::Hardcopy printer;
    hollow::Geometry& geometry = world.geometry;
    hollow::Tracers& tracers = world.tracers;
    shell::Program program = kehrwelt::description(world, printer);
};

}  // namespace test_support
