// Whether a renderer draws on the processor: SDL's own software renderer,
// or an OpenGL one whose driver is one of Mesa's software rasterisers (the
// case on PCs and virtual machines without a graphics driver). There a frame
// drawn in full costs a core, and a window surface that is handed only the
// changed rectangles costs a small part of one.
#pragma once

#include <string_view>

namespace frontends::desktop {

// `renderer` is SDL's name of the renderer, `gl_renderer` the driver's
// GL_RENDERER string (empty when not an OpenGL renderer); `accelerated`
// says whether SDL calls it accelerated.
bool draws_on_the_processor(std::string_view renderer, bool accelerated, std::string_view gl_renderer);

}  // namespace frontends::desktop
