// What the programs say, as data: the shell's own texts (DESK, the prompts
// and boxes both programs share, the set-up and hardcopy pop-ups, the alert
// buttons) and the form in which a program hands over its menus, its
// information page and its title page. Every language is one table of each;
// the procedures only ever read a table, so a second language is a second
// table and nothing else.
#pragma once

#include <array>
#include <span>

#include "platform/machine.h"
#include "shell/bodies.h"

namespace shell {

// A text of the menu bar: what the wide screens show and, where the narrow
// screen (320 pixels) says it shorter, that form.
struct MenuText {
    const char* wide;
    const char* narrow = nullptr;

    const char* shown(bool wide_screen) const { return wide_screen || narrow == nullptr ? wide : narrow; }
};

// One drop-down menu: the title on the bar, the entries below it in order
// (entry 1 first).
struct MenuTexts {
    MenuText title;
    std::span<const MenuText> entries;
};

// A line of the program title on the title page, at a baseline given in
// reference units (scaled by scale_y).
struct TitleLine {
    const char* text;
    int y_reference;
};

struct TitleTexts {
    std::span<const TitleLine> lines;
    int x;                               // left end of the title lines (unscaled)
    const char* author_line;             // at x 65, y scale_y(165)
    std::array<const char*, 4> address;  // name, school, town, street
    const char* credit;                  // a line below the address, or nullptr
};

// What a program hands the shell of its texts in one language.
struct ProgramTexts {
    std::span<const MenuTexts> menus;         // the menus after DESK, left to right
    std::span<const char* const> info_lines;  // the information page, text 1 first
    TitleTexts title;
};

// The buttons of the alert boxes.
struct AlertButtons {
    const char* ok;
    const char* yes_no;       // the question before a demonstration
    const char* yes_no_mixed;  // the questions inside the demonstrations
};

struct HardcopyTexts {
    const char* printer_popup;    // the printer kinds and the way out
    const char* mode_title;       // the density pop-up's title ...
    const char* cancel;           // ... and its first item, before the densities
    const char* inversion_popup;
    const char* printer_failed;
    const char* saved_as;         // followed by where the picture went
};

// The shell's texts in one language.
struct Texts {
    MenuTexts desk;
    const char* continue_wide;    // the "go on" prompt on the wide screens
    const char* continue_narrow;  // and on the narrow one
    AlertButtons buttons;
    const char* author_heading;      // above the address on the title page
    const char* author_box_heading;  // the first line of DESK's author box
    const char* resolution_popup;    // CGA: 640 or 320 pixels
    const char* monitor_popup;       // EGA or VGA card: which monitor
    const char* colour_mode_popup;
    std::array<const char*, body_count> body_labels;  // by body number from 1
    HardcopyTexts hardcopy;
};

extern const Texts german_texts;
extern const Texts english_texts;

// The shell's texts in the machine's language.
const Texts& texts(const platform::Machine& m);

}  // namespace shell
