// Temporary files beside their targets, and what an ending signal does with
// them. The signal handler may touch only fixed buffers, so each file under
// way has an entry in a small table, filled and emptied only while the
// ending signals are held back: the handler never sees half an entry.
#include "common/temporary_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace frontends {
namespace {

namespace fs = std::filesystem;

constexpr int ending_signals[] = {SIGINT, SIGTERM, SIGHUP};

// How many files may be under way at once: a scene, a snapshot and a
// printout, with room to spare. A file beyond them is written all the same,
// but a signal does not tidy it.
constexpr int slot_count = 4;

struct Slot {
    volatile std::sig_atomic_t action = 0;  // 0: free, else OnSignal + 1
    char name[PATH_MAX] = "";
    char target[PATH_MAX] = "";
    char message[1024] = "";
    std::size_t message_length = 0;
};
std::array<Slot, slot_count> slots;

// The ending signals wait while one is alive.
class SignalsHeld {
public:
    SignalsHeld() {
        sigset_t ending;
        sigemptyset(&ending);
        for (const int s : ending_signals) sigaddset(&ending, s);
        sigprocmask(SIG_BLOCK, &ending, &before_);
    }
    ~SignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }
    SignalsHeld(const SignalsHeld&) = delete;
    SignalsHeld& operator=(const SignalsHeld&) = delete;

private:
    sigset_t before_;
};

extern "C" void tidy_and_end(int signal_number) {
    for (Slot& slot : slots) {
        switch (slot.action) {
            case static_cast<int>(OnSignal::remove) + 1:
                ::unlink(slot.name);
                break;
            case static_cast<int>(OnSignal::put_in_place) + 1:
                std::rename(slot.name, slot.target);
                break;
            case static_cast<int>(OnSignal::keep) + 1:
                if (::write(STDERR_FILENO, slot.message, slot.message_length) < 0) {
                }
                break;
            default:
                break;
        }
    }
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

bool copy_into(char* buffer, std::size_t size, const std::string& text) {
    if (text.size() >= size) return false;
    std::memcpy(buffer, text.c_str(), text.size() + 1);
    return true;
}

}  // namespace

std::string temporary_name(const std::string& folder, int n) {
    const std::string name = ".weltbilder-" + std::to_string(::getpid()) + "-" + std::to_string(n) + ".part";
    return folder.empty() ? name : folder + "/" + name;
}

bool names_open_descriptor(const std::string& path) {
    fs::path at = path;
    for (int n = 0; n < 40; ++n) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) return false;
        const fs::path folder = fs::weakly_canonical(at.parent_path().empty() ? "." : at.parent_path(), ec);
        if (!ec && folder.filename() == "fd" && folder.string().rfind("/proc/", 0) == 0) return true;
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) return false;
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    return false;
}

bool follow_links(const std::string& path, std::string& target, std::string& error) {
    constexpr int most_links = 40;  // as many as the system itself follows
    fs::path at = path;
    for (int n = 0; n < most_links; ++n) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(at, ec))) {
            target = at.string();
            return true;
        }
        const fs::path next = fs::read_symlink(at, ec);
        if (ec) {
            error = ec.message();
            return false;
        }
        at = next.is_absolute() ? next : at.parent_path() / next;
    }
    error = std::strerror(ELOOP);
    return false;
}

TemporaryFile::~TemporaryFile() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
    if (!name_.empty()) forget(true);
}

bool TemporaryFile::create(const std::string& target, std::string& error, int mode_of_replaced) {
    constexpr int names_tried = 100;
    target_ = target;
    const std::string folder = fs::path(target).parent_path().string();
    for (int n = 0; n < names_tried && fd_ < 0; ++n) {
        const std::string name = temporary_name(folder, n);
        const SignalsHeld held;
        // The mode a new file gets from the umask, as the system's own tools give it.
        const int fd = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
        if (fd < 0 && errno == EEXIST) continue;
        if (fd < 0) break;
        fd_ = fd;
        name_ = name;
        for (int i = 0; i < slot_count; ++i) {
            Slot& slot = slots[static_cast<std::size_t>(i)];
            if (slot.action != 0) continue;
            if (copy_into(slot.name, sizeof slot.name, name) && copy_into(slot.target, sizeof slot.target, target)) {
                slot.action = static_cast<int>(OnSignal::remove) + 1;
                slot_ = i;
            }
            break;
        }
    }
    if (fd_ < 0) {
        error = std::strerror(errno);
        return false;
    }
    if (mode_of_replaced >= 0 && ::fchmod(fd_, static_cast<mode_t>(mode_of_replaced) & 0777) != 0) {
        error = std::strerror(errno);
        ::close(fd_);
        fd_ = -1;
        forget(true);
        return false;
    }
    return true;
}

void TemporaryFile::on_signal(OnSignal action, const std::string& message) {
    if (slot_ < 0) return;
    const SignalsHeld held;
    Slot& slot = slots[static_cast<std::size_t>(slot_)];
    const bool fits = copy_into(slot.message, sizeof slot.message, message);
    slot.message_length = fits ? message.size() : 0;
    slot.action = static_cast<int>(action) + 1;
}

bool TemporaryFile::close(std::string& error) {
    if (fd_ < 0) return true;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!closed) error = std::strerror(errno);
    return closed;
}

bool TemporaryFile::put_in_place(std::string& error) {
    if (!close(error)) {
        forget(true);
        return false;
    }
    const SignalsHeld held;
    if (std::rename(name_.c_str(), target_.c_str()) != 0) {
        error = std::strerror(errno);
        forget(true);
        return false;
    }
    forget(false);
    return true;
}

bool TemporaryFile::put_in_place_new(const std::string& path) {
    std::string unused;
    if (!close(unused)) return false;
    const SignalsHeld held;
    if (::link(name_.c_str(), path.c_str()) == 0) {
        forget(true);
        return true;
    }
    // A file system without hard links: the name is checked first, which
    // leaves a moment in which another writer could take it.
    if (errno != EPERM && errno != ENOSYS && errno != EOPNOTSUPP) return false;
    struct stat found {};
    if (::lstat(path.c_str(), &found) == 0) {
        errno = EEXIST;
        return false;
    }
    if (std::rename(name_.c_str(), path.c_str()) != 0) return false;
    forget(false);
    return true;
}

void TemporaryFile::keep() {
    std::string unused;
    close(unused);
    forget(false);
}

void TemporaryFile::forget(bool remove) {
    const SignalsHeld held;
    if (remove && !name_.empty()) ::unlink(name_.c_str());
    if (slot_ >= 0) slots[static_cast<std::size_t>(slot_)].action = 0;
    slot_ = -1;
    name_.clear();
}

void tidy_temporaries_on_signals() {
    for (const int signal_number : ending_signals) {
        struct sigaction now {};
        if (::sigaction(signal_number, nullptr, &now) != 0) continue;
        if ((now.sa_flags & SA_SIGINFO) != 0 || now.sa_handler != SIG_DFL) continue;
        struct sigaction tidying {};
        tidying.sa_handler = tidy_and_end;
        sigemptyset(&tidying.sa_mask);
        ::sigaction(signal_number, &tidying, nullptr);
    }
}

std::FILE* TemporaryFile::release_stream(std::string& error) {
    const int fd = release_fd();
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) {
        error = std::strerror(errno);
        ::close(fd);
    }
    return file;
}

}  // namespace frontends
