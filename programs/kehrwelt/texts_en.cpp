// kehrwelt's menus, information page and title page in English.
#include "programs/kehrwelt/texts.h"

namespace kehrwelt {

namespace {

using shell::MenuText;

const MenuText system_entries[] = {{"  _Hollow world"}, {"  _Normal world"}, {"  _Both"}};
// One entry a demonstration, in the order of their table.
const MenuText function_entries[] = {
    {"  _Line"},
    {"  Ray _bundle"},
    {"  _Day and night"},
    {"  _Seasons"},
    {"  _Horizon"},
    {"  Sa_tellite"},
    {"  _Gravity train of Euler/Voltaire", "  _Gravity train"},
};
const MenuText service_entries[] = {{"  Clear _screen "}, {"  _Hardcopy"}, {"  _Colour mode"}, {"  _Mouse on"}};

const shell::MenuTexts menus[] = {
    {{"SYSTEM │"}, system_entries},
    {{"FUNCTION │"}, function_entries},
    {{"SERVICE │"}, service_entries},
};

// The same rows as the German page: texts 8 and 10 are the blank lines
// around the heading, texts 20 and 21 end the third question.
const char* const info_lines[] = {
    " ",                                       //  1
    " Our world as it is usually pictured",    //  2
    "(the normal world) and as the hollow-",   //  3
    "world theory pictures it (the hollow",    //  4
    "world) stand side by side here. The",     //  5
    "computer maps each point purely math-",   //  6
    "ematically into the other system.",       //  7
    "",                                        //  8
    "Questions:",                              //  9
    "",                                        // 10
    "1. Why do the usual objections fail",     // 11
    "   to refute the hollow-world theory?",   // 12
    "   Which observation could refute",       // 13
    "   it?",                                  // 14
    "2. In what sense are the two systems",    // 15
    "   equivalent, although their pic-",      // 16
    "   tures look so different?",             // 17
    "3. In what sense are both equally",       // 18
    "   correct descriptions, if every",       // 19
    "   measurement gives the same result",    // 20
    "   in both systems?",                     // 21
    "4. In what sense is the usual picture",   // 22
    "   of the world superior after all?",     // 23
};

//                                  text        y (reference units)
const shell::TitleLine title_lines[] = {
    {"NORMAL WORLD", 40},
    {"and", 70},
    {"HOLLOW WORLD", 100},
    {"compared", 130},
};

}  // namespace

const shell::ProgramTexts english_texts = {
    .menus = menus,
    .info_lines = info_lines,
    .title =
        {
            .lines = title_lines,
            .x = 90,
            .author_line = "Weltbilder 2026",
            // name, school, town, street
            .address = {"Weltbilder project", "Teaching programs", "Geography", "Physics"},
            .credit = nullptr,
        },
};

}  // namespace kehrwelt
