// The keyboard buffer, key names and the mouse relative to the current window.
#include <gtest/gtest.h>

#include "platform/host.h"
#include "platform/input.h"
#include "platform/video.h"
#include "platform/windows.h"

namespace {

using namespace platform;

TEST(Input, TheKeyBufferHoldsSixteenKeysInOrder) {
    Machine m(4);
    for (int i = 0; i < 16; ++i) EXPECT_TRUE(push_key(m, 'a' + i));
    EXPECT_FALSE(push_key(m, 'z')) << "a full buffer drops the key";
    for (int i = 0; i < 16; ++i) EXPECT_EQ(take_key(m), 'a' + i);
    EXPECT_EQ(take_key(m), key_none);
}

TEST(Input, KeyNamesOfScriptsMapToKeys) {
    struct Case {
        const char* name;
        int key;
    };
    constexpr Case cases[] = {
        {"Return", key_return}, {"Escape", key_escape}, {"Space", key_space},
        {"Backspace", key_backspace}, {"Tab", key_tab}, {"Up", key_up},
        {"End", key_end}, {"a", 'a'}, {"7", '7'}, {"F1", key_f1}, {"F10", key_f10},
        {"F12", key_f12}, {"F13", key_none}, {"F0", key_none}, {"F01", key_none},
        {"return", key_none}, {"", key_none}, {"ab", key_none},
    };
    for (const auto& c : cases) EXPECT_EQ(key_from_name(c.name), c.key) << c.name;
}

TEST(Input, TheMouseIsReadRelativeToTheCurrentWindow) {
    Machine m(4);
    set_video_mode(m, mode_vga);
    open_window(m, 2, {10, 35, 308, 434});
    set_mouse(m, 5, 30, button_left);
    const MouseReading r = read_mouse(m);
    EXPECT_EQ(r.x, -5);
    EXPECT_EQ(r.y, -5);
    EXPECT_EQ(r.buttons, button_left);
    EXPECT_EQ(read_mouse_screen(m).x, 5);
}

}  // namespace
