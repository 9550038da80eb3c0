// kehrwelt's FUNKTION menu as one table, a row a demonstration: its
// procedure, whether it asks before it draws over the pictures, and what its
// paths mark besides their points. A new demonstration is a row here, its
// menu entry in each language's table of texts, and a file of its own in
// hollow/.
#pragma once

#include <span>

#include "hollow/world.h"
#include "hollow/tracers.h"
#include "platform/machine.h"
#include "shell/state.h"

namespace kehrwelt {

struct Demonstration {
    void (*run)(platform::Machine& m, shell::State& s, hollow::World& w);
    // " Löschen ?   " first (NEIN draws over what is there); without the
    // question the view is drawn afresh at once.
    bool asks_to_clear;
    hollow::PathStyle style;
};

// The rows in menu order: FUNKTION entry n is row n - 1.
std::span<const Demonstration> demonstrations();

}  // namespace kehrwelt
