// Files that appear whole or not at all: snapshots, scenes and printouts are
// written to a new file of our own beside where they go, under one short
// hidden name of this process, and renamed into place once complete. A
// signal that ends the process meanwhile leaves nothing half written under
// the file's name.
#pragma once

#include <cstdio>
#include <string>

namespace frontends {

// The n-th name tried for a temporary file in folder (empty: the current
// one): ".weltbilder-PID-N.part", short whatever the target's name, so a
// target whose name is as long as the system allows is written too.
std::string temporary_name(const std::string& folder, int n);

// True when path names one of the process's open descriptors (/dev/stdout,
// /dev/fd/1, /proc/self/fd/1): what it leads to, a pipe or a file the shell
// opened, is written as it stands, never replaced by another file.
bool names_open_descriptor(const std::string& path);

// The file a chain of symbolic links leads to, which need not exist yet;
// renaming onto the link itself would put a plain file where the link was.
// False with the reason for a loop.
bool follow_links(const std::string& path, std::string& target, std::string& error);

// What a signal that ends the process does with a temporary file under way.
enum class OnSignal {
    remove,        // a picture half written is of no use
    put_in_place,  // the lines of a scene so far are worth keeping
    keep,          // the file it would replace stays; a message says where this one is
};

// A temporary file beside its target, from its creation until it is put in
// place, kept or (by the destructor) removed.
class TemporaryFile {
public:
    TemporaryFile() = default;
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Creates the file in the target's folder, made by us alone: whatever
    // already has one of the names tried (a file, a planted link) is left as
    // it is and the next name is tried. A new file gets its mode from the
    // umask; with `mode_of_replaced` (a file being replaced) it gets that
    // file's permissions, so a private file stays private. False with the
    // reason.
    bool create(const std::string& target, std::string& error, int mode_of_replaced = -1);
    // What a signal does with it from now on; for `keep`, the line written to
    // standard error then (ending in a newline).
    void on_signal(OnSignal action, const std::string& message = "");

    int fd() const { return fd_; }
    // Hands the descriptor to the caller, who closes it (fdopen and fclose).
    int release_fd() {
        const int fd = fd_;
        fd_ = -1;
        return fd;
    }
    // The same as a stream to write and close (fclose); nullptr with the
    // reason when none can be made, the descriptor closed then.
    std::FILE* release_stream(std::string& error);
    const std::string& name() const { return name_; }
    // Closes the descriptor (if open); false with the reason when closing failed.
    bool close(std::string& error);
    // Renames it over the target; false with the reason (the file is then removed).
    bool put_in_place(std::string& error);
    // Links it under `path`, which must not exist yet, and drops its own name:
    // a numbered file is never written over. False with errno set (EEXIST when
    // the name is taken); the file stays for the next name.
    bool put_in_place_new(const std::string& path);
    // Leaves it under its own name.
    void keep();

private:
    void forget(bool remove);

    int fd_ = -1;
    int slot_ = -1;      // its entry for the signal handler
    std::string name_;
    std::string target_;
};

// From now on SIGINT, SIGTERM and SIGHUP first do what each temporary file
// under way asks (OnSignal), then end the process as they would have. Only a
// signal whose action is the default is taken: one the run was started to
// ignore (nohup) or that has a handler of its own (the window turns SIGINT
// and SIGTERM into a close) is left as it is.
void tidy_temporaries_on_signals();

}  // namespace frontends
