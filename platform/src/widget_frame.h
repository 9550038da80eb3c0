// Drawing helpers the machine's widgets share: the scope in which a widget
// draws over the whole screen and puts back what lay beneath it, the two
// colours widgets use on every mode, and labels with a "_" hot key.
#pragma once

#include <string>

#include "platform/blocks.h"
#include "platform/machine.h"

namespace platform::widget {

// While it lives, drawing goes to window 0 spread over the whole screen (so
// coordinates are screen pixels, above the menu bar too) with a solid fill.
// At its end the windows, drawing settings and text cursor are as before.
class WholeScreen {
public:
    explicit WholeScreen(Machine& m);
    ~WholeScreen();
    WholeScreen(const WholeScreen&) = delete;
    WholeScreen& operator=(const WholeScreen&) = delete;

private:
    Machine& m_;
    WindowState windows_;
    DrawState draw_;
    TextState text_;
};

// A WholeScreen that also saves the screen under `area` first and puts it
// back at its end.
class ScreenScope {
public:
    ScreenScope(Machine& m, const Rect& area);
    ~ScreenScope();
    ScreenScope(const ScreenScope&) = delete;
    ScreenScope& operator=(const ScreenScope&) = delete;

private:
    WholeScreen whole_;
    Machine& m_;
    Rect area_;
    Block under_;
};

// Spacing that grows with the font, so the 8-line font of the 200-line
// screens keeps the widgets small.
int padding(int font_height);

// Reads the mouse until the left button is up, so a click that chose
// something does not reach the program as well.
void wait_for_left_release(Machine& m);

// Ink on paper reads on every mode: colour 0 and the mode's highest colour
// (white on the 16-colour and 2-colour modes, the third CGA colour); 15 in
// mode 13h, whose colour 255 is black.
struct Colours {
    int ink = 0;
    int paper = 15;
};
Colours colours(const Machine& m);

// A text with its hot key: "_" marks the next character, which is shown
// underlined; no "_" is shown.
struct Label {
    std::string text;
    int hot_index = -1;      // code point index of the hot key in text, -1 none
    char32_t hot_key = 0;
};
Label parse_label(const std::string& marked);
// Whether a key (a code point) is the label's hot key, letters in either case.
bool is_hot_key(const Label& label, int key);

// In screen pixels (inside a ScreenScope).
void fill_rect(Machine& m, const Rect& r, int colour);
// A frame `thickness` pixels wide just inside r.
void frame_rect(Machine& m, const Rect& r, int thickness, int colour);
// The label in the screen's graphics font, left end x, baseline y, the hot
// key underlined on the baseline row.
void draw_label(Machine& m, int x, int baseline, const Label& label, int colour);

bool contains(const Rect& r, int x, int y);

}  // namespace platform::widget
