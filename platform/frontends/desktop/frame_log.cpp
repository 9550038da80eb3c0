/*
 * Writes a line of text for each event, or nothing when no file is open. request and lag gather
 * figures between presents; present prints them and starts them over. unchanged leaves them
 * standing, so they carry over frames that showed nothing new.
 */
#include "desktop/frame_log.h"

#include <algorithm>

#include "platform/host.h"

namespace frontends::desktop {

FrameLog::FrameLog(const char* path) {
    // A failed open leaves file_ null, which turns the log off just as an empty path does.
    if (path != nullptr && *path != '\0') file_ = std::fopen(path, "w");
    // A line at a time, so a measurement can count the lines while the
    // window runs.
    if (file_ != nullptr) std::setvbuf(file_, nullptr, _IOLBF, 0);
}

FrameLog::~FrameLog() {
    if (file_ != nullptr) std::fclose(file_);
}

void FrameLog::window(const std::string& description) {
    if (file_ != nullptr) std::fprintf(file_, "window %s\n", description.c_str());
}

void FrameLog::request(unsigned kinds) {
    // A request for the menu and a key together counts as a poll only.
    if ((kinds & platform::request_menu) != 0) {
        ++polls_;
    } else if ((kinds & (platform::request_key | platform::request_mouse)) != 0) {
        ++reads_;
    }
}

// The maximum starts from 0, so machine time ahead of the clock (a negative lag) logs as 0.
void FrameLog::lag(std::int64_t lag_ns) { max_lag_ns_ = std::max(max_lag_ns_, lag_ns); }

void FrameLog::present(std::int64_t units, int rows, std::int64_t due_ns, std::int64_t now_ns) {
    if (file_ == nullptr) return;
    std::fprintf(file_, "present %lld %lld %d %d %lld %d %lld\n",
                 static_cast<long long>(now_ns / 1000), static_cast<long long>(units), polls_, reads_,
                 static_cast<long long>(max_lag_ns_ / 1000), rows,
                 static_cast<long long>((now_ns - due_ns) / 1000));
    polls_ = 0;
    reads_ = 0;
    max_lag_ns_ = 0;
}

void FrameLog::unchanged(std::int64_t units, std::int64_t now_ns) {
    if (file_ == nullptr) return;
    std::fprintf(file_, "frame %lld %lld\n", static_cast<long long>(now_ns / 1000),
                 static_cast<long long>(units));
}

void FrameLog::keys_work_pointer(bool pointer) {
    // The initial -1 equals neither state, so the first call with a file open writes a line.
    if (file_ == nullptr || keys_pointer_ == static_cast<int>(pointer)) return;
    keys_pointer_ = static_cast<int>(pointer);
    std::fprintf(file_, "keys %s\n", pointer ? "pointer" : "program");
}

}  // namespace frontends::desktop
