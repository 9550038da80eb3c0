/*
 * Adds up a script's waiting lines in machine units, turns the units left into minutes and
 * seconds, and words the status line and title by whether that text is empty.
 */
#include "window/scene_progress.h"

#include <cmath>

#include "platform/clock.h"
#include "window/messages.h"

namespace frontends::window {

std::int64_t scene_length_units(const Script& script) {
    std::int64_t units = 0;
    for (const ScriptLine& line : script.lines) {
        if (line.command == ScriptCommand::wait) {
            // Whole ticks plus single units: 2 and 91 give 30091.
            units += platform::units_per_tick * line.numbers[0] + line.numbers[1];
        } else if (line.command == ScriptCommand::steps) {
            units += platform::units_per_menu_poll * line.numbers[0];
        }
    }
    return units;
}

std::string scene_time_left(std::int64_t left_units, double speed) {
    // Written as !(speed > 0.0) so that a NaN speed also gives the empty text.
    if (left_units <= 0 || !(speed > 0.0) || std::isinf(speed)) return {};
    const double seconds = static_cast<double>(left_units) / static_cast<double>(platform::time_units_per_second) / speed;
    // A tiny speed can make the quotient huge or infinite, which the cast below could not hold.
    if (!(seconds < 1.0e7)) return {};
    const auto whole = static_cast<std::int64_t>(std::ceil(seconds));
    const std::int64_t s = whole % 60;
    // At speed 1, 17745000 units are 65 seconds, so "1:05".
    return std::to_string(whole / 60) + (s < 10 ? ":0" : ":") + std::to_string(s);
}

std::string scene_playing_status(Language language, const std::string& time_left) {
    return time_left.empty() ? message(language, Message::scene_playing)
                             : message(language, Message::scene_playing_left, time_left);
}

std::string scene_playing_title(Language language, const std::string& time_left) {
    return time_left.empty() ? message(language, Message::title_scene_playing)
                             : message(language, Message::title_scene_playing_left, time_left);
}

}  // namespace frontends::window
