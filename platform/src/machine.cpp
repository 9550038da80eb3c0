// A machine starts in the text mode of its adapter, as a PC does before a
// graphics program sets its first mode.
#include "platform/machine.h"

#include "platform/video.h"

namespace platform {

Machine::Machine(Adapter adapter, Host* h) : host(h) {
    video.adapter = adapter;
    set_video_mode(*this, adapter_info(adapter).text_mode);
}

}  // namespace platform
