// Key names are those of the DOM's KeyboardEvent.key, which already takes the
// keyboard layout into account: a German keyboard's "ä" arrives as "ä".
#include "web/page_input.h"

#include <algorithm>
#include <cmath>

#include "platform/input.h"
#include "platform/text.h"

namespace frontends::web {

int machine_key(const std::string& dom_key, const KeyModifiers& modifiers) {
    // A shortcut of the browser or the desktop (Ctrl+R, Alt+Left, the
    // system key) is not typing.
    if (modifiers.meta || modifiers.ctrl != modifiers.alt) return platform::key_none;

    struct Named {
        const char* dom;
        int key;
    };
    //  DOM key name      machine key
    constexpr Named named[] = {
        {"Enter",         platform::key_return},
        {"Escape",        platform::key_escape},
        {"Backspace",     platform::key_backspace},
        {"Tab",           platform::key_tab},
        {"ArrowUp",       platform::key_up},
        {"ArrowDown",     platform::key_down},
        {"ArrowLeft",     platform::key_left},
        {"ArrowRight",    platform::key_right},
        {"Home",          platform::key_home},
        {"End",           platform::key_end},
        {"Delete",        platform::key_delete},
    };
    for (const auto& n : named) {
        if (dom_key == n.dom) return n.key;
    }
    if (page_command(dom_key) != PageCommand::none) return platform::key_none;
    // F1 to F10 have the same names in the DOM as in scripts.
    if (dom_key.size() >= 2 && dom_key[0] == 'F') return platform::key_from_name(dom_key);

    // Anything else that names a single printable character is that
    // character; names of other keys ("Shift", "Dead", "CapsLock") are longer.
    const std::u32string text = platform::decode_utf8(dom_key);
    if (text.size() != 1) return platform::key_none;
    const char32_t c = text[0];
    if (c < 0x20 || (c >= 0x7F && c < 0xA0) || c > 0x10FFFF) return platform::key_none;
    return static_cast<int>(c);
}

PageCommand page_command(const std::string& dom_key) {
    if (dom_key == "F11") return PageCommand::full_screen;
    if (dom_key == "F12") return PageCommand::save_picture;
    if (dom_key == "Pause") return PageCommand::pause;
    return PageCommand::none;
}

ScreenPoint canvas_point(int client_x, int client_y, const CanvasBox& box, int screen_w,
                         int screen_h) {
    const bool usable = box.width > 0 && box.height > 0 && std::isfinite(box.width) &&
                        std::isfinite(box.height) && std::isfinite(box.left) &&
                        std::isfinite(box.top);
    if (!usable || screen_w <= 0 || screen_h <= 0) return {};
    const auto map = [](int from, double origin, double extent, int size) {
        const double v = std::floor((from + 0.5 - origin) * size / extent);
        // Clamped as a double first, so a far-off point never overflows int.
        return static_cast<int>(std::clamp(v, 0.0, static_cast<double>(size - 1)));
    };
    return {map(client_x, box.left, box.width, screen_w), map(client_y, box.top, box.height, screen_h)};
}

}  // namespace frontends::web
