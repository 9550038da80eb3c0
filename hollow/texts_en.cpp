// kehrwelt's pictures and demonstrations in English.
#include "hollow/texts.h"

namespace hollow {

// Supplies the wording that texts() hands out when the machine's language is English. Entries must
// keep the order in which Texts declares its members, and one left out would compile as a null
// pointer. The prompts ending in "system " need that last space, since the system's number is put
// straight after it. Narrow columns keep labels within 19 columns: "Earth" from 15 ends at 19,
// from 16 it would reach 20.
const Texts english_texts = {
    .hollow_title = {"Hollow world / 1", 3, 3},
    .hollow_earth = {"Earth", 16, 15},
    .normal_title = {"Normal world / 2", 22, 4},
    .normal_earth = {"Earth", 18, 8},
    .equator = "EQUATOR",

    .clear_question = " Clear ?   ",
    .choose_system = "Choose a system!",
    .faster_hint = "Faster with the <F1> key!",
    .not_for_hollow_alone = "Not available for the hollow world alone!",
    .calculation_done = "Calculation finished!",
    .in_rock = "In the rock!",

    .line_start = "Place the start in the normal world",
    .line_in_rock = "In the rock",
    .line_direction = "Aim the shot in the normal world",
    .tunnel_start = "Place the start in the normal world|inside the earth",
    .tunnel_outside = "Outside the earth!",
    .tunnel_direction = "Lay the track in the normal world",
    .bundle_start = "Start of the ray bundle just|outside the earth|in system ",
    .place_light = "Place the light source in system ",
    .place_observer = "Place the observer in system ",
    .observer_in_rock = "In the rock! System ",
    .place_sail = "Place the sail in system ",
    .sail_in_rock = "In the rock! In system ",
    .place_satellite = "Place the satellite in system ",

    .rays_next = "Continue?",
    .new_position = "New position?",
    .start_satellite = "Launch the satellite!",
    .with_gravity = "With gravity",
};

}  // namespace hollow
