// A machine starts in the text mode of its adapter, as a PC does before a
// graphics program sets its first mode.
#include "platform/machine.h"

#include "platform/video.h"

namespace platform {

Machine::Machine(int adapter, Host* h) : host(h) {
    video.adapter_type = adapter < 0 ? 0 : (adapter > 4 ? 4 : adapter);
    set_video_mode(*this, video.adapter_type <= 1 ? mode_mono_text : mode_text);
}

}  // namespace platform
