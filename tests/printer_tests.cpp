// The printer port: bytes to the host's printer unaltered, a request with
// its machine time every few hundred bytes, and a job that fails taking no
// more bytes and ending as failed.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "platform/host.h"
#include "platform/printer.h"

namespace {

using namespace platform;

class RecordingPrinter : public Host {
public:
    void on_request(Machine& m, unsigned kinds) override {
        requests.push_back(kinds);
        bytes_at_request.push_back(bytes.size());
        units_at_request.push_back(machine_units(m));
    }
    bool write_printer(std::uint8_t byte) override {
        ++writes;
        if (fail_at >= 0 && writes > fail_at) return false;
        bytes.push_back(byte);
        return true;
    }
    bool end_print_job(bool complete, std::string& where) override {
        ended_complete.push_back(complete);
        where = "lp";
        return complete;
    }

    std::vector<unsigned> requests;
    std::vector<std::size_t> bytes_at_request;
    std::vector<std::int64_t> units_at_request;
    std::vector<std::uint8_t> bytes;
    std::vector<bool> ended_complete;
    int writes = 0;
    int fail_at = -1;  // writes after this many fail; -1 none
};

TEST(PrinterPort, EveryFewHundredBytesTheHostIsAskedAndTimePasses) {
    RecordingPrinter host;
    Machine m(4, &host);
    printer_reset(m);
    for (int i = 0; i < 3 * printer_bytes_per_request + 10; ++i) {
        ASSERT_TRUE(printer_send(m, static_cast<std::uint8_t>(i)));
    }
    ASSERT_EQ(host.requests.size(), 3u);
    for (std::size_t r = 0; r < host.requests.size(); ++r) {
        EXPECT_EQ(host.requests[r], static_cast<unsigned>(request_print));
        EXPECT_EQ(host.bytes_at_request[r], (r + 1) * printer_bytes_per_request) << "the byte is out first";
        EXPECT_EQ(host.units_at_request[r], static_cast<std::int64_t>(r + 1) * units_per_printer_request);
    }
    EXPECT_EQ(host.bytes[300], static_cast<std::uint8_t>(300)) << "unaltered";
    const PrintOutcome outcome = printer_end_job(m);
    EXPECT_TRUE(outcome.printed);
    EXPECT_EQ(outcome.where, "lp");
    // A new job counts its own bytes.
    printer_reset(m);
    for (int i = 0; i < printer_bytes_per_request - 1; ++i) printer_send(m, 0);
    EXPECT_EQ(host.requests.size(), 3u);
}

TEST(PrinterPort, AFailedByteEndsTheJobUntilTheNextBegins) {
    RecordingPrinter host;
    host.fail_at = 2;
    Machine m(4, &host);
    printer_reset(m);
    EXPECT_TRUE(printer_send(m, 'a'));
    EXPECT_TRUE(printer_send(m, 'b'));
    EXPECT_FALSE(printer_send(m, 'c'));
    EXPECT_TRUE(printer_failed(m));
    EXPECT_FALSE(printer_send(m, 'd'));
    EXPECT_EQ(host.writes, 3) << "nothing more is handed to the host";
    const PrintOutcome outcome = printer_end_job(m);
    EXPECT_FALSE(outcome.printed);
    ASSERT_EQ(host.ended_complete.size(), 1u);
    EXPECT_FALSE(host.ended_complete[0]) << "the host learns the job was given up";

    host.fail_at = -1;
    printer_reset(m);
    EXPECT_FALSE(printer_failed(m));
    EXPECT_TRUE(printer_send(m, 'e'));
    EXPECT_TRUE(printer_end_job(m).printed);
}

TEST(PrinterPort, AMachineWithoutAHostHasNoPrinter) {
    Machine m(4);
    printer_reset(m);
    EXPECT_FALSE(printer_send(m, 'a'));
    EXPECT_FALSE(printer_end_job(m).printed);
}

}  // namespace
