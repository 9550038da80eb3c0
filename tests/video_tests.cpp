// Adapters, modes and palettes.
#include <gtest/gtest.h>

#include "platform/video.h"

namespace {

TEST(Video, MachineStartsInTextMode) {
    platform::Machine m(4);
    EXPECT_EQ(platform::query_video_mode(m).mode, platform::mode_text);
}

}  // namespace
