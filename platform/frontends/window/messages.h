// What a window says to its user, on the screen and in its title bar: in
// German when the locale's messages are German, in English otherwise.
#pragma once

#include <string>

#include "common/language.h"

namespace frontends::window {

enum class Message {
    paused,            // the machine stands still
    resumed,           // and runs again
    snapshot_saved,    // detail: the file's full path
    snapshot_failed,   // detail: why
    printout_saved,    // detail: the file's full path
    full_screen_on,
    full_screen_off,
    title_paused,      // added to the title while paused
    scene_recording,   // detail: the scene's full path
    scene_saved,       // detail: the scene's full path
    scene_failed,      // detail: why
    title_recording,   // added to the title while a scene is recorded
    animation_recording,  // detail: the GIF's full path
    animation_saved,      // detail: the GIF's full path
    animation_failed,     // detail: why
    title_animation,      // added to the title while an animation is recorded
};

std::string message(Language language, Message m, const std::string& detail = {});

}  // namespace frontends::window
