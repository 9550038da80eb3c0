// Only here are the window system's own headers seen: X11's define names
// (Window, None, Status) that the rest of the window has for itself.
#include "desktop/connection.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace frontends::desktop {

int window_system_connection(SDL_Window* window) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (window != nullptr && SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11 &&
        info.info.x11.display != nullptr) {
        return ConnectionNumber(info.info.x11.display);
    }
#endif
    (void)window;
    return -1;
}

}  // namespace frontends::desktop
