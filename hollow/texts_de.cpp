// kehrwelt's pictures and demonstrations in German, the program's own edition.
#include "hollow/texts.h"

namespace hollow {

const Texts german_texts = {
    // The narrow screen shows the labels where the wide ones do: the
    // Normalwelt's title lies beyond its picture there.
    .hollow_title = {"Hohlwelt / 1", 3, 3},
    .hollow_earth = {"Erde", 16, 16},  // below the circle, in the rock
    .normal_title = {"Normalwelt / 2", 22, 22},
    .normal_earth = {"Erde", 18, 18},  // inside the circle, near its top
    .equator = "ÄQUATOR",

    .clear_question = " Löschen ?   ",
    .choose_system = "Wähle System aus!",
    .faster_hint = "Schneller mit Taste <F1> !",
    .not_for_hollow_alone = "Funktion nicht verfügbar für Hohlwelt allein!",
    .calculation_done = "Rechnung beendet!",
    .in_rock = "Im Erdball!",

    .line_start = "Definiere Startpunkt in Normalwelt",
    .line_in_rock = "Im Erdball",
    .line_direction = "Definiere Schussrichtung in Normalwelt",
    .tunnel_start = "Definiere Startpunkt in Normalwelt|im Erdinneren",
    .tunnel_outside = "Ausserhalb des Erdballs!",
    .tunnel_direction = "Definiere Gleisrichtung in Normalwelt",
    .bundle_start = "Anfang Strahlenbündel knapp|ausserhalb der Erdkugel|in System ",
    .place_light = "Plaziere Lichtquelle im System ",
    .place_observer = "Plaziere Beobachter in System ",
    .observer_in_rock = "Im Erdball! System ",
    .place_sail = "Plaziere Segel in System ",
    .sail_in_rock = "Im Erdball! Im System ",
    .place_satellite = "Plaziere Satellit in System ",

    .rays_next = "Weiter ?",
    .new_position = "Neue Position ?",
    .start_satellite = "Starte Satellit!",
    .with_gravity = "Mit Gravitation",
};

}  // namespace hollow
