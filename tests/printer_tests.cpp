// The printer port: bytes reach the host one at a time and unaltered, and a
// failed byte fails the rest of the job until the program starts a new one.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "platform/printer.h"
#include "support/script_host.h"

namespace {

using namespace platform;

TEST(Printer, BytesReachTheHostUnalteredAndInOrder) {
    test_support::ScriptHost host;
    Machine m(4, &host);
    const std::vector<std::uint8_t> job = {0x1B, '*', 0x00, 0xFF, '\r', '\n', 0x1A};
    for (const std::uint8_t b : job) EXPECT_TRUE(printer_send(m, b));
    EXPECT_EQ(host.printed, job);
    EXPECT_FALSE(printer_failed(m));
}

TEST(Printer, AFailedByteFailsTheJobUntilTheNextOne) {
    test_support::ScriptHost host;
    Machine m(4, &host);
    EXPECT_TRUE(printer_send(m, 'a'));
    host.printer_fails = true;
    EXPECT_FALSE(printer_send(m, 'b'));
    host.printer_fails = false;
    EXPECT_FALSE(printer_send(m, 'c')) << "the rest of the job is not sent";
    EXPECT_TRUE(printer_failed(m));
    EXPECT_EQ(host.printed, std::vector<std::uint8_t>{'a'});
    printer_reset(m);
    EXPECT_TRUE(printer_send(m, 'd')) << "the next job tries again";
    EXPECT_EQ(host.printed, (std::vector<std::uint8_t>{'a', 'd'}));
}

TEST(Printer, AMachineWithoutAHostHasNoPrinter) {
    Machine m(4);
    EXPECT_FALSE(printer_send(m, 'a'));
    EXPECT_TRUE(printer_failed(m));
}

}  // namespace
