// kehrwelt's menus, information page and title page in German, the
// program's own edition.
#include "programs/kehrwelt/texts.h"

namespace kehrwelt {

namespace {

using shell::MenuText;

const MenuText system_entries[] = {{"  _Hohlwelt"}, {"  _Normalwelt"}, {"  _Beide"}};
// One entry a demonstration, in the order of their table.
const MenuText function_entries[] = {
    {"  _Linie"},
    {"  Oberflächen_büschel"},
    {"  _Tag und Nacht"},
    {"  _Jahreszeiten"},
    {"  _Horizont"},
    {"  _Satellit"},
    {"  _Gravitationszug von Euler/Voltaire", "  _Gravitationszug"},
};
const MenuText service_entries[] = {{"  Bildschirm _löschen "}, {"  _Hardcopy"}, {"  _Farbmodus"}, {"  _Maus ein"}};

const shell::MenuTexts menus[] = {
    {{"SYSTEM │"}, system_entries},
    {{"FUNKTION │"}, function_entries},
    {{"SERVICE │"}, service_entries},
};

// Texts 1 to 23 of the information page. Texts 8 and 10 are the blank
// lines around the heading, left out where the page has 25 rows only; texts
// 20 and 21 end the third question, left out on the narrow screen.
const char* const info_lines[] = {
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
};

//                                  text        y (reference units)
const shell::TitleLine title_lines[] = {
    {"NORMALWELT", 40},
    {"und", 70},
    {"HOHLWELT", 100},
    {"im Vergleich", 130},
};

}  // namespace

const shell::ProgramTexts german_texts = {
    .menus = menus,
    .info_lines = info_lines,
    .title =
        {
            .lines = title_lines,
            .x = 90,
            .author_line = "Weltbilder 2026",
            // name, school, town, street
            .address = {"Projekt Weltbilder", "Lehrprogramme", "Erdkunde", "Physik"},
            .credit = nullptr,
        },
};

}  // namespace kehrwelt
