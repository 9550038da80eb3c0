// kehrwelt's step of the main loop: it draws nothing and only puts the
// drawing settings of the picture windows back between two menu choices.
#pragma once

#include "hollow/world.h"
#include "platform/machine.h"
#include "shell/state.h"

namespace hollow {

// With view_mode 0 nothing; in view 3 window 3 is current afterwards.
void idle_step(platform::Machine& m, shell::State& s, World& w);

}  // namespace hollow
