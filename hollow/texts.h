// What kehrwelt's pictures and demonstrations say: the pictures' labels,
// the prompts, refusals and questions of the demonstrations. One table a
// language.
#pragma once

#include "platform/machine.h"

namespace hollow {

// A label of a picture and the text column it starts in, on the wide
// screens and on the narrow one (320 pixels), whose pictures are 19
// columns wide.
struct PictureLabel {
    const char* text;
    int column;
    int narrow_column;
};

struct Texts {
    // The pictures' titles and the word on the earth in each.
    PictureLabel hollow_title;
    PictureLabel hollow_earth;
    PictureLabel normal_title;
    PictureLabel normal_earth;
    const char* equator;  // on the seasons' figure

    // Before a demonstration draws over the pictures.
    const char* clear_question;
    const char* choose_system;
    const char* faster_hint;
    const char* not_for_hollow_alone;
    const char* calculation_done;
    const char* in_rock;

    // Linie: a shot from the Normalwelt.
    const char* line_start;
    const char* line_in_rock;
    const char* line_direction;
    // Gravitationszug: a tunnel through the earth.
    const char* tunnel_start;
    const char* tunnel_outside;
    const char* tunnel_direction;
    // The prompts below end in "System " and are followed by its number.
    const char* bundle_start;
    const char* place_light;
    const char* place_observer;
    const char* observer_in_rock;
    const char* place_sail;
    const char* sail_in_rock;
    const char* place_satellite;
    // The horizon's rays and the satellite's flight.
    const char* rays_next;
    const char* new_position;
    const char* start_satellite;
    const char* with_gravity;
};

extern const Texts german_texts;
extern const Texts english_texts;

// The table in the machine's language.
const Texts& texts(const platform::Machine& m);

}  // namespace hollow
