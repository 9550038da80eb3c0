/*
 * Looks up the front end's fixed English and German texts and puts a caller's detail, such as a
 * file name or a remaining time, into them. One constant table holds both languages side by side,
 * and message scans it, picks the language and then places the detail. Nothing is kept between
 * calls.
 */
#include "window/messages.h"

namespace frontends::window {
namespace {

// One row pairs a message with its wording in both languages. The order of rows is free, as the
// lookup compares message and not position.
struct Text {
    Message message;
    // A text that wants its detail in the middle marks the place with {}, and needs the mark in
    // both languages. One without it gets the detail at its end, hence the trailing ": " in many
    // rows.
    const char* english;
    const char* german;
};
// A detail, where there is one, follows the text.
constexpr Text texts[] = {
    {Message::paused,          "Paused - Pause or F9 goes on",       "Angehalten - weiter mit Pause oder F9"},
    {Message::resumed,         "Running again",                      "L\u00e4uft weiter"},
    {Message::snapshot_saved,  "Picture saved: ",                    "Bild gespeichert: "},
    {Message::snapshot_failed, "Picture not saved: ",                "Bild nicht gespeichert: "},
    {Message::printout_saved,  "Printout saved: ",                   "Ausdruck gespeichert: "},
    {Message::full_screen_on,  "Full screen - F11 for the window",   "Vollbild - F11 f\u00fcr das Fenster"},
    {Message::full_screen_off, "Window - F11 for full screen",       "Fenster - F11 f\u00fcr Vollbild"},
    {Message::title_paused,    " (paused: Pause or F9 goes on)",     " (angehalten: weiter mit Pause oder F9)"},
    {Message::scene_recording, "Recording the scene (F8 stops): ",  "Szene wird aufgenommen (F8 beendet): "},
    {Message::scene_saved,     "Scene saved: ",                      "Szene gespeichert: "},
    {Message::scene_failed,    "Scene not recorded: ",               "Szene nicht aufgenommen: "},
    {Message::title_recording, " (recording the scene: F8 stops)",   " (Szene wird aufgenommen: F8 beendet)"},
    {Message::animation_recording, "Recording an animation (F7 stops): ", "Animation wird aufgenommen (F7 beendet): "},
    {Message::animation_saved,     "Animation saved: ",                   "Animation gespeichert: "},
    {Message::animation_failed,    "Animation not saved: ",               "Animation nicht gespeichert: "},
    {Message::title_animation,     " (recording an animation: F7 stops)", " (Animation wird aufgenommen: F7 beendet)"},
    {Message::scene_playing,   "A scene is playing - End plays the rest at once",
                               "Eine Szene l\u00e4uft - Ende spielt den Rest sofort"},
    {Message::scene_playing_left, "A scene is playing, {} left - End plays the rest at once",
                               "Eine Szene l\u00e4uft, noch {} - Ende spielt den Rest sofort"},
    {Message::title_scene_playing, " (a scene is playing: End skips it)",
                               " (Szene l\u00e4uft: Ende \u00fcberspringt)"},
    {Message::title_scene_playing_left, " (a scene is playing, {} left: End skips it)",
                               " (Szene l\u00e4uft, noch {}: Ende \u00fcberspringt)"},
    {Message::scene_skip_hint, "The scene takes no input while it plays - End plays the rest at once",
                               "Die Szene nimmt keine Eingabe, solange sie l\u00e4uft - Ende spielt den Rest sofort"},
    {Message::scene_skipping,  "Playing the rest of the scene at full speed",
                               "Der Rest der Szene l\u00e4uft mit voller Geschwindigkeit"},
    {Message::scene_over,      "The scene is over - keys and mouse are yours",
                               "Die Szene ist zu Ende - Tastatur und Maus geh\u00f6ren Ihnen"},
    {Message::scene_recorded_otherwise, "Recorded on another adapter or version: the scene may play otherwise",
                               "Mit anderer Grafikkarte oder Version aufgenommen: die Szene spielt vielleicht anders"},
    {Message::keys_as_pointer, "Arrow keys: pointer, Space: click",  "Pfeiltasten: Zeiger, Leertaste: Klick"},
};

}  // namespace

std::string message(Language language, Message m, const std::string& detail) {
    // The first matching row wins, so a second row for the same message would never be reached.
    for (const Text& t : texts) {
        if (t.message != m) continue;
        // Any language other than german gets the English text. The copy is needed because the
        // table's literals cannot be edited.
        std::string text = language == Language::german ? t.german : t.english;
        const std::size_t at = text.find("{}");
        // Replaces the two characters of the mark, so "A scene is playing, {} left" with the
        // detail "0:20" reads "A scene is playing, 0:20 left", while "Picture saved: " with
        // "a.png" becomes "Picture saved: a.png". Only the first mark is filled, and an empty
        // detail just removes it.
        return at == std::string::npos ? text + detail : text.replace(at, 2, detail);
    }
    // A message without a row still shows its detail, or an empty string if there is none.
    return detail;
}

}  // namespace frontends::window
