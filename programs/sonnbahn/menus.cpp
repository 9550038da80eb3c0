// The menus of sonnbahn beside DESK, routed to the handlers of the solar
// system's display options.
#include "programs/sonnbahn/menus.h"

#include "solar/options.h"

namespace sonnbahn {

void on_menu_choice(platform::Machine& m, int menu, int entry) {
    switch (menu) {
        case 2: solar::system_menu(m, entry); break;
        case 3: solar::display_menu(m, entry); break;
        case 4: solar::planets_menu(m, entry); break;
        case 5: solar::service_menu(m, entry); break;
        default: break;
    }
}

}  // namespace sonnbahn
