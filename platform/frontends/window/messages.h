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
    scene_playing,             // a scene of unknown length plays
    scene_playing_left,        // detail: the time left, "1:05"
    title_scene_playing,       // added to the title while a scene plays
    title_scene_playing_left,  // the same; detail: the time left
    scene_skip_hint,           // the user's input came while a scene plays
    scene_skipping,            // End: the rest of the scene at full speed
    scene_over,                // the scene has been played
    scene_recorded_otherwise,  // the scene comes from another adapter or version
    keys_as_pointer,   // the keys first worked the pointer during a pick
};

// The text of a message in the language; the detail goes where the text has
// "{}", or after it.
std::string message(Language language, Message m, const std::string& detail = {});

}  // namespace frontends::window
