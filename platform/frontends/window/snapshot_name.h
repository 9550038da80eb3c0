// The names a window gives the snapshots and the scenes it saves.
#pragma once

#include <ctime>
#include <string>

namespace frontends::window {

// "<program>-YYYYMMDD-HHMMSS.png", with "-<n>" before ".png" for n > 1, so a
// second snapshot within the same second gets a name of its own.
std::string snapshot_file_name(const std::string& program, const std::tm& local_time, int n);

// "<program>-szene-<n>.script": the scene the record key writes, n from 1.
std::string scene_file_name(const std::string& program, int n);

// "<program>-animation-<n>.gif": the animation the animation key writes, n from 1.
std::string animation_file_name(const std::string& program, int n);

}  // namespace frontends::window
