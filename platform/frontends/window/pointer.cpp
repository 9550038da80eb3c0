// The button latch: a release waits for the program to see its press.
#include "window/pointer.h"

namespace frontends::window {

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

}  // namespace frontends::window
