// The menus of sonnbahn beside DESK: SYSTEM chooses the views, DARSTELLUNG
// what is drawn, PLANETEN which planets are shown, SERVICE clears the screen,
// prints or changes the time step. The handlers only set the model's
// settings and clear the screen; the next step draws with them. Whenever they
// clear the windows they forget what was saved under the symbols, so the
// next step puts no stale block back.
#include "programs/sonnbahn/menus.h"

#include "hardcopy/hardcopy.h"
#include "platform/windows.h"
#include "shell/display.h"
#include "shell/startup.h"
#include "solar/planets.h"
#include "solar/views.h"
#include "shell/state.h"

namespace sonnbahn {

void on_menu_choice(platform::Machine& m, shell::State& s, solar::SolarSystem& sys, hardcopy::Hardcopy& printer, int menu,
                    int entry) {
    switch (menu) {
        case 2: system_menu(m, s, sys, entry); break;
        case 3: display_menu(m, s, sys, entry); break;
        case 4: planets_menu(m, s, sys, entry); break;
        case 5: service_menu(m, s, sys, printer, entry); break;
        default: break;
    }
}

namespace {

using solar::geo_window;
using solar::helio_window;

void clear_picture_windows(platform::Machine& m, shell::State& s) {
    shell::set_logical_colour(m, s, 7);
    platform::clear_window(m, helio_window);
    platform::clear_window(m, geo_window);
}

}  // namespace

void clear_views(platform::Machine& m, shell::State& s, solar::SolarSystem& sys) {
    shell::open_page_window(m, s);
    clear_picture_windows(m, s);
    solar::forget_backgrounds(sys);
    platform::select_window(m, sys.planets.view_system == solar::view_geo_only ? geo_window : helio_window);
}

// The window of a view that is not animated stays on screen, empty.
void system_menu(platform::Machine& m, shell::State& s, solar::SolarSystem& sys, int entry) {
    if (entry < 1 || entry > 3) return;
    clear_views(m, s, sys);
    shell::set_logical_colour(m, s, 7);
    switch (entry) {
        case 1:
            sys.planets.view_system = solar::view_helio_only;
            platform::clear_window(m, geo_window);
            platform::select_window(m, helio_window);
            break;
        case 2:
            sys.planets.view_system = solar::view_geo_only;
            platform::clear_window(m, helio_window);
            platform::select_window(m, geo_window);
            break;
        default:
            sys.planets.view_system = solar::view_both;
            platform::clear_window(m, helio_window);
            platform::clear_window(m, geo_window);
            platform::select_window(m, helio_window);
            break;
    }
}

// "nur Bahnen" keeps the picture, so its tracks are added to what stands
// there, last symbols included; every other entry starts on clear windows.
void display_menu(platform::Machine& m, shell::State& s, solar::SolarSystem& sys, int entry) {
    if (entry < 1 || entry > 4) return;
    solar::forget_backgrounds(sys);
    switch (entry) {
        case 1:
            sys.planets.display_mode = solar::display_planets;
            sys.planets.polygon = false;
            break;
        case 2:
            sys.planets.display_mode = solar::display_tracks;
            sys.planets.polygon = false;
            break;
        case 3:
            sys.planets.display_mode = solar::display_planets_and_tracks;
            sys.planets.polygon = false;
            break;
        default:
            // Jupiter is never part of the polygon, so it leaves the picture;
            // "Jupiter aus/ein" brings it back.
            sys.planets.display_mode = solar::display_planets;
            sys.planets.polygon = !sys.planets.polygon;
            sys.planets.visible[shell::body_jupiter] = solar::hidden;
            break;
    }
    if (entry != 2) clear_picture_windows(m, s);
}

// The single switches keep the windows, so a body's track so far stays.
void planets_menu(platform::Machine& m, shell::State& s, solar::SolarSystem& sys, int entry) {
    if (entry == 1) {
        for (int body = shell::body_earth; body <= shell::body_sun; ++body) {
            const bool kept = body == shell::body_earth || body == shell::body_sun;
            sys.planets.visible[static_cast<std::size_t>(body)] = kept ? solar::shown : solar::hidden;
        }
        solar::forget_backgrounds(sys);
        clear_views(m, s, sys);
    } else if (entry >= shell::body_mercury && entry <= shell::body_jupiter) {
        bool& visible = sys.planets.visible[static_cast<std::size_t>(entry)];
        visible = !visible;
        solar::hide_symbol(m, sys, entry);
    }
}

void service_menu(platform::Machine& m, shell::State& s, solar::SolarSystem& sys, hardcopy::Hardcopy& printer, int entry) {
    switch (entry) {
        case 1: clear_views(m, s, sys); break;
        case 2: hardcopy::hardcopy(m, s, printer, [&](platform::Machine& m) { clear_views(m, s, sys); }); break;
        case 3: solar::ask_time_step(m, s, sys); break;
        default: break;
    }
}

}  // namespace sonnbahn
