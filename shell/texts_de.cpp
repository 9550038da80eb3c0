// The shell's texts in German, the programs' own edition.
#include "shell/texts.h"

namespace shell {

namespace {

// No entry gives a narrow form, so shown() returns the same text on every screen. The dashes fill
// the second place, which puts Info third and Autor fourth.
const MenuText desk_entries[] = {{"  _Quit"}, {"-------------"}, {"  _Info "}, {"  _Autor"}};

}  // namespace

// The header's extern declaration gives this const table external linkage, so texts() can refer to
// it. Body labels are read at body - 1: Mars, body 4, takes index 3, "MA".
const Texts german_texts = {
    .desk = {{"DESK │"}, desk_entries},
    .continue_wide = "Weiter ?  <RETURN>",
    .continue_narrow = "Weiter ? ",
    .buttons = {.ok = "OK", .yes_no = "JA|NEIN", .yes_no_mixed = "Ja|Nein"},
    .author_heading = "Programmautor: ",
    .author_box_heading = "  Programmautor:",
    .resolution_popup = " AUFLÖSUNG | _640x200 | _320x200 ",
    .monitor_popup = "SICHERER BILDSCHIRM ?| _EGA | _VGA | _CGA  ",
    .colour_mode_popup = " FARBMODUS | _Color | _Mono ",
    // Erde, Merkur, Venus, Mars, Jupiter, Sonne
    .body_labels = {"ER", "ME", "VE", "MA", "JU", "SO"},
    .hardcopy =
        {
            .printer_popup = " HARDCOPY | _8-Nadel-Drucker | _24-Nadel-Drucker | _Abbruch ",
            .mode_title = "MODUS",
            .cancel = "Abbruch",
            .inversion_popup = " INVERSION | invertiert | nicht invertiert ",
            .printer_failed = " Druckerfehler! | Die Hardcopy wurde abgebrochen. ",
            .saved_as = " Hardcopy gespeichert als ",
        },
};

}  // namespace shell
