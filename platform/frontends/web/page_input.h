// What the web page's events mean to the machine: the browser's key names
// become machine keys or the page's own commands, and a pointer position on
// the scaled canvas becomes the screen pixel drawn there. Nothing here needs
// a browser, so it is built and tested on the host as well.
#pragma once

#include <string>

namespace frontends::web {

struct KeyModifiers {
    bool ctrl = false;
    bool alt = false;
    bool meta = false;
};

// The machine key for a keydown with the DOM key name `dom_key` ("Enter",
// "ArrowUp", "F10", "ä", "ß", " "), or key_none for keys the machine does not
// know (modifiers alone, dead keys) and for shortcuts meant for the browser
// (Ctrl or Alt alone, Meta). Ctrl and Alt together are AltGr on some systems
// and give the character they name.
int machine_key(const std::string& dom_key, const KeyModifiers& modifiers);

// Keys the page keeps for itself, as the desktop window does.
enum class PageCommand {
    none,
    full_screen,   // F11
    save_picture,  // F12
    pause,         // Pause
};
PageCommand page_command(const std::string& dom_key);

// Where the canvas lies on the page, in CSS pixels (getBoundingClientRect).
struct CanvasBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

struct ScreenPoint {
    int x = 0;
    int y = 0;
};

// The screen pixel under the page position (client_x, client_y) when the
// canvas, showing a screen_w x screen_h screen, fills `box`. The browser
// reports whole CSS pixels, truncated; the centre of that pixel decides, as in
// the nearest-neighbour scaling that draws the picture. Points off the canvas
// are held to its nearest pixel; an empty box or screen gives (0, 0).
ScreenPoint canvas_point(int client_x, int client_y, const CanvasBox& box, int screen_w,
                         int screen_h);

}  // namespace frontends::web
