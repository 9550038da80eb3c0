// The texts of kehrwelt: its menus (and their narrow forms), the information
// page and the title page with its address block.
#include "programs/kehrwelt/texts.h"

#include <vector>

#include "programs/kehrwelt/demonstrations.h"

namespace kehrwelt {

namespace {

// The menus after DESK. Per menu: title, entries, "*", ""; "ende" closes
// the table. FUNKTION's entries are the demonstrations' rows.
std::vector<const char*> menu_table() {
    std::vector<const char*> texts = {"SYSTEM │", "  _Hohlwelt", "  _Normalwelt", "  _Beide", "*", "", "FUNKTION │"};
    for (const Demonstration& d : demonstrations()) texts.push_back(d.menu_text);
    for (const char* t : {"*", "", "SERVICE │", "  Bildschirm _löschen ", "  _Hardcopy", "  _Farbmodus", "  _Maus ein",
                          "*", "", "ende"}) {
        texts.push_back(t);
    }
    return texts;
}

}  // namespace

const char* const* menu_texts() {
    static const std::vector<const char*> table = menu_table();
    return table.data();
}

// What the 320-pixel screen says instead.
//   wide                                      narrow
const shell::NarrowText narrow_menu_texts[] = {
    {"  _Gravitationszug von Euler/Voltaire",  "  _Gravitationszug"},
    {nullptr, nullptr},
};

// Texts 1 to 23 of the information page, then "*". Texts 8 and 10 are the
// blank lines around the heading, left out where the page has 25 rows only;
// texts 20 and 21 end the third question, left out on the narrow screen.
const char* const info_text[] = {
    " ",                                       //  1
    " Die Darstellungen unserer Welt nach",    //  2
    "der üblichen Vorstellung und nach der",   //  3
    "Hohlwelttheorie stehen hier neben-",      //  4
    "einander. Der Computer bildet jeden",     //  5
    "Punkt rein mathematisch aus dem einen",   //  6
    "System in das andere ab.",                //  7
    "",                                        //  8
    "Fragestellungen:",                        //  9
    "",                                        // 10
    "1. Warum treffen die üblichen Ein-",      // 11
    "   wände die Hohlwelttheorie nicht?",     // 12
    "   Welche Beobachtung könnte sie",        // 13
    "   widerlegen?",                          // 14
    "2. In welchem Sinne sind die beiden",     // 15
    "   Systeme gleichwertig, obwohl ihre",    // 16
    "   Bilder so verschieden aussehen?",      // 17
    "3. In welchem Sinne sind beide gleich",   // 18
    "   richtige Beschreibungen, wenn jede",   // 19
    "   Messung in beiden Systemen das-",      // 20
    "   selbe Ergebnis liefert?",              // 21
    "4. In welchem Sinne ist das übliche",     // 22
    "   Weltbild dennoch überlegen?",          // 23
    "*",
};

namespace {
const char* const title_lines[] = {"NORMALWELT", "und", "HOHLWELT", "im Vergleich", nullptr};
const int title_y[] = {40, 70, 100, 130};
// name, school, town, street
const char* const address[] = {"Projekt Weltbilder", "Lehrprogramme", "Erdkunde", "Physik"};
}  // namespace

const shell::TitleTexts title_texts = {title_lines, 90, title_y, "Weltbilder 2026", address, nullptr};

}  // namespace kehrwelt
