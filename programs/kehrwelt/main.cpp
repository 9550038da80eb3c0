#include "common/start.h"
#include "programs/kehrwelt/kehrwelt.h"

int main(int argc, char** argv) { return frontends::start(argc, argv, {"kehrwelt", kehrwelt::run}); }
