/*
 * Passes the program's name, run function and icon to the shared front end, returning its result.
 */
#include "common/start.h"
#include "icons/kehrwelt_icon.h"
#include "programs/kehrwelt/kehrwelt.h"

namespace {
const frontends::WindowIcon icon{icons::kehrwelt_width, icons::kehrwelt_height, icons::kehrwelt_argb};
}

int main(int argc, char** argv) { return frontends::start(argc, argv, {"kehrwelt", kehrwelt::run, &icon}); }
