// sonnbahn's animation allocates nothing per step: the real program runs
// headless from a script, as a lesson's scene does, and every operator new
// during a stretch of its steps is counted. A binary of its own, as it
// replaces the global allocator.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>
#include <sstream>
#include <string>

#include "headless/headless.h"
#include "platform/host.h"
#include "programs/sonnbahn/sonnbahn.h"

namespace {

bool counting = false;
long allocations = 0;

}  // namespace

void* operator new(std::size_t size) {
    if (counting) ++allocations;
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

using namespace platform;

constexpr int settling_steps = 800;  // beyond Mercury's and Venus's turns
constexpr int counted_steps = 3000;

// The headless front end's host, with the allocations counted from the
// settling steps' end to the counted steps' end. The script's two menu
// choices take the first two menu polls; each poll after them is a step.
class CountingHost : public Host {
public:
    explicit CountingHost(frontends::Script script) : headless_("sonnbahn", std::move(script), "", messages) {}

    void on_request(Machine& m, unsigned kinds) override {
        if ((kinds & request_menu) != 0) {
            ++polls_;
            if (polls_ == 2 + settling_steps) counting = true;
            if (polls_ == 2 + settling_steps + counted_steps) counting = false;
        }
        headless_.on_request(m, kinds);
    }
    bool write_printer(std::uint8_t byte) override { return headless_.write_printer(byte); }

    std::ostringstream messages;

private:
    frontends::HeadlessHost headless_;
    int polls_ = 0;
};

TEST(StepAllocations, AnAnimationStepAllocatesNothing) {
    struct Case {
        const char* what;
        platform::Adapter adapter;
        const char* setup;    // the screen choice
        int display_entry;    // DARSTELLUNG
    };
    const Case cases[] = {
        {"VGA, planets and tracks", platform::Adapter::vga, "", 3},
        {"VGA, the polygon", platform::Adapter::vga, "", 4},
        {"EGA, planets and tracks", platform::Adapter::ega_or_vga, "answer 1\n", 3},
        {"CGA 320, planets and tracks", platform::Adapter::cga, "answer 2\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string text = std::string(c.setup) + "key Return\nmenu 2 3\nmenu 3 " +
                                 std::to_string(c.display_entry) + "\nsteps " +
                                 std::to_string(settling_steps + counted_steps) + "\nmenu 1 1\n";
        frontends::Script script;
        std::string error;
        ASSERT_TRUE(frontends::parse_script(text, "steps.script", script, error)) << error;
        CountingHost host(std::move(script));
        Machine m{c.adapter, &host};
        allocations = 0;
        EXPECT_EQ(sonnbahn::run(m), 0);
        EXPECT_EQ(host.messages.str(), "");
        EXPECT_FALSE(counting) << "the run ended before the counted steps did";
        EXPECT_EQ(allocations, 0) << "allocations in " << counted_steps << " steps";
    }
}

}  // namespace
