// The handlers of sonnbahn's SYSTEM, DARSTELLUNG, PLANETEN and SERVICE
// menus. Whenever they clear the windows they forget what was saved under
// the symbols, so the next step puts no stale block back.
#include "solar/options.h"

#include "hardcopy/hardcopy.h"
#include "platform/windows.h"
#include "shell/display.h"
#include "shell/startup.h"
#include "solar/planets.h"
#include "solar/views.h"

namespace solar {

namespace {

constexpr int helio_window = 2;
constexpr int geo_window = 3;

void clear_picture_windows(platform::Machine& m) {
    shell::set_logical_colour(m, 7);
    platform::clear_window(m, helio_window);
    platform::clear_window(m, geo_window);
}

}  // namespace

void clear_views(platform::Machine& m) {
    shell::open_page_window(m);
    clear_picture_windows(m);
    forget_backgrounds();
    platform::select_window(m, planets.view_system == view_geo_only ? geo_window : helio_window);
}

// The window of a view that is not animated stays on screen, empty.
void system_menu(platform::Machine& m, int entry) {
    if (entry < 1 || entry > 3) return;
    clear_views(m);
    shell::set_logical_colour(m, 7);
    switch (entry) {
        case 1:
            planets.view_system = view_helio_only;
            platform::clear_window(m, geo_window);
            platform::select_window(m, helio_window);
            break;
        case 2:
            planets.view_system = view_geo_only;
            platform::clear_window(m, helio_window);
            platform::select_window(m, geo_window);
            break;
        default:
            planets.view_system = view_both;
            platform::clear_window(m, helio_window);
            platform::clear_window(m, geo_window);
            platform::select_window(m, helio_window);
            break;
    }
}

// "nur Bahnen" keeps the picture, so its tracks are added to what stands
// there, last symbols included; every other entry starts on clear windows.
void display_menu(platform::Machine& m, int entry) {
    if (entry < 1 || entry > 4) return;
    forget_backgrounds();
    switch (entry) {
        case 1:
            planets.display_mode = display_planets;
            planets.polygon = -1;
            break;
        case 2:
            planets.display_mode = display_tracks;
            planets.polygon = -1;
            break;
        case 3:
            planets.display_mode = display_planets_and_tracks;
            planets.polygon = -1;
            break;
        default:
            // Jupiter is never part of the polygon, so it leaves the picture;
            // "Jupiter aus/ein" brings it back.
            planets.display_mode = display_planets;
            planets.polygon = -planets.polygon;
            planets.visible[shell::body_jupiter] = hidden;
            break;
    }
    if (entry != 2) clear_picture_windows(m);
}

// The single switches keep the windows, so a body's track so far stays.
void planets_menu(platform::Machine& m, int entry) {
    if (entry == 1) {
        for (int body = shell::body_earth; body <= shell::body_sun; ++body) {
            const bool kept = body == shell::body_earth || body == shell::body_sun;
            planets.visible[static_cast<std::size_t>(body)] = kept ? shown : hidden;
        }
        forget_backgrounds();
        clear_views(m);
    } else if (entry >= shell::body_mercury && entry <= shell::body_jupiter) {
        int& visible = planets.visible[static_cast<std::size_t>(entry)];
        visible = -visible;
        hide_symbol(m, entry);
    }
}

void service_menu(platform::Machine& m, int entry) {
    switch (entry) {
        case 1: clear_views(m); break;
        case 2: hardcopy::hardcopy(m, clear_views); break;
        case 3: ask_time_step(m); break;
        default: break;
    }
}

}  // namespace solar
