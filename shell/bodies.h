// The bodies of the solar system by number, and the colour each is drawn in
// on the screen type at hand. Both programs compute the colours at start-up:
// the Sun's colour is also the colour of sonnbahn's tracks, of the hardcopy's
// selection frame and of kehrwelt's lines.
#pragma once

#include <array>

namespace shell {

struct State;

constexpr int body_earth = 1;
constexpr int body_mercury = 2;
constexpr int body_venus = 3;
constexpr int body_mars = 4;
constexpr int body_jupiter = 5;
constexpr int body_sun = 6;
constexpr int body_count = 6;

struct Bodies {
    std::array<int, body_count + 1> body_colour{};  // by body number; entry 0 unused
};

// body_colour of bodies 1..6 for the screen type set up by setup_display.
void init_body_colours(State& s);

}  // namespace shell
