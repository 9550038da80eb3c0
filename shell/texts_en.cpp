// The shell's texts in English.
#include "shell/texts.h"

namespace shell {

namespace {

// The table below keeps only a span over this array, not a copy, so the array must have static
// storage. Places match the German entries, dashes included.
const MenuText desk_entries[] = {{"  _Quit"}, {"-------------"}, {"  _Info "}, {"  _Author"}};

}  // namespace

// Initialisers must follow the member order of Texts, and a member left out would be a null
// pointer. Labels are drawn from a fixed x, so a longer one would grow to the right instead of
// staying centred.
const Texts english_texts = {
    .desk = {{"DESK │"}, desk_entries},
    .continue_wide = "Continue?  <RETURN>",
    .continue_narrow = "Continue? ",
    .buttons = {.ok = "OK", .yes_no = "YES|NO", .yes_no_mixed = "Yes|No"},
    .author_heading = "Author: ",
    .author_box_heading = "  Author:",
    .resolution_popup = " RESOLUTION | _640x200 | _320x200 ",
    .monitor_popup = "WHICH MONITOR ?| _EGA | _VGA | _CGA  ",
    .colour_mode_popup = " COLOUR MODE | _Colour | _Mono ",
    // Earth, Mercury, Venus, Mars, Jupiter, Sun
    .body_labels = {"EA", "ME", "VE", "MA", "JU", "SU"},
    .hardcopy =
        {
            .printer_popup = " HARDCOPY | _8-pin printer | _24-pin printer | _Cancel ",
            .mode_title = "MODE",
            .cancel = "Cancel",
            .inversion_popup = " INVERSION | inverted | not inverted ",
            .printer_failed = " Printer error! | The hardcopy was cancelled. ",
            .saved_as = " Hardcopy saved as ",
        },
};

}  // namespace shell
