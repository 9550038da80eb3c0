// The test host: the real script player, a snapshot writer that keeps the
// machine in memory, and a printer that keeps its bytes.
#include "support/script_host.h"

#include <gtest/gtest.h>

#include <utility>

#include "common/start.h"

namespace test_support {

ScriptHost::ScriptHost(const std::string& script) { play(script); }

void ScriptHost::play(const std::string& script) {
    frontends::Script parsed;
    std::string error;
    if (!frontends::parse_script(script, "test.script", parsed, error)) {
        ADD_FAILURE() << error;
        parsed = frontends::Script{};
    }
    play(std::move(parsed));
}

void ScriptHost::play(frontends::Script parsed) {
    // The whole machine is copied under the snapshot's name, so later drawing can't alter it; a
    // repeated name replaces the earlier copy.
    const auto keep = [this](const platform::Machine& m, const std::string& name, std::string&, frontends::Language) {
        snapshots_.insert_or_assign(name, m);
        return true;
    };
    // The writer is chosen here, once per script: setting snapshot_writer afterwards waits for the
    // next play(). Printed bytes, ended jobs and last_message are not reset below and carry over.
    player_ = std::make_unique<frontends::ScriptPlayer>(std::move(parsed),
                                                        snapshot_writer ? snapshot_writer : keep, messages_);
    snapshots_.clear();
    requests_.clear();
    messages_.str("");
}

// Status 0 also stands for a normal return, so only `returned` tells the two apart. Exceptions
// other than RunEnded pass through to the caller.
Ending ScriptHost::run(platform::Machine& m, const std::function<void(platform::Machine&)>& f) {
    try {
        f(m);
        return {true, 0};
    } catch (const platform::RunEnded& ended) {
        // As a front end does: the screen as it was on view, not what the
        // dialogs left as they unwound.
        if (ended.screen) platform::restore_screen(m, *ended.screen);
        return {false, ended.status};
    }
}

const platform::Machine& ScriptHost::snapshot(const std::string& name) const {
    // Static, because the function returns a reference that must outlive the call.
    static const platform::Machine none;
    const auto found = snapshots_.find(name);
    if (found != snapshots_.end()) return found->second;
    ADD_FAILURE() << "the script took no snapshot " << name;
    return none;
}

bool ScriptHost::has_snapshot(const std::string& name) const { return snapshots_.count(name) != 0; }

void ScriptHost::on_request(platform::Machine& m, unsigned kinds) {
    // Recorded before the player acts, so the request at which the run ends is listed too.
    requests_.push_back(kinds);
    if ((kinds & platform::request_answer) != 0) {
        const platform::AwaitedAnswer alert = platform::awaited_answer(m);
        if (alert.alert_box && alert.choices == 1) last_message = alert.text;
    }
    if (player_->on_request(m, kinds) == frontends::ScriptState::playing) return;
    // Compared for equality, not by bit: a request that joins printing with another kind still
    // ends the run.
    if (kinds == platform::request_print) return;
    throw frontends::run_ended_showing(m);
}

bool ScriptHost::write_printer(std::uint8_t byte) {
    // With printer_takes at 3, sizes 0 to 2 pass and the fourth byte is refused without being
    // stored.
    if (printer_fails || printed.size() >= printer_takes) return false;
    printed.push_back(byte);
    return true;
}

bool ScriptHost::end_print_job(bool complete, std::string& where) {
    // Notes what the program reported, even when finish_fails turns the result into a failure.
    jobs_ended.push_back(complete);
    where = job_went_to;
    return complete && !finish_fails;
}

std::string key_lines(const std::string& names) {
    std::istringstream in(names);
    std::string out;
    for (std::string name; in >> name;) out += "key " + name + "\n";
    return out;
}

}  // namespace test_support
