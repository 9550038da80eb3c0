#include "common/start.h"
#include "programs/sonnbahn/sonnbahn.h"

int main(int argc, char** argv) { return frontends::start(argc, argv, {"sonnbahn", sonnbahn::run}); }
