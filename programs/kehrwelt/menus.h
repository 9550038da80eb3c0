// The menus of kehrwelt beside DESK: SYSTEM, FUNKTION and SERVICE, and the
// screen clearing they share.
#pragma once

#include "hardcopy/hardcopy.h"
#include "hollow/world.h"
#include "platform/machine.h"
#include "shell/state.h"

namespace kehrwelt {

void on_menu_choice(platform::Machine& m, shell::State& s, hollow::World& w, hardcopy::Hardcopy& printer, int menu,
                    int entry);
void system_menu(platform::Machine& m, shell::State& s, hollow::World& w, int entry);
void function_menu(platform::Machine& m, shell::State& s, hollow::World& w, int entry);
void service_menu(platform::Machine& m, shell::State& s, hollow::World& w, hardcopy::Hardcopy& printer, int entry);
void clear_both_windows(platform::Machine& m, shell::State& s, hollow::World& w);

}  // namespace kehrwelt
