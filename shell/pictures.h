// The windows both programs lay out the same way and which of the two
// pictures a program shows: the left one (kehrwelt's Hohlwelt, sonnbahn's
// heliocentric view), the right one (the Normalwelt, the geocentric view),
// both or none yet.
#pragma once

namespace shell {

// The machine's window numbers as the shell lays them out.
constexpr int desktop_window = 0;     // the whole screen below the menu bar
constexpr int page_window = 1;        // the framed page behind the pictures
constexpr int entry_box_window = 1;   // the number entry box, over the page while it is open
constexpr int left_window = 2;        // the left picture
constexpr int right_window = 3;       // the right picture
constexpr int across_window = 4;      // both pictures as one, for the information page

enum class Pictures { none, left, right, both };

constexpr bool shows_left(Pictures p) { return p == Pictures::left || p == Pictures::both; }
constexpr bool shows_right(Pictures p) { return p == Pictures::right || p == Pictures::both; }

// Both SYSTEM menus list the left picture, the right one and both, in this
// order; any other entry names none.
constexpr Pictures pictures_of_system_entry(int entry) {
    switch (entry) {
        case 1: return Pictures::left;
        case 2: return Pictures::right;
        case 3: return Pictures::both;
        default: return Pictures::none;
    }
}

}  // namespace shell
