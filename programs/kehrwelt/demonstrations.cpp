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

//                      procedure                    asks   style
constexpr Demonstration rows[] = {
    {hollow::demo_line,           true,  plain},      // Linie
    {hollow::demo_ray_bundle,     true,  plain},      // Oberflächenbüschel
    {hollow::demo_day_and_night,  true,  plain},      // Tag und Nacht
    {hollow::demo_seasons,        true,  plain},      // Jahreszeiten
    // The horizon's view is redrawn at once: it never asks.
    {hollow::demo_horizon,        false, horizon},    // Horizont
    {hollow::demo_satellite,      true,  satellite},  // Satellit
    {hollow::demo_gravity_train,  true,  plain},      // Gravitationszug
};

}  // namespace

std::span<const Demonstration> demonstrations() { return rows; }

}  // namespace kehrwelt
