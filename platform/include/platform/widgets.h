// Widgets drawn by the machine into the screen: the menu bar, the pop-up list,
// the alert box and line input. Each puts back what lay beneath it when it
// closes, and each works with the mouse and the keyboard: hot keys marked "_"
// (shown underlined), arrows, Return for the default, Escape closes a
// drop-down menu. Drawing settings, the current window and the text cursor
// are the same after a widget as before it. A widget waits for the host to
// feed input at its requests; on a machine without a host it waits for ever.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "platform/machine.h"

namespace platform {

// Menu bar height: 19 pixels in modes 10h, 12h and 13h; 12 in modes 04h, 06h
// and Hercules graphics.
int menu_bar_height(const Machine& m);

// Installs the menu bar from its texts: per menu the title, its entries and an
// empty text; one more empty text ends the table. Draws it at the top of the
// screen; window 0 then begins below it.
void install_menu_bar(Machine& m, const std::vector<std::string>& entries);
bool menu_bar_installed(const Machine& m);
// Draws the bar again (after the screen was overwritten).
void draw_menu_bar(Machine& m);
// Where the bar shows menu n's title, and where its drop-down shows entry e,
// in screen pixels (for scripts and tests that click there); an empty rect
// for a menu or entry the installed bar does not have.
Rect menu_title_rect(const Machine& m, int menu);
Rect menu_entry_rect(const Machine& m, int menu, int entry);

// A choice on the menu bar: menu and entry, both from 1; menu 0 when nothing
// was chosen.
struct MenuChoice {
    int menu = 0;
    int entry = 0;
    bool chosen() const { return menu != 0; }
};

// One poll of the menu bar without waiting (1/60 s of machine time). Returns
// the choice made with the mouse or the keyboard, or a scripted one, once the
// screen is whole again; nothing chosen otherwise, and always without a bar.
// A left button down on a title or F10 opens a drop-down, which runs until it
// is chosen from or closed; other keys waiting in the buffer are dropped.
// Only the program's main loop polls the bar (dialogs and demonstrations read
// the keys and the mouse themselves), so a choice is taken by the loop's next
// poll and its handler runs before the loop's next step.
MenuChoice poll_menu(Machine& m);

// A pop-up list centred on the screen: "title|item|item...", "_" before hot
// keys. Returns the chosen item, from 1; always one of them (a scripted
// answer beyond the list is held to its first or last item). A text without
// items returns 0 at once.
int popup_list(Machine& m, const std::string& text);

// An alert box centred on the screen: icon 1 exclamation, 2 question, 3 stop;
// text lines separated by "|", a line too wide for the screen broken at its
// last blank that fits (the box grows by a line); buttons "JA|NEIN"; Return
// gives the default button (from 1), Left, Right and Tab move on from it.
// Returns the number of the button pressed (a scripted answer is held to the
// buttons).
int alert_box(Machine& m, int icon, const std::string& text, int default_button,
              const std::string& buttons);
// How many characters a text line of the alert box may have on this screen
// with this icon before it is broken.
std::size_t alert_line_room(const Machine& m, int icon);

// Reads a line at the text cursor of the current window, echoing it in the
// drawing colours, with Backspace, Left, Right, Home and End, ended by Return.
// At most max_length characters. The cursor mark is taken away at the end;
// the typed text stays on the screen and the text cursor is where it was.
// Delete also works; the result is UTF-8.
std::string read_line(Machine& m, int max_length = 60);

}  // namespace platform
