// sonnbahn's menus, information page and title page in German, the
// program's own edition.
#include "programs/sonnbahn/texts.h"

namespace sonnbahn {

namespace {

using shell::MenuText;

const MenuText system_entries[] = {{"  _Heliozentrisch"}, {"  _Geozentrisch"}, {"  _Beide"}};
const MenuText display_entries[] = {
    {"  nur _Planeten"},
    {"  nur _Bahnen"},
    {"  Planeten _und Bahnen"},
    {"  _Vieleck ein/aus"},
};
// Entries 2 to 5 are the planets by body number.
const MenuText planet_entries[] = {
    {"  _nur Erde-Sonne"}, {"  _Merkur ein/aus"}, {"  _Venus ein/aus"}, {"  M_ars ein/aus"}, {"  _Jupiter aus/ein"},
};
const MenuText service_entries[] = {{"  Bildschirm _löschen "}, {"  _Hardcopy"}, {"  _Zeitschritt"}};

// The narrow screen has the short titles.
const shell::MenuTexts menus[] = {
    {{"SYSTEM │", "SYST │"}, system_entries},
    {{"DARSTELLUNG │", "DARST │"}, display_entries},
    {{"PLANETEN │", "PLANET │"}, planet_entries},
    {{"SERVICE │", "SERV │"}, service_entries},
};

// Texts 1 to 22 of the information page. Texts 20 and 21 are the spacing
// before the closing remark, left out on the narrow screen.
const char* const info_lines[] = {
    " ",                                       //  1
    " Das GEOZENTRISCHE System von Ptole-",    //  2
    "mäus und das HELIOZENTRISCHE System",     //  3
    "von Kopernikus stehen hier neben-",       //  4
    "einander. Der Computer rechnet die",      //  5
    "Bahnen rein mathematisch aus dem",        //  6
    "einen System in das andere um.",          //  7
    "",                                        //  8
    "Fragestellungen:",                        //  9
    "",                                        // 10
    "1. In welchem Sinne ist das helio-",      // 11
    "   zentrische System überlegen?",         // 12
    "2. In welchem Sinne sind die beiden",     // 13
    "   Systeme gleichwertig?",                // 14
    "3. In welchem Sinne sind beide gleich",   // 15
    "   richtige Beschreibungen?",             // 16
    "4. Warum zieht man das heliozentri-",     // 17
    "   sche System vor, obwohl wir auf",      // 18
    "   der Erde stehen?",                     // 19
    " ",                                       // 20
    "",                                        // 21
    " Die Radien sind nicht maßstäblich!",     // 22
};

//                                  text          y (reference units)
const shell::TitleLine title_lines[] = {
    {"HELIOZENTRISCH", 40},
    {"und", 90},
    {"GEOZENTRISCH", 140},
};

}  // namespace

const shell::ProgramTexts german_texts = {
    .menus = menus,
    .info_lines = info_lines,
    .title =
        {
            .lines = title_lines,
            .x = 100,
            .author_line = "Weltbilder 2026",
            // name, school, town, street
            .address = {"Projekt Weltbilder", "Lehrprogramme", "Erdkunde", "Physik"},
            .credit = "Kreisbahnen, vereinfacht",
        },
};

}  // namespace sonnbahn
