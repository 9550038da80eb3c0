// The menus of sonnbahn beside DESK: SYSTEM, DARSTELLUNG, PLANETEN, SERVICE.
#pragma once

#include "hardcopy/hardcopy.h"
#include "platform/machine.h"
#include "solar/views.h"
#include "shell/state.h"

namespace sonnbahn {

// Menu 2 SYSTEM, 3 DARSTELLUNG, 4 PLANETEN, 5 SERVICE; others do nothing.
void on_menu_choice(platform::Machine& m, shell::State& s, solar::SolarSystem& sys, hardcopy::Hardcopy& printer, int menu,
                    int entry);

// Entries 1 "Heliozentrisch", 2 "Geozentrisch", 3 "Beide".
void system_menu(platform::Machine& m, shell::State& s, solar::SolarSystem& sys, int entry);
// Entries 1 "nur Planeten", 2 "nur Bahnen", 3 "Planeten und Bahnen",
// 4 "Vieleck ein/aus".
void display_menu(platform::Machine& m, shell::State& s, solar::SolarSystem& sys, int entry);
// Entries 1 "nur Erde-Sonne", 2 to 5 switch Mercury, Venus, Mars, Jupiter.
void planets_menu(platform::Machine& m, shell::State& s, solar::SolarSystem& sys, int entry);
// Entries 1 "Bildschirm löschen", 2 "Hardcopy", 3 "Zeitschritt".
void service_menu(platform::Machine& m, shell::State& s, solar::SolarSystem& sys, hardcopy::Hardcopy& printer, int entry);

// The page and both picture windows cleared, the saved backgrounds
// forgotten; the view's window is current afterwards (the right one when
// only the geocentric view is shown). Changes no setting.
void clear_views(platform::Machine& m, shell::State& s, solar::SolarSystem& sys);

}  // namespace sonnbahn
