// The menus of sonnbahn beside DESK: SYSTEM, DARSTELLUNG, PLANETEN, SERVICE.
#pragma once

#include "platform/machine.h"

namespace sonnbahn {

// Menu 2 SYSTEM, 3 DARSTELLUNG, 4 PLANETEN, 5 SERVICE; others do nothing.
void on_menu_choice(platform::Machine& m, int menu, int entry);

}  // namespace sonnbahn
