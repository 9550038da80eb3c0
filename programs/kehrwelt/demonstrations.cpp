// The rows of kehrwelt's FUNKTION menu.
#include "programs/kehrwelt/demonstrations.h"

#include "hollow/demos.h"

namespace kehrwelt {

namespace {

constexpr hollow::PathStyle plain{};
// The satellite's rod flashes from the centre at every point.
constexpr hollow::PathStyle satellite{.satellite_rod = true};
// The horizon's rays ring the image of their ends while they are dense, and
// their Normalwelt ends are marked on the horizon's own background.
constexpr hollow::PathStyle horizon{.ring_at_image_end = true,
                                    .end_mark_background = hollow::horizon_end_mark_background};

//                     menu text                                procedure                    asks   style
constexpr Demonstration rows[] = {
    {"  _Linie",                                hollow::demo_line,           true,  plain},
    {"  Oberflächen_büschel",                   hollow::demo_ray_bundle,     true,  plain},
    {"  _Tag und Nacht",                        hollow::demo_day_and_night,  true,  plain},
    {"  _Jahreszeiten",                         hollow::demo_seasons,        true,  plain},
    // The horizon's view is redrawn at once: it never asks.
    {"  _Horizont",                             hollow::demo_horizon,        false, horizon},
    {"  _Satellit",                             hollow::demo_satellite,      true,  satellite},
    {"  _Gravitationszug von Euler/Voltaire",   hollow::demo_gravity_train,  true,  plain},
};

}  // namespace

std::span<const Demonstration> demonstrations() { return rows; }

}  // namespace kehrwelt
