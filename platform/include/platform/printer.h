// The printer port: raw bytes, one at a time, unaltered, to whatever the front
// end connected (--printer PATH). Without a printer, or after a failed write,
// sending fails and the program tells the user.
#pragma once

#include <cstdint>

#include "platform/machine.h"

namespace platform {

// Sends one byte; false when the printer failed (no printer, write error).
bool printer_send(Machine& m, std::uint8_t byte);
// The printer failed on an earlier byte.
bool printer_failed(const Machine& m);
// Clears the failure, for the next print job.
void printer_reset(Machine& m);

}  // namespace platform
