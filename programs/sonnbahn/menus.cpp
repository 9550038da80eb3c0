// Placeholder handlers until the menus are written.
#include "programs/sonnbahn/menus.h"

namespace sonnbahn {

void on_menu_choice(platform::Machine&, int, int) {}
void clear_views(platform::Machine&) {}

}  // namespace sonnbahn
