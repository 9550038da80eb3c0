/*
 * Builds file names from a program name and a local time or a counter; the disk is not consulted,
 * so finding a free n is left to the caller.
 */
#include "window/snapshot_name.h"

#include <cstdio>

namespace frontends::window {

std::string snapshot_file_name(const std::string& program, const std::tm& t, int n) {
    char stamp[80];
    // tm counts years from 1900 and months from 0: 124 and 0 print as 202401.
    std::snprintf(stamp, sizeof stamp, "-%04d%02d%02d-%02d%02d%02d", t.tm_year + 1900,
                  t.tm_mon + 1, t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    std::string name = program + stamp;
    if (n > 1) {
        name += '-';
        name += std::to_string(n);
    }
    return name + ".png";
}

std::string scene_file_name(const std::string& program, int n) {
    return program + "-szene-" + std::to_string(n) + ".script";
}

std::string animation_file_name(const std::string& program, int n) {
    return program + "-animation-" + std::to_string(n) + ".gif";
}

}  // namespace frontends::window
