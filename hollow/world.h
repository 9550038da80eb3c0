// kehrwelt's world as one object: the earth circle and the views of the
// geometry, and the tracers' state. kehrwelt's run holds one beside the
// shell's state; every procedure of the world model, the tracers and the
// demonstrations is given it, so a call says what it reads and writes, and a
// test builds a fresh one.
#pragma once

#include "hollow/geometry.h"
#include "hollow/tracers.h"

namespace hollow {

struct World {
    Geometry geometry;
    Tracers tracers;
};

}  // namespace hollow
