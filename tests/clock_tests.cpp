// Machine time: exact costs of polls, reads and waits, and the 18.2 Hz ticks.
#include <gtest/gtest.h>

#include "platform/clock.h"
#include "platform/input.h"
#include "platform/video.h"
#include "platform/widgets.h"

namespace {

using namespace platform;

TEST(Clock, MachineTimeAdvancesOnlyByPollsReadsAndWaits) {
    struct Case {
        int menu_polls;
        int key_reads;
        int mouse_reads;
        int wait;
        double seconds;
    };
    constexpr Case cases[] = {
        {60, 0, 0, 0, 1.0},       // 60 polls are one second
        {0, 1500, 1500, 0, 1.0},  // 3000 reads are one second
        {0, 0, 0, 182, 10.0},     // 182 ticks are ten seconds
        {30, 1500, 0, 91, 6.0},
    };
    for (const auto& c : cases) {
        Machine m(platform::Adapter::vga);
        set_video_mode(m, mode_vga);
        for (int i = 0; i < c.menu_polls; ++i) poll_menu(m);
        for (int i = 0; i < c.key_reads; ++i) take_key(m);
        for (int i = 0; i < c.mouse_reads; ++i) read_mouse(m);
        wait_ticks(m, c.wait);
        EXPECT_DOUBLE_EQ(machine_seconds(m), c.seconds);
    }
}

TEST(Clock, TicksCountWholeEighteenPointTwoPerSecond) {
    Machine m(platform::Adapter::vga);
    for (int i = 0; i < 59; ++i) poll_menu(m);  // 59/60 s = 17.9 ticks
    EXPECT_EQ(ticks(m), 17);
    for (int i = 0; i < 6; ++i) poll_menu(m);  // 65/60 s = 19.7 ticks
    EXPECT_EQ(ticks(m), 19);
    wait_ticks(m, 3);
    EXPECT_EQ(ticks(m), 22);
    wait_ticks(m, -5);
    EXPECT_EQ(ticks(m), 22) << "a negative wait waits nothing";
}

}  // namespace
