// The printout PDF the page offers, written natively for the tests: renders
// the printer bytes in PRN and writes printout_pdf_bytes to OUT.
// Usage: plain_pdf PRN OUT
#include <fstream>
#include <iostream>
#include <iterator>
#include <vector>

#include "common/printout_pdf.h"
#include "escp/escp.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: plain_pdf PRN OUT\n";
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::string pdf = frontends::printout_pdf_bytes(escp::render(bytes));
    std::ofstream out(argv[2], std::ios::binary);
    out << pdf;
    return in.bad() || !out.flush() ? 1 : 0;
}
