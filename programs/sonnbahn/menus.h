// The menus of sonnbahn beside DESK: SYSTEM, DARSTELLUNG, PLANETEN, SERVICE,
// and the screen clearing they share.
#pragma once

#include "platform/machine.h"

namespace sonnbahn {

void on_menu_choice(platform::Machine& m, int menu, int entry);
void clear_views(platform::Machine& m);

}  // namespace sonnbahn
