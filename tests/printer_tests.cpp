// The printer port: bytes reach the host one at a time and unaltered, a
// request with its machine time every few hundred bytes, a failed byte fails
// the rest of the job until the program starts a new one, and a job ends
// with what the host says of it.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/printer.h"
#include "support/script_host.h"

namespace {

using namespace platform;

// Drives the printer functions of a Machine against a scripted host that records what it receives
// and can be told to fail. The Machine carries the state of the job, namely whether a byte has
// failed and how many bytes have gone out since the last request, and printer_reset clears both. A
// job therefore runs as reset, sends, then printer_end_job, whose outcome joins the port's own
// failure with the host's answer.
TEST(Printer, BytesReachTheHostUnalteredAndInOrder) {
    test_support::ScriptHost host;
    Machine m(platform::Adapter::vga, &host);
    // Zero, 0xFF, line ends and 0x1A are the values that string handling or text-mode output would
    // drop, change or take for an end.
    const std::vector<std::uint8_t> job = {0x1B, '*', 0x00, 0xFF, '\r', '\n', 0x1A};
    for (const std::uint8_t b : job) EXPECT_TRUE(printer_send(m, b));
    EXPECT_EQ(host.printed, job);
    EXPECT_FALSE(printer_failed(m));
}

TEST(Printer, AFailedByteFailsTheJobUntilTheNextOne) {
    test_support::ScriptHost host;
    Machine m(platform::Adapter::vga, &host);
    EXPECT_TRUE(printer_send(m, 'a'));
    host.printer_fails = true;
    EXPECT_FALSE(printer_send(m, 'b'));
    // The host would accept bytes again, but the failure is remembered in the Machine, so 'c' is
    // refused without reaching it. Otherwise the printout would go on with a gap where 'b' was
    // missing.
    host.printer_fails = false;
    EXPECT_FALSE(printer_send(m, 'c')) << "the rest of the job is not sent";
    EXPECT_TRUE(printer_failed(m));
    EXPECT_EQ(host.printed, std::vector<std::uint8_t>{'a'});
    printer_reset(m);
    EXPECT_TRUE(printer_send(m, 'd')) << "the next job tries again";
    EXPECT_EQ(host.printed, (std::vector<std::uint8_t>{'a', 'd'}));
}

TEST(Printer, AMachineWithoutAHostHasNoPrinter) {
    // The first refused byte also marks the job as failed, just as a host's refusal does.
    Machine m(platform::Adapter::vga);
    EXPECT_FALSE(printer_send(m, 'a'));
    EXPECT_TRUE(printer_failed(m));
}

TEST(Printer, EveryFewHundredBytesTheHostIsAskedAndTimePasses) {
    test_support::ScriptHost host;
    Machine m(platform::Adapter::vga, &host);
    printer_reset(m);
    // Stops one byte short of the threshold, so the single send after the check must bring the
    // first request.
    for (int i = 0; i < printer_bytes_per_request - 1; ++i) printer_send(m, 0);
    EXPECT_TRUE(host.requests().empty());
    printer_send(m, 0);
    ASSERT_EQ(host.requests().size(), 1u) << "the script has run out, but a print goes on";
    EXPECT_EQ(host.requests()[0], static_cast<unsigned>(request_print));
    EXPECT_EQ(host.printed.size(), static_cast<std::size_t>(printer_bytes_per_request)) << "the byte is out first";
    // With the bytes already sent this makes three full blocks and 10 bytes over, hence three
    // requests in all. The 10 extra bytes add no machine time.
    for (int i = 0; i < 2 * printer_bytes_per_request + 10; ++i) printer_send(m, 0);
    EXPECT_EQ(host.requests().size(), 3u);
    EXPECT_EQ(machine_units(m), 3 * units_per_printer_request);
    // A new job counts its own bytes.
    printer_reset(m);
    // Without the reset the 10 bytes left over would count too, and a fourth request would come
    // before this loop ended.
    for (int i = 0; i < printer_bytes_per_request - 1; ++i) printer_send(m, 0);
    EXPECT_EQ(host.requests().size(), 3u);
}

TEST(Printer, AJobEndsWithWhatTheHostSaysOfIt) {
    test_support::ScriptHost host;
    host.job_went_to = "kehrwelt-hardcopy-1.png";
    Machine m(platform::Adapter::vga, &host);
    printer_reset(m);
    printer_send(m, 'a');
    const PrintOutcome done = printer_end_job(m);
    EXPECT_TRUE(done.printed);
    EXPECT_EQ(done.where, "kehrwelt-hardcopy-1.png");

    host.printer_fails = true;
    printer_reset(m);
    printer_send(m, 'b');
    EXPECT_FALSE(printer_end_job(m).printed);
    // A failed job is still reported to the host, with false, so that it can drop what it has
    // collected.
    EXPECT_EQ(host.jobs_ended, (std::vector<bool>{true, false})) << "the host learns the job was given up";

    host.printer_fails = false;
    // Here the byte itself is accepted and only the end of the job fails, so callers must check
    // the outcome as well as the sends.
    host.finish_fails = true;
    printer_reset(m);
    printer_send(m, 'c');
    EXPECT_FALSE(printer_end_job(m).printed) << "the host could not finish it";

    Machine without_host(platform::Adapter::vga);
    EXPECT_FALSE(printer_end_job(without_host).printed);
}

}  // namespace
