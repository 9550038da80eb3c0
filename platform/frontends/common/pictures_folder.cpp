#include "common/pictures_folder.h"

#include "common/host_texts.h"

#include <fcntl.h>
#include <pwd.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

extern char** environ;

namespace frontends {
namespace {

namespace fs = std::filesystem;

fs::path normal(const fs::path& p) {
    fs::path n = p.lexically_normal();
    // "/home/user/" and "/home/user" are one folder.
    if (n.has_relative_path() && !n.has_filename()) n = n.parent_path();
    return n;
}

// The first line `argv` writes to its standard output; empty when it cannot
// be run or fails. No shell sees the arguments.
std::string first_output_line(const char* const argv[]) {
    int pipe_fds[2];
    if (pipe2(pipe_fds, O_CLOEXEC) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipe_fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char* const*>(argv), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipe_fds[1]);
    std::string out;
    if (spawned == 0) {
        char buffer[4096];
        // A path is short; more than this is no answer worth reading.
        while (out.size() < 65536) {
            const ssize_t n = read(pipe_fds[0], buffer, sizeof buffer);
            if (n < 0 && errno == EINTR) continue;
            if (n <= 0) break;
            out.append(buffer, static_cast<std::size_t>(n));
        }
    }
    close(pipe_fds[0]);
    if (spawned != 0) return {};
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return {};
    const std::size_t end = out.find('\n');
    return end == std::string::npos ? out : out.substr(0, end);
}

// The home folder of the user's account; empty when it names none.
fs::path account_home() {
    struct passwd entry {};
    struct passwd* found = nullptr;
    std::vector<char> buffer(16384);
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr) return {};
    if (found->pw_dir == nullptr || found->pw_dir[0] != '/') return {};
    return found->pw_dir;
}

}  // namespace

fs::path choose_pictures_folder(const FolderFacts& facts) {
    const fs::path current = normal(facts.current);
    // Without a home folder there is no pictures folder to fall back on.
    if (facts.home.empty()) return facts.current_writable && current != current.root_path() ? current : fs::path();
    const fs::path home = normal(facts.home);
    const bool useless = current == current.root_path() || current == home || current == home.parent_path();
    if (facts.current_writable && !useless) return current;
    const fs::path pictures = facts.pictures.empty() ? home / "Pictures" : normal(facts.pictures);
    return pictures / "Weltbilder";
}

fs::path xdg_pictures_folder(const fs::path& home) {
    const char* const argv[] = {"xdg-user-dir", "PICTURES", nullptr};
    const std::string line = first_output_line(argv);
    if (line.empty() || line.front() != '/') return {};
    const fs::path folder = normal(line);
    if (!home.empty() && folder == normal(home)) return {};
    return folder;
}

fs::path pictures_folder() {
    FolderFacts facts;
    std::error_code ec;
    facts.current = fs::current_path(ec);
    facts.current_writable = !ec && access(facts.current.c_str(), W_OK) == 0;
    // HOME first, as every program of the desktop takes it; without it, the
    // home folder the user's account names.
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '/') {
        facts.home = home;
    } else {
        facts.home = account_home();
    }
    // Asked only when the answer matters.
    const FolderFacts without_pictures = facts;
    if (!facts.home.empty() && choose_pictures_folder(without_pictures) != normal(facts.current)) {
        facts.pictures = xdg_pictures_folder(facts.home);
    }
    return choose_pictures_folder(facts);
}

bool make_pictures_folder(const fs::path& folder, std::string& error, Language language) {
    if (folder.empty()) {
        std::error_code ec;
        error = host_text(language, HostText::no_pictures_folder, {normal(fs::current_path(ec)).string()});
        return false;
    }
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) {
        error = folder.string() + ": " + ec.message();
        return false;
    }
    return true;
}

}  // namespace frontends
