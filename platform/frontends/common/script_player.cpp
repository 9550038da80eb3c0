// The script player. It keeps machine time exact: it never waits itself, it
// only decides at each request which line is due. A line that cannot do what
// it says (an answer the dialog does not have, a line after the program's
// end) is a script error, not something quietly bent to fit: a test script
// must not hide its mistakes.
#include <utility>

#include "common/host_texts.h"
#include "common/quote.h"
#include "common/script.h"
#include "platform/clock.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/video.h"

namespace frontends {
namespace {

using platform::request_answer;
using platform::request_key;
using platform::request_menu;
using platform::request_mouse;

}  // namespace

ScriptPlayer::ScriptPlayer(Script script, SnapshotWriter write_snapshot, std::ostream& messages)
    : file_(std::move(script.file)),
      language_(script.language),
      lines_(std::make_move_iterator(script.lines.begin()), std::make_move_iterator(script.lines.end())),
      stream_(std::move(script.stream)),
      write_snapshot_(std::move(write_snapshot)),
      messages_(messages) {}

const ScriptLine* ScriptPlayer::next_line(bool may_wait) {
    if (lines_.empty() && stream_ != nullptr) {
        ScriptLine line;
        std::string error;
        switch (may_wait ? stream_->next(line, error) : stream_->next_written(line, error)) {
            case ScriptStream::Next::line:
                lines_.push_back(std::move(line));
                break;
            case ScriptStream::Next::end:
                if (may_wait) stream_.reset();
                break;
            case ScriptStream::Next::error:
                // Said when the line is due: the program first acts on the
                // line before it. The stream gives the error again.
                if (may_wait) fail(error);
                break;
        }
    }
    return lines_.empty() ? nullptr : &lines_.front();
}

void ScriptPlayer::line_given() {
    lines_.pop_front();
    next_key_ = 0;
    steps_left_ = 0;
}

ScriptState ScriptPlayer::on_request(platform::Machine& m, unsigned kinds) {
    if (release_due_) return release_click(m, kinds);
    const std::int64_t now = platform::machine_units(m);

    bool given = false;  // one input line per request, and only input lines before it
    // After a line is given, a pipe is read on only as far as its writer has
    // written: the writer may be waiting to see what the line does.
    for (;;) {
        if (now < wait_until_) return ScriptState::playing;
        const ScriptLine* line = next_line(!given);
        if (line == nullptr) break;
        // A wait ends the request's turn even when it is 0 ticks long, so
        // the program runs on between waits however many a pipe brings.
        if (line->command == ScriptCommand::wait) {
            wait_until_ = now + platform::units_per_tick * line->numbers[0] + line->numbers[1];
            stalled_ = false;
            line_given();
            return ScriptState::playing;
        }
        if (given) return ScriptState::playing;
        if (requests_taking(line->command) == 0) {
            carry_out(m, *line);
            stalled_ = false;
            line_given();
            continue;
        }
        if (!can_take(m, *line, kinds)) {
            check_patience(m, *line, kinds);
            return ScriptState::playing;
        }
        check_fits(m, *line, kinds);
        deliver(m, *line);
        given = true;
        stalled_ = false;
        if (release_due_) return ScriptState::playing;
    }
    // The program first answers the last line given; a wait at the end
    // belongs to the script too.
    if (given || stream_ != nullptr) return ScriptState::playing;
    return ScriptState::finished;
}

// A click is done only once its button has gone up and the program has had a
// request to act on that (a drop-down chooses its entry on the release), so
// every later line, a wait or a check as well, and the script's end wait for
// the request after the release. The button is held as long as a person's
// click holds it: every mouse read up to a tick after the press sees it
// down, and so does the first read after that tick, so a loop that reads
// the position, waits and then reads the buttons sees one click whichever
// read it came to; it goes up at the read after that one, which can act on
// the release at once (a drop-down chooses there). A program that reads no
// mouse for two ticks after the press (a trace runs, a demonstration waits)
// has it go up at its next request of any kind, and the lines after the
// click reach what it does, a key during a trace or a snapshot of it half
// done.
ScriptState ScriptPlayer::release_click(platform::Machine& m, unsigned kinds) {
    const std::int64_t now = platform::machine_units(m);
    const bool held_a_tick = now - pressed_at_ >= click_release_units;
    bool release = false;
    if ((kinds & request_mouse) != 0) {
        release = seen_after_a_tick_;
        if (held_a_tick) seen_after_a_tick_ = true;
        last_mouse_read_ = now;
    } else {
        release = now - pressed_at_ >= 2 * click_release_units && now - last_mouse_read_ >= 2 * click_release_units;
    }
    if (!release) return ScriptState::playing;
    const platform::Overlay mouse = platform::overlay(m);
    platform::set_mouse(m, mouse.mouse_x, mouse.mouse_y, mouse.buttons & ~platform::button_left);
    release_due_ = false;
    stalled_ = false;
    return ScriptState::playing;
}

bool ScriptPlayer::can_take(const platform::Machine& m, const ScriptLine& line,
                            unsigned kinds) const {
    const unsigned takes = requests_taking(line.command);
    if ((kinds & takes) == 0) return false;
    // A full buffer cannot take the key now; a later read will.
    return takes != request_key || !platform::key_buffer_full(m);
}

// An answer beyond the buttons or items on view, and a menu choice the bar
// does not have, would be held to the nearest or ignored by the machine.
// The message is made only for a line that fails: every step of a `steps`
// line passes here, and a run's steps should cost no allocation.
void ScriptPlayer::check_fits(const platform::Machine& m, const ScriptLine& line, unsigned kinds) {
    // Ends the run (fail throws).
    const auto does_not_fit = [&](const std::string& why) {
        fail(line, host_text(language_, HostText::does_not_fit, {quoted(line.text), why}), 3);
    };
    if (line.command == ScriptCommand::answer && (kinds & request_answer) != 0) {
        const platform::AwaitedAnswer awaited = platform::awaited_answer(m);
        if (awaited.choices == 0 || line.numbers[0] <= awaited.choices) return;
        does_not_fit(awaited.alert_box
                         ? host_text(language_, HostText::alert_box_has,
                                     {host_count(language_, awaited.choices, HostText::one_button, HostText::buttons)})
                         : host_text(language_, HostText::pop_up_list_has,
                                     {host_count(language_, awaited.choices, HostText::one_item, HostText::items)}));
    }
    if (line.command == ScriptCommand::menu && (kinds & request_menu) != 0) {
        const int menus = platform::menu_count(m);
        const int menu = line.numbers[0];
        if (menus == 0) does_not_fit(host_text(language_, HostText::no_menu_bar));
        if (menu > menus) {
            does_not_fit(host_text(language_, HostText::menu_bar_has,
                                   {host_count(language_, menus, HostText::one_menu, HostText::menus)}));
        }
        const int entries = platform::menu_entry_count(m, menu);
        if (line.numbers[1] > entries) {
            does_not_fit(host_text(language_, HostText::menu_has,
                                   {std::to_string(menu),
                                    host_count(language_, entries, HostText::one_entry, HostText::entries)}));
        }
    }
}

void ScriptPlayer::deliver(platform::Machine& m, const ScriptLine& line) {
    const int x = line.numbers[0];
    const int y = line.numbers[1];
    const int buttons = platform::overlay(m).buttons;
    if (given_ && line.command != ScriptCommand::steps) {
        const bool keys = line.command == ScriptCommand::key || line.command == ScriptCommand::type;
        given_(m, keys ? ScriptCommand::key : line.command, x, y, keys ? line.keys[next_key_] : 0);
    }
    switch (line.command) {
        case ScriptCommand::menu:
            platform::set_pending_menu_choice(m, line.numbers[0], line.numbers[1]);
            break;
        case ScriptCommand::answer:
            platform::set_pending_answer(m, line.numbers[0]);
            break;
        case ScriptCommand::key:
        case ScriptCommand::type:
            // One key per read keeps the 16-key buffer from overflowing
            // however long the text is.
            platform::push_key(m, line.keys[next_key_]);
            if (++next_key_ < line.keys.size()) return;
            break;
        case ScriptCommand::move:
            platform::set_mouse(m, x, y, buttons);
            break;
        case ScriptCommand::click:
            platform::set_mouse(m, x, y, buttons | platform::button_left);
            release_due_ = true;
            pressed_at_ = platform::machine_units(m);
            last_mouse_read_ = pressed_at_;
            seen_after_a_tick_ = false;
            break;
        case ScriptCommand::press:
            platform::set_mouse(m, x, y, buttons | platform::button_left);
            break;
        case ScriptCommand::release:
            platform::set_mouse(m, x, y, buttons & ~platform::button_left);
            break;
        case ScriptCommand::steps:
            if (steps_left_ == 0) steps_left_ = line.numbers[0];
            if (--steps_left_ > 0) return;
            break;
        case ScriptCommand::wait:
        case ScriptCommand::snapshot:
        case ScriptCommand::pixel:
            break;
    }
    line_given();
}

void ScriptPlayer::carry_out(const platform::Machine& m, const ScriptLine& line) {
    if (line.command == ScriptCommand::snapshot) {
        std::string why;
        if (!write_snapshot_(m, line.path, why, language_)) {
            fail(line, host_text(language_, HostText::cannot_write_snapshot, {quoted_path(line.path), why}), 3);
        }
        return;
    }
    const int x = line.numbers[0];
    const int y = line.numbers[1];
    const int expected = line.numbers[2];
    const int actual = platform::screen_pixel(m, x, y);
    if (actual == expected) return;
    fail(line,
         actual < 0 ? host_text(language_, HostText::pixel_off_screen,
                                {std::to_string(x), std::to_string(y), std::to_string(expected)})
                    : host_text(language_, HostText::pixel_has_colour,
                                {std::to_string(x), std::to_string(y), std::to_string(actual), std::to_string(expected)}),
         4);
}

void ScriptPlayer::check_patience(const platform::Machine& m, const ScriptLine& line, unsigned kinds) {
    const std::int64_t now = platform::machine_units(m);
    if (!stalled_) {
        stalled_ = true;
        stalled_since_ = now;
        stalled_kinds_ = 0;
    }
    // A program may ask for several kinds in turn (a key, then the mouse);
    // the message names all it asked for, not only the last.
    stalled_kinds_ |= kinds;
    if (now - stalled_since_ < script_patience_units) return;
    fail(line,
         host_text(language_, HostText::waited_too_long,
                   {quoted(line.text), platform::describe_request(stalled_kinds_, language_)}),
         3);
}

int ScriptPlayer::after_program_end(int status) {
    if (lines_.empty() && stream_ != nullptr) {
        ScriptLine line;
        std::string error;
        const ScriptStream::Next next = stream_->next_written(line, error);
        if (next == ScriptStream::Next::line) lines_.push_back(std::move(line));
        if (next == ScriptStream::Next::error) {
            messages_ << error << "\n";
            return 3;
        }
    }
    if (lines_.empty()) return status;
    const ScriptLine& left = lines_.front();
    messages_ << shown_path(file_) << ":" << left.line_number << ": "
              << host_text(language_, HostText::program_has_ended, {quoted(left.text)}) << "\n";
    messages_.flush();
    return 3;
}

void ScriptPlayer::fail(const ScriptLine& line, const std::string& what, int status) {
    messages_ << shown_path(file_) << ":" << line.line_number << ": " << what << "\n";
    messages_.flush();
    throw platform::RunEnded{status};
}

void ScriptPlayer::fail(const std::string& message) {
    messages_ << message << "\n";
    messages_.flush();
    throw platform::RunEnded{3};
}

}  // namespace frontends
