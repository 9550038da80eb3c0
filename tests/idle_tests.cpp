// kehrwelt's idle step: drawing settings put back in the windows that show a
// picture, nothing at all before the first SYSTEM choice.
#include <gtest/gtest.h>

#include "hollow/geometry.h"
#include "hollow/world.h"
#include "hollow/idle.h"
#include "platform/draw.h"
#include "platform/video.h"
#include "platform/windows.h"
#include "shell/bodies.h"
#include "shell/display.h"
#include "shell/state.h"

namespace {

using namespace platform;

TEST(IdleStep, ResetsColoursLineStyleAndWidthInTheShownViews) {
    struct Case {
        shell::Pictures view_mode;
        int screen_type;
        int mode;
        int current_after;  // window 1 was current before
        int fg, bg, style, width;
    };
    constexpr Case cases[] = {
        // view type  mode          current  fg  bg  style width
        {shell::Pictures::none, 4, mode_vga, 1, 4, 6, 5, 7},  // no view yet: nothing at all
        {shell::Pictures::left, 4, mode_vga, 1, 15, 15, 1, 1},
        {shell::Pictures::right, 4, mode_vga, 1, 15, 15, 1, 1},
        {shell::Pictures::both, 4, mode_vga, 3, 15, 15, 1, 1},
        {shell::Pictures::both, 3, mode_ega, 3, 15, 15, 1, 1},
        {shell::Pictures::both, 2, mode_cga_320, 3, 0, 15, 1, 1},  // the Earth's colour, as the Sun's would not show
        {shell::Pictures::both, 1, mode_cga_640, 3, 1, 15, 1, 1},
    };
    for (const auto& c : cases) {
        shell::State state;
        state.display.screen_type = static_cast<shell::ScreenType>(c.screen_type);
        shell::init_body_colours(state);
        hollow::World world;
        world.geometry.view_mode = c.view_mode;
        Machine m(platform::Adapter::vga);
        set_video_mode(m, c.mode);
        open_window(m, 2, {10, 35, 308, 434});
        open_window(m, 3, {322, 35, 308, 434});
        open_window(m, 1, {4, 28, 632, 446});
        set_colours(m, 4, 6);
        set_line_style(m, 5);
        set_line_width(m, 7);

        hollow::idle_step(m, state, world);
        SCOPED_TRACE(testing::Message() << "view " << static_cast<int>(c.view_mode) << ", screen type " << c.screen_type);
        EXPECT_EQ(current_window(m), c.current_after);
        EXPECT_EQ(m.draw.fg, c.fg);
        EXPECT_EQ(m.draw.bg, c.bg);
        EXPECT_EQ(m.draw.line_style, c.style);
        EXPECT_EQ(m.draw.line_width, c.width);
    }
}

}  // namespace
