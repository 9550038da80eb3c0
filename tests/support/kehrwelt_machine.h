// A kehrwelt machine for tests of its worlds and tracers: the real start-up
// on the chosen adapter, then input played from script text through the real
// script player, as a lesson's script would give it. A key can be held down
// for a whole trace, or pressed at chosen keyboard reads.
#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "common/script.h"
#include "hollow/geometry.h"
#include "hollow/tracers.h"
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

namespace test_support {

class ScriptHost : public platform::Host {
public:
    // The lines to give from now on; once they have run out, the next
    // request ends the run (RunEnded with status 0).
    void play(const std::string& text) {
        frontends::Script script;
        std::string error;
        ASSERT_TRUE(frontends::parse_script(text, "test", script, error)) << error;
        player_.emplace(std::move(script), messages);
    }

    void on_request(platform::Machine& m, unsigned kinds) override {
        if ((kinds & platform::request_key) != 0) {
            ++key_reads;
            if (key_held || keys_at_reads.count(key_reads) != 0) platform::push_key(m, platform::key_f1);
        }
        const bool finished = !player_ || player_->on_request(m, kinds) == frontends::ScriptState::finished;
        if (finished && end_when_script_runs_out) throw platform::RunEnded{0};
    }
    bool write_printer(std::uint8_t) override { return false; }

    // Off for code that needs no input at all, such as a tracer on its own.
    bool end_when_script_runs_out = true;
    bool key_held = false;           // a key waits at every keyboard read
    std::set<long> keys_at_reads;    // or at these keyboard reads, counted from 1
    long key_reads = 0;
    std::ostringstream messages;

private:
    std::optional<frontends::ScriptPlayer> player_;
};

inline void reset_program_state() {
    shell::display = {};
    shell::shell_state = {};
    shell::bodies = {};
    shell::dialogs = {};
    shell::menu = {};
    hollow::geometry = {};
    hollow::tracers = {};
}

// kehrwelt started on a machine of the given adapter type, with the display
// questions answered by `setup` (script lines), up to its main loop.
class KehrweltMachine : public ::testing::Test {
protected:
    void start(int adapter = 4, const std::string& setup = "") {
        reset_program_state();
        m = platform::Machine{adapter, &host};
        host.play(setup + "key Return\n");
        shell::startup_sequence(m, kehrwelt::description());
        host.key_reads = 0;
        host.end_when_script_runs_out = true;
    }

    // SYSTEM entry `view` after the colour mode (1 Color, 2 Mono, 0 never asked).
    void show_view(int view, int colour_mode = 1) {
        shell::display.colour_mode = colour_mode;
        kehrwelt::on_menu_choice(m, 2, view);
    }

    // Runs f with the script: `returned` when f came back, otherwise the
    // status the run ended with (0 the script ran out, 4 a pixel check
    // failed, 3 the program waited too long for other input).
    static constexpr int returned = -1;
    template <class F>
    int run(const std::string& script, F f) {
        host.play(script);
        try {
            f();
        } catch (const platform::RunEnded& ended) {
            return ended.status;
        }
        return returned;
    }

    ScriptHost host;
    platform::Machine m{4};
};

}  // namespace test_support
