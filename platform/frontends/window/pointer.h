// Mouse input as the program sees it through a window: buttons and the
// pointer's place are held back until the program has read the mouse, so a
// quick click or a release followed by a move is not lost between two reads.
#pragma once

namespace frontends::window {

// Mouse buttons as the program sees them. A press and its release that both
// arrive before the program reads the mouse would cancel out and the click
// would be lost, so the release waits until the program has seen the press.
class ButtonLatch {
public:
    void press(int button);
    void release(int button);
    // The program has read the buttons: releases held back take effect.
    void seen();
    int buttons() const { return shown_; }

private:
    int shown_ = 0;
    int unseen_ = 0;     // pressed since the program last read the mouse
    int held_back_ = 0;  // released, but the press is still unseen
};

// Where the program sees the pointer. A button that changes and a move that
// follows before the program reads the mouse would show the change at the
// new place (a release on a menu title, then a quick move down, would choose
// the entry below), so the place of the first button change since the last
// read holds until the program has read the mouse: the place of the press
// the latch shows first. `Place` is whatever the front end measures the
// pointer in (window pixels; page pixels with the canvas's box).
template <class Place>
class PointerPin {
public:
    void move(const Place& place) {
        latest_ = place;
        if (!pinned_) shown_ = place;
    }
    void button_changed(const Place& place) {
        move(place);
        pinned_ = true;
    }
    // The program has read the mouse: the pointer's latest place shows.
    void seen() {
        pinned_ = false;
        shown_ = latest_;
    }
    const Place& shown() const { return shown_; }

private:
    Place latest_{};
    Place shown_{};
    bool pinned_ = false;
};

}  // namespace frontends::window
