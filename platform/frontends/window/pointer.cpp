// The button latch: a release waits for the program to see its press. The
// keyboard's pointer: arrows, Space and Return as the mouse during a pick.
#include "window/pointer.h"

#include <algorithm>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/input.h"
#include "platform/video.h"

namespace frontends::window {

namespace {

// How far an arrow moves the pointer, in screen pixels: a step a pupil can
// aim with, and a fine one with Shift.
constexpr int coarse_step = 8;
constexpr int fine_step = 1;

//  key                  x   y
struct Arrow {
    int key;
    int dx;
    int dy;
};
constexpr Arrow arrows[] = {
    {platform::key_left,  -1,  0},
    {platform::key_right,  1,  0},
    {platform::key_up,     0, -1},
    {platform::key_down,   0,  1},
};

const Arrow* arrow_of(int key) {
    for (const Arrow& a : arrows) {
        if (a.key == key) return &a;
    }
    return nullptr;
}

}  // namespace

void ButtonLatch::press(int button) {
    shown_ |= button;
    unseen_ |= button;
    held_back_ &= ~button;
}

void ButtonLatch::release(int button) {
    if ((unseen_ & button) != 0) {
        held_back_ |= button;
    } else {
        shown_ &= ~button;
    }
}

void ButtonLatch::seen() {
    shown_ &= ~held_back_;
    held_back_ = 0;
    unseen_ = 0;
}

bool KeyPointer::key(const platform::Machine& m, const PointerKey& k, ButtonLatch& latch) {
    // Space let go after it pressed, wherever the program is by now: the
    // button it holds must come up.
    if (k.key == platform::key_space && space_down_) {
        if (!k.down) {
            space_down_ = false;
            release_due_ = true;
            on_request(m, latch);
        }
        return true;
    }
    const Arrow* arrow = arrow_of(k.key);
    const bool button_key = k.key == platform::key_space || k.key == platform::key_return;
    if (!k.down || (arrow == nullptr && !button_key) || !platform::reads_mouse_alone(m)) return false;
    if (!leads_) {
        const platform::Overlay cursor = platform::overlay(m);
        pin_ = PointerPin<ScreenPoint>{};
        pin_.move({cursor.mouse_x, cursor.mouse_y});
        leads_ = true;
    }
    used_ = true;
    if (arrow != nullptr) {
        const int step = k.shift ? fine_step : coarse_step;
        const ScreenPoint at = pin_.latest();
        const int x = std::clamp(at.x + arrow->dx * step, 0, std::max(platform::screen_width(m) - 1, 0));
        const int y = std::clamp(at.y + arrow->dy * step, 0, std::max(platform::screen_height(m) - 1, 0));
        pin_.move({x, y});
        return true;
    }
    // A held key repeats, and a click still under way takes no second one.
    if (k.repeat || release_due_) return true;
    press(m, latch);
    if (k.key == platform::key_space) {
        space_down_ = true;
    } else {
        release_due_ = true;
    }
    return true;
}

void KeyPointer::press(const platform::Machine& m, ButtonLatch& latch) {
    pin_.button_changed(pin_.latest());
    latch.press(platform::button_left);
    pressed_units_ = platform::machine_units(m);
}

bool KeyPointer::on_request(const platform::Machine& m, ButtonLatch& latch) {
    // A key goes down and up within a moment, and a program may look at the
    // button twice a tick apart before it takes a click (the crosshair of
    // "Maus ein" does): so the button stays down as long as a quick click of
    // the mouse would, two ticks.
    constexpr std::int64_t click_units = 2 * platform::units_per_tick;
    if (!release_due_ || platform::machine_units(m) - pressed_units_ < click_units) return false;
    release_due_ = false;
    pin_.button_changed(pin_.latest());
    latch.release(platform::button_left);
    return true;
}

void KeyPointer::keyboard_lost(ButtonLatch& latch) {
    if (!space_down_ && !release_due_) return;
    space_down_ = false;
    release_due_ = false;
    latch.release(platform::button_left);
}

bool KeyPointer::first_use() {
    if (!used_ || told_) return false;
    told_ = true;
    return true;
}

}  // namespace frontends::window
