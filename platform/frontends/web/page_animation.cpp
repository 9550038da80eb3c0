// The page's encoder takes a frame at a time, so a long animation is held by
// the browser in the GIF's own compressed blocks, never as pictures.
#include "page_animation.h"

#include <cstdint>

// The page's side, in library_web.js.
extern "C" {
// A new GIF of a width x height screen with its colour table (3 bytes a colour).
void web_gif_begin(int width, int height, const std::uint8_t* table, int colours);
// A frame at (x, y); `table` is null for the GIF's own colour table.
void web_gif_frame(int x, int y, int w, int h, const std::uint8_t* pixels, int unchanged,
                   const std::uint8_t* table, int colours, int delay_cs);
void web_gif_end(const char* file_name);
}

namespace frontends::web {
namespace {

std::vector<std::uint8_t> table_bytes(const std::vector<platform::Rgb>& palette) {
    std::vector<std::uint8_t> bytes;
    for (const platform::Rgb& c : colour_table(palette)) {
        bytes.push_back(c.r);
        bytes.push_back(c.g);
        bytes.push_back(c.b);
    }
    return bytes;
}

}  // namespace

bool PageAnimation::begin(int width, int height, const std::vector<platform::Rgb>& palette, std::string&) {
    const std::vector<std::uint8_t> table = table_bytes(palette);
    web_gif_begin(width, height, table.data(), static_cast<int>(table.size() / 3));
    return true;
}

bool PageAnimation::frame(const AnimationFrame& f, std::string&) {
    const std::vector<std::uint8_t> table = f.own_palette ? table_bytes(f.palette) : std::vector<std::uint8_t>{};
    web_gif_frame(f.area.x, f.area.y, f.area.w, f.area.h, f.pixels.data(), f.unchanged,
                  table.empty() ? nullptr : table.data(), static_cast<int>(table.size() / 3), f.delay_cs);
    return true;
}

bool PageAnimation::end(std::string&) {
    web_gif_end(file_name_.c_str());
    return true;
}

}  // namespace frontends::web
