// The printer port hands each byte to the front end's printer sink and asks
// the host in between, so a long print keeps the window alive.
#include "platform/printer.h"

#include "platform/host.h"
#include "services.h"

namespace platform {

void printer_reset(Machine& m) { m.printer = PrinterState{}; }

bool printer_send(Machine& m, std::uint8_t byte) {
    auto& printer = m.printer;
    if (printer.failed) return false;
    if (m.host != nullptr) host_called(m);
    if (m.host == nullptr || !m.host->write_printer(byte)) {
        printer.failed = true;
        return false;
    }
    if (++printer.bytes_since_request == printer_bytes_per_request) {
        printer.bytes_since_request = 0;
        advance_time(m, units_per_printer_request);
        request(m, request_print);
    }
    return true;
}

bool printer_failed(const Machine& m) { return m.printer.failed; }

PrintOutcome printer_end_job(Machine& m) {
    PrintOutcome outcome;
    if (m.host == nullptr) return outcome;
    host_called(m);
    const bool finished = m.host->end_print_job(!m.printer.failed, outcome.where);
    outcome.printed = finished && !m.printer.failed;
    m.printer = PrinterState{};
    return outcome;
}

}  // namespace platform
