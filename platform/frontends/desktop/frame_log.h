// A log of a window's frames for the pacing measurements in bench/: off
// unless a file is named, and then one line a present, written as it happens.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace frontends::desktop {

// Every present is logged as "present" with the wall time in microseconds
// after the present, the machine time in units, the menu polls and input
// reads since the last present, the largest lag of machine time behind the
// wall clock at the readings of the clock since then (in microseconds), the
// rows uploaded, and the microseconds from the frame's due time to the end of
// its present. A frame that showed nothing new is logged as "frame" with its
// wall time and machine time only. Whether the keys work the pointer (the
// program reads the mouse alone) is logged as "keys pointer" or "keys
// program" each time it changes, so a test of the window knows when the
// program waits for a pick.
class FrameLog {
public:
    // Logs into the file at `path`; none (null or empty) logs nothing.
    explicit FrameLog(const char* path);
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;
    ~FrameLog();

    bool on() const { return file_ != nullptr; }
    // "window WIDTH HEIGHT RENDERER", once at the start.
    void window(const std::string& description);
    // A request of the machine's, with its kinds (platform/host.h).
    void request(unsigned kinds);
    void lag(std::int64_t lag_ns);
    void present(std::int64_t units, int rows, std::int64_t due_ns, std::int64_t now_ns);
    void unchanged(std::int64_t units, std::int64_t now_ns);
    void keys_work_pointer(bool pointer);

private:
    std::FILE* file_ = nullptr;
    int polls_ = 0;
    int reads_ = 0;
    std::int64_t max_lag_ns_ = 0;
    int keys_pointer_ = -1;  // as last logged: 1 the pointer's, 0 the program's, -1 not yet
};

}  // namespace frontends::desktop
