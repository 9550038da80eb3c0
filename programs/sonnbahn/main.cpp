/*
 * Starts sonnbahn through the shared front end, handing over its name, run function and window
 * icon.
 */
#include "common/start.h"
#include "icons/sonnbahn_icon.h"
#include "programs/sonnbahn/sonnbahn.h"

namespace {
const frontends::WindowIcon icon{icons::sonnbahn_width, icons::sonnbahn_height, icons::sonnbahn_argb};
}

int main(int argc, char** argv) { return frontends::start(argc, argv, {"sonnbahn", sonnbahn::run, &icon}); }
