// The printer port: raw bytes, one at a time, unaltered, to whatever the front
// end connected: a file or a device (--printer PATH), or a picture of the
// paper as the printer would have printed it. Bytes make up print jobs; a job
// begins with printer_reset and ends with printer_end_job, which says
// where the job went. A printer that fails takes no more bytes of the job.
#pragma once

#include <cstdint>
#include <string>

#include "platform/machine.h"

namespace platform {

// Every printer_bytes_per_request-th byte of a job is also a request to the
// host (request_print, host.h) that costs units_per_printer_request of
// machine time (1/3000 s, as an input read), so the host can answer its
// window while a long job goes out.
constexpr int printer_bytes_per_request = 256;
constexpr std::int64_t units_per_printer_request = 91;

// Starts a print job: an earlier failure is forgotten.
void printer_reset(Machine& m);
// Sends one byte; false when the printer failed on it or on an earlier byte
// of the job (then nothing is sent). A machine without a host has no printer.
bool printer_send(Machine& m, std::uint8_t byte);
// The printer failed on a byte of the job.
bool printer_failed(const Machine& m);

struct PrintOutcome {
    bool printed = false;  // every byte of the job went out and the host finished it
    std::string where;     // a short text saying where the job went, or empty
};
// Ends the job: the host finishes it (a picture of the paper is written now).
// A failed job is ended too, and then `printed` is false.
PrintOutcome printer_end_job(Machine& m);

}  // namespace platform
