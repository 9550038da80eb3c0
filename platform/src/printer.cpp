// The printer port hands each byte to the front end's printer sink.
#include "platform/printer.h"

#include "platform/host.h"

namespace platform {

bool printer_send(Machine& m, std::uint8_t byte) {
    if (m.printer.failed) return false;
    if (m.host == nullptr || !m.host->write_printer(byte)) m.printer.failed = true;
    return !m.printer.failed;
}

bool printer_failed(const Machine& m) { return m.printer.failed; }

void printer_reset(Machine& m) { m.printer.failed = false; }

}  // namespace platform
