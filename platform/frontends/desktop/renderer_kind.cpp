#include "desktop/renderer_kind.h"

namespace frontends::desktop {

bool draws_on_the_processor(std::string_view renderer, bool accelerated, std::string_view gl_renderer) {
    if (renderer == "software" || !accelerated) return true;
    // Mesa's software drivers, by the names they give as GL_RENDERER.
    constexpr std::string_view software_drivers[] = {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"};
    for (const std::string_view name : software_drivers) {
        if (gl_renderer.find(name) != std::string_view::npos) return true;
    }
    return false;
}

}  // namespace frontends::desktop
