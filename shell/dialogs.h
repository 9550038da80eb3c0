// The small pieces of dialogue both programs share: title page, the
// "Weiter ?" prompt, the one-button message box, author box, information
// page, strip save and restore, and the one-line number entry box.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/blocks.h"
#include "platform/machine.h"

namespace shell {

struct Program;
struct State;

// A rectangle of the current window saved in horizontal strips, a block each.
using Strips = std::vector<platform::Block>;

struct Dialogs {
    std::array<std::string, 31> info_lines{};  // texts 1..info_line_count
    int info_line_count = 0;
    Strips under_entry_box;                    // what the open entry box covers
};

void read_info_text(const platform::Machine& m, State& s, const Program& program);
void show_title_page(platform::Machine& m, State& s, const Program& program);
void wait_for_continue(platform::Machine& m, State& s, int row);
// A one-button box with `text`, answered with OK.
void show_message(platform::Machine& m, const std::string& text);
void show_author_box(platform::Machine& m, State& s, const Program& program);
void show_info_page(platform::Machine& m, State& s, const Program& program);
// (x1, y1)-(x2, y2) of the current window in n strips whose borders divide
// the height evenly, neighbours sharing their border row; none for n < 1.
Strips save_strips(const platform::Machine& m, int x1, int y1, int x2, int y2, int n);
// The strips put back with their left edge at x1, as they were saved between
// y1 and y2.
void restore_strips(platform::Machine& m, const Strips& strips, int x1, int y1, int y2);
void open_entry_box(platform::Machine& m, State& s);
double ask_number(platform::Machine& m, State& s, double default_value, const std::string& prompt, double row,
                  double column);
void close_entry_box(platform::Machine& m, State& s);

// The number format of the entry box: "1" for 1.0, "2.5" for 2.5.
std::string format_number(double value);
// The number a typed text begins with, leading spaces ignored; 0 when it
// begins with none ("5abc" 5, "abc" 0, " 2.5x" 2.5).
double leading_number(const std::string& text);

}  // namespace shell
