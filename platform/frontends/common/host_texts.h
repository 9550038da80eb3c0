// What the front ends say around the programs, on standard error and about
// the command line, in the user's language: one table with each message in
// English and in German side by side, chosen by one function, so a later
// language is one more column.
#pragma once

#include <initializer_list>
#include <string>

#include "common/language.h"

namespace frontends {

enum class HostText {
    adapter_value,        // {} the adapters, {} what was given
    speed_value,          // {} what was given
    language_value,       // {} what was given
    empty_path,           // {} the option
    needs_value,          // {} the option
    unknown_option,       // {} what was given
    unexpected_argument,  // {} what was given
    cannot_write_stdout,  // {} why
    no_window_in_build,
    cannot_write_snapshot,  // {} the path, {} why
    cannot_record,          // {} the path, {} why
    no_display,             // {} why
    snapshot_saved,         // {} the path
    snapshot_not_saved,     // {} why
    cannot_switch_full_screen,  // {} why
    script_finished,            // {} what the program waits for
    cannot_open_printer,        // {} the path, {} why
    cannot_write_printer,       // {} the path, {} why
    pipe_has_no_reader,
    hardcopy_not_saved,         // {} why
    hardcopy_saved,             // {} the path
    printout_pdf_not_saved,     // {} the path, {} why
    recorded_otherwise,         // {} what differs, of the three below
    recorded_by,                // {} the scene's program, {} this one
    recorded_with_adapter,      // {} the scene's adapter, {} this run's
    recorded_in_language,       // {} the scene's language, {} this run's
    and_also,                   // between two of them
    cannot_open_script,         // {} why
    cannot_read_script,         // {} why
    script_too_large,
    not_a_file_or_pipe,
    outputs_share_file,         // {} an option, {} its path, {} the other option, {} its path
    set_aside,                  // {} the file that stays, {} where the new scene is
    cannot_write_animation,     // {} the path, {} why
    animation_not_written,      // {} the path, {} why
    scene_has_error,            // {} what is wrong with it

    // Why a file or the window could not be had, inside the messages above;
    // what the system says (its error texts) stays as the system says it.
    file_exists,
    cannot_create_beside,       // {} the system's reason
    scene_too_large,
    run_too_long,
    line_not_written,
    screen_showed_no_picture,
    no_free_name,               // {} the last name tried
    every_name_taken,
    no_pictures_folder,         // {} the current folder
    no_display_named,
    driver_shows_nothing,       // {} SDL's driver

    // What is wrong with a line of a script, after "FILE:LINE: ". A form is
    // how the command is written ("menu M E"); the command words are the
    // script language's own and stay as they are.
    line_too_long,
    unknown_command,            // {} the word
    missing_argument,           // {} the form
    too_many_arguments,         // {} the form
    bad_number,                 // {} the word, {} the form
    bad_number_counts_from,     // {} the word, {} the form, {} the smallest
    bad_number_at_most,         // {} the word, {} the form, {} the largest
    bad_wait_units,             // {} the word, {} the largest
    unknown_key,                // {} the word
    missing_text,               // {} the form
    text_not_utf8,
    text_control_character,     // {} the character
    missing_file_name,          // {} the form
    file_name_control_character,  // {} the character

    // What a line could not do when it was played, after "FILE:LINE: ".
    does_not_fit,               // {} the line, {} why
    alert_box_has,              // {} so many buttons
    one_button,                 // {} 1
    buttons,                    // {} the number
    pop_up_list_has,            // {} so many items
    one_item,
    items,
    no_menu_bar,
    menu_bar_has,               // {} so many menus
    one_menu,
    menus,
    menu_has,                   // {} the menu, {} so many entries
    one_entry,
    entries,
    pixel_has_colour,           // {} x, {} y, {} its colour, {} the one expected
    pixel_off_screen,           // {} x, {} y, {} the colour expected
    waited_too_long,            // {} the line, {} what the program waits for
    program_has_ended,          // {} the line

    end_of_texts,               // not a message: the number of them
};

// The text in the language, each "{}" replaced by the next detail in turn.
std::string host_text(Language language, HostText text, std::initializer_list<std::string> details = {});
// A count with its noun, in the singular for 1 ("1 button") and else in
// the plural ("3 buttons"): `one` and `many` are the two rows.
std::string host_count(Language language, int n, HostText one, HostText many);

}  // namespace frontends
