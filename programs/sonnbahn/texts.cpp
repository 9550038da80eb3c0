// The texts of sonnbahn: its menus (and their narrow forms), the information
// page and the title page with its address and credit lines.
#include "programs/sonnbahn/texts.h"

namespace sonnbahn {

// The menus after DESK. Per menu: title, entries, "*", ""; "ende" closes
// the table.
const char* const menu_texts[] = {
    "SYSTEM │",      "  _Heliozentrisch",    "  _Geozentrisch",       "  _Beide",
    "*",             "",
    "DARSTELLUNG │", "  nur _Planeten",      "  nur _Bahnen",         "  Planeten _und Bahnen", "  _Vieleck ein/aus",
    "*",             "",
    "PLANETEN │",    "  _nur Erde-Sonne",    "  _Merkur ein/aus",     "  _Venus ein/aus",      "  M_ars ein/aus",
                     "  _Jupiter aus/ein",
    "*",             "",
    "SERVICE │",     "  Bildschirm _löschen ", "  _Hardcopy",         "  _Zeitschritt",
    "*",             "",
    "ende",
};

// What the 320-pixel screen says instead: the short titles.
//   wide               narrow
const shell::NarrowText narrow_menu_texts[] = {
    {"SYSTEM │",       "SYST │"},
    {"DARSTELLUNG │",  "DARST │"},
    {"PLANETEN │",     "PLANET │"},
    {"SERVICE │",      "SERV │"},
    {nullptr, nullptr},
};

// Texts 1 to 22 of the information page, then "*". Texts 20 and 21 are the
// spacing before the closing remark, left out on the narrow screen.
const char* const info_text[] = {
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
    "*",
};

namespace {
const char* const title_lines[] = {"HELIOZENTRISCH", "und", "GEOZENTRISCH", nullptr};
const int title_y[] = {40, 90, 140};
// name, school, town, street
const char* const address[] = {"Projekt Weltbilder", "Lehrprogramme", "Erdkunde", "Physik"};
}  // namespace

const shell::TitleTexts title_texts = {title_lines,       100,     title_y,
                                       "Weltbilder 2026", address, "Kreisbahnen, vereinfacht"};

}  // namespace sonnbahn
