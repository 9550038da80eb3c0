// Placeholder handlers until the menus are written.
#include "programs/kehrwelt/menus.h"

namespace kehrwelt {

void on_menu_choice(platform::Machine&, int, int) {}
void system_menu(platform::Machine&, int) {}
void function_menu(platform::Machine&, int) {}
void service_menu(platform::Machine&, int) {}
void clear_both_windows(platform::Machine&) {}

}  // namespace kehrwelt
