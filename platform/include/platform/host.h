// The boundary between the machine and a front end. The machine calls the host
// at every request the program makes (a menu poll, a keyboard or mouse read, a
// widget waiting for an answer, a wait for ticks), after the request's machine
// time has passed and before the request is answered. The host uses the call to
// feed input into the machine (push_key, set_mouse, ... in input.h), to keep
// wall-clock time in step and to show the screen. A host may end the run by
// throwing RunEnded; front ends catch it around the program's run().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace platform {

struct Machine;
struct VideoState;

// What a request can take; a request may take several kinds (a menu poll takes
// a menu choice, mouse readings and keys).
enum RequestKind : unsigned {
    request_menu = 1u << 0,
    request_key = 1u << 1,
    request_mouse = 1u << 2,
    request_answer = 1u << 3,
    request_wait = 1u << 4,
    request_print = 1u << 5,  // bytes are going to the printer; takes no input
};

// Words for error messages: "a menu choice", "a key or a mouse reading", ...
std::string describe_request(unsigned kinds);

class Host {
public:
    virtual ~Host() = default;
    virtual void on_request(Machine& m, unsigned kinds) = 0;
    // One byte to the printer; false when it could not be written.
    virtual bool write_printer(std::uint8_t byte) = 0;
    // The print job's bytes are all sent (`complete`), or it was given up
    // after a failed byte. The host finishes the job and may say in `where`
    // where it went; false when finishing it failed.
    virtual bool end_print_job(bool complete, std::string& where) {
        where.clear();
        return complete;
    }
};

// Thrown by a host to end the run at once (a finished script, a failed check,
// a closed window). Front ends exit with `status`. Ending the run unwinds the
// dialogs open at that moment, and each puts back what lay beneath it; a host
// that ends a run normally keeps the screen as it was on view in `screen`, so
// the final snapshot shows that and not what the unwinding left.
struct RunEnded {
    explicit RunEnded(int exit_status = 0, std::shared_ptr<const VideoState> on_view = nullptr)
        : status(exit_status), screen(std::move(on_view)) {}

    int status;
    std::shared_ptr<const VideoState> screen;
};

}  // namespace platform
