// Running a real executable from a test and collecting what it printed.
#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace test_support {

struct ProcessResult {
    int status = -1;  // the exit status, -1 when it did not exit normally
    std::string out;  // its standard output; add "2>&1" to the command for stderr too
};

inline ProcessResult run_command(const std::string& command) {
    ProcessResult r;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return r;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) r.out += buffer;
    const int raw = ::pclose(pipe);
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return r;
}

// The path of one of the built programs.
inline std::string program_path(const std::string& name) { return std::string(WELTBILDER_BIN_DIR) + "/" + name; }

}  // namespace test_support
