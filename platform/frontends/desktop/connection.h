// The window's connection to its window system, watched without SDL: a frame
// in which the window system sent nothing need not ask SDL to look at its
// events, which costs several reads of the connection each time.
#pragma once

struct SDL_Window;

namespace frontends::desktop {

// The file descriptor of the connection `window` came on, to be polled for
// input; -1 where it cannot be watched so (a window system other than X11).
int window_system_connection(SDL_Window* window);

}  // namespace frontends::desktop
