// The colour of each body on each screen type.
#include <gtest/gtest.h>

#include <array>

#include "shell/bodies.h"
#include "shell/display.h"
#include "shell/state.h"

namespace {

TEST(BodyColours, FollowTheScreenType) {
    shell::State state;
    struct Case {
        int screen_type;
        std::array<int, 6> colours;  // Earth, Mercury, Venus, Mars, Jupiter, Sun
    };
    constexpr Case cases[] = {
        {4, {1, 2, 3, 4, 14, 15}},
        {3, {1, 2, 3, 4, 14, 15}},
        {2, {0, 1, 1, 2, 3, 3}},
        {1, {1, 1, 1, 1, 1, 1}},
        {0, {1, 1, 1, 1, 1, 1}},
    };
    for (const auto& c : cases) {
        state.display = {};
        state.display.screen_type = static_cast<shell::ScreenType>(c.screen_type);
        // Types 4 and 3 expect the same colours, as do 1 and 0, so without this reset the colours
        // left by the case before could hide a type that init_body_colours did not set.
        state.bodies = {};
        shell::init_body_colours(state);
        // The body number indexes body_colour directly but the table less one, so Earth, body 1,
        // is compared with colours[0].
        for (int body = shell::body_earth; body <= shell::body_sun; ++body) {
            EXPECT_EQ(state.bodies.body_colour[body], c.colours[body - 1])
                << "screen type " << c.screen_type << ", body " << body;
        }
    }
}

}  // namespace
