// A scene played in the window or on the page: how long it lasts, how much
// of it is left, and the words for that on the status line and in the
// title. A scene's length is what its lines hold back on machine time.
#pragma once

#include <cstdint>
#include <string>

#include "common/language.h"
#include "common/script.h"

namespace frontends::window {

// The machine time the script's `wait` and `steps` lines hold back, in
// machine units; a script read from a pipe counts what has been read. A
// scene written by hand without waits plays at once and gives 0.
std::int64_t scene_length_units(const Script& script);

// "1:05": the machine time left, as wall-clock minutes and seconds at the
// machine's speed (rounded up, so the last second shows "0:01", not "0:00");
// empty when nothing can be said (no length, or --speed max).
std::string scene_time_left(std::int64_t left_units, double speed);

// What the status line says while a scene plays: that it plays, the time
// left when there is one, and that End skips the rest.
std::string scene_playing_status(Language language, const std::string& time_left);
// What the title adds while a scene plays.
std::string scene_playing_title(Language language, const std::string& time_left);

}  // namespace frontends::window
