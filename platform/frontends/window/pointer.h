// Mouse input as the program sees it through a window: buttons and the
// pointer's place are held back until the program has read the mouse, so a
// quick click or a release followed by a move is not lost between two reads.
// While the program waits for a pick, the keyboard can be the mouse.
#pragma once

#include <cstdint>

#include "platform/machine.h"
#include "window/frame.h"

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
    // Every change has been seen: a mouse read now would change nothing.
    bool settled() const { return unseen_ == 0 && held_back_ == 0; }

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
    // Where the pointer was put last, pinned or not.
    const Place& latest() const { return latest_; }
    // Held at a button's change until the program reads the mouse.
    bool pinned() const { return pinned_; }

private:
    Place latest_{};
    Place shown_{};
    bool pinned_ = false;
};

// A key as the window system gives it, in the machine's key codes.
struct PointerKey {
    int key = 0;
    bool down = true;     // pressed; else let go
    bool repeat = false;  // the system repeats a key held down
    bool shift = false;
};

// The keyboard as the mouse, for a user without one: while the program reads
// the mouse and not the keyboard (platform::reads_mouse_alone), an arrow
// moves the pointer by 8 screen pixels (1 with Shift), Space is the left
// button (down presses, up lets go, so a drag works) and Return clicks. The
// program sees a mouse and nothing else; everywhere else the keys are the
// program's. The keys lead from where the program's cursor is until the
// real mouse moves, which then leads from where it is.
class KeyPointer {
public:
    // Whether the key works the pointer: then it is not the program's. The
    // button's changes go to `latch`, as the mouse's own do.
    bool key(const platform::Machine& m, const PointerKey& k, ButtonLatch& latch);
    // At every request: a button the keys let go comes up once it has been
    // down as long as a quick click holds it; true when it came up now.
    bool on_request(const platform::Machine& m, ButtonLatch& latch);
    // The real mouse moved or pressed a button: it leads again.
    void mouse_moved() { leads_ = false; }
    // The keys lead: the pointer is where they put it (shown()).
    bool leads() const { return leads_; }
    const ScreenPoint& shown() const { return pin_.shown(); }
    // The program has read the mouse.
    void seen() { pin_.seen(); }
    // Nothing waits to be seen or to come up: a mouse read now would change
    // nothing.
    bool settled() const { return !pin_.pinned() && !release_due_; }
    // Space is down as the button: the blank it types is not the program's.
    bool holds_space() const { return space_down_; }
    // The window lost the keyboard: a Space held as the button will not be
    // let go where the window sees it, so it is let go now.
    void keyboard_lost(ButtonLatch& latch);
    // True once, after the keys first worked the pointer: the window says
    // then how they do.
    bool first_use();

private:
    void press(const platform::Machine& m, ButtonLatch& latch);

    PointerPin<ScreenPoint> pin_;
    bool leads_ = false;
    bool space_down_ = false;
    bool release_due_ = false;       // let go, to come up after the hold
    std::int64_t pressed_units_ = 0; // machine time of the press
    bool used_ = false;
    bool told_ = false;
};

}  // namespace frontends::window
