// sonnbahn's menus, information page and title page in English.
#include "programs/sonnbahn/texts.h"

namespace sonnbahn {

namespace {

using shell::MenuText;

// The position in the table is the entry number system_menu switches on, counted from 1:
// "Geocentric", second here, arrives as entry 2 and sets view_geo_only. A translation may change
// the words but not the order.
const MenuText system_entries[] = {{"  _Heliocentric"}, {"  _Geocentric"}, {"  _Both"}};
// Same order as display_menu's cases. The second entry alone keeps the picture on screen, and the
// fourth flips the polygon and hides Jupiter, so swapped rows would act under the wrong label.
const MenuText display_entries[] = {
    {"  _Planets only"},
    {"  _Orbits only"},
    {"  Planets _and orbits"},
    {"  Pol_ygon on/off"},
};
// Entries 2 to 5 are the planets by body number.
const MenuText planet_entries[] = {
    {"  _Earth and Sun only"}, {"  _Mercury on/off"}, {"  _Venus on/off"}, {"  M_ars on/off"}, {"  _Jupiter off/on"},
};
// service_menu handles entries 1 to 3; a fourth row would do nothing until it gets a case there.
const MenuText service_entries[] = {{"  Clear _screen "}, {"  _Hardcopy"}, {"  _Time step"}};

// The narrow screen has the short titles.
const shell::MenuTexts menus[] = {
    {{"SYSTEM │", "SYST │"}, system_entries},
    {{"DISPLAY │", "DISP │"}, display_entries},
    {{"PLANETS │", "PLAN │"}, planet_entries},
    {{"SERVICE │", "SERV │"}, service_entries},
};

// The same rows as the German page: texts 20 and 21 are the spacing
// before the closing remark.
const char* const info_lines[] = {
    " ",                                       //  1
    " The GEOCENTRIC system of Ptolemy and",   //  2
    "the HELIOCENTRIC system of Copernicus",   //  3
    "stand side by side here. The computer",   //  4
    "converts the orbits purely mathemat-",    //  5
    "ically from one system into the",         //  6
    "other.",                                  //  7
    "",                                        //  8
    "Questions:",                              //  9
    "",                                        // 10
    "1. In what sense is the heliocentric",    // 11
    "   system superior?",                     // 12
    "2. In what sense are the two systems",    // 13
    "   equivalent?",                          // 14
    "3. In what sense are both equally",       // 15
    "   correct descriptions?",                // 16
    "4. Why do we prefer the heliocentric",    // 17
    "   system, although we stand on the",     // 18
    "   Earth?",                               // 19
    " ",                                       // 20
    "",                                        // 21
    " The radii are not to scale!",            // 22
};

//                                  text          y (reference units)
const shell::TitleLine title_lines[] = {
    {"HELIOCENTRIC", 40},
    {"and", 90},
    {"GEOCENTRIC", 140},
};

}  // namespace

// The extern declaration in texts.h gives this const object external linkage, so texts() can
// return a reference to it. The shell picks info lines by number from 1, and the 320-pixel page
// drops 20 and 21, so an added or removed row would shift which texts vanish. The address order
// matters too: show_title_page puts the third item on row 18, below the fourth on row 16.
const shell::ProgramTexts english_texts = {
    .menus = menus,
    .info_lines = info_lines,
    .title =
        {
            .lines = title_lines,
            .x = 100,
            .author_line = "Weltbilder 2026",
            // name, school, town, street
            .address = {"Weltbilder project", "Teaching programs", "Geography", "Physics"},
            .credit = "Circular orbits, simplified",
        },
};

}  // namespace sonnbahn
