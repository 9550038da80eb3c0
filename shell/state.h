// The shell's state in one object: the display and its scaling, the layout,
// the loop's flags, the dialogs' texts and saved strips, the menu table and
// the bodies' colours. A program's run holds one and
// hands it to every shell procedure, so a call says what it reads and writes;
// a test builds a fresh one.
#pragma once

#include "shell/bodies.h"
#include "shell/dialogs.h"
#include "shell/display.h"
#include "shell/menu.h"
#include "shell/startup.h"

namespace shell {

struct State {
    Display display;
    Layout layout;
    Loop loop;
    Dialogs dialogs;
    Menu menu;
    Bodies bodies;
};

}  // namespace shell
