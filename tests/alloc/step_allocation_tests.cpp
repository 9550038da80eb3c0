// sonnbahn's animation allocates nothing per step: the real program runs on
// a machine whose host picks the menus, and every operator new during a
// stretch of steps is counted. A binary of its own, as it replaces the
// global allocator.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <new>

#include "platform/host.h"
#include "platform/input.h"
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

// Past the title page, SYSTEM "Beide", one DARSTELLUNG entry, then steps:
// the first ones fill every saved block, the counted ones follow, then
// DESK Quit. Pop-ups (the screen choice) get the configured answer.
class StepsHost : public Host {
public:
    StepsHost(int display_entry, int screen_answer) : display_entry_(display_entry), screen_answer_(screen_answer) {}

    void on_request(Machine& m, unsigned kinds) override {
        if ((kinds & request_answer) != 0) {
            set_pending_answer(m, screen_answer_);
        } else if ((kinds & request_menu) != 0) {
            next_poll(m);
        } else if ((kinds & request_key) != 0 && !key_given_) {
            key_given_ = push_key(m, key_return);
        }
    }
    bool write_printer(std::uint8_t) override { return true; }

    static constexpr int settling_steps = 800;  // beyond Mercury's and Venus's turns
    static constexpr int counted_steps = 3000;

private:
    void next_poll(Machine& m) {
        ++polls_;
        if (polls_ == 1) set_pending_menu_choice(m, 2, 3);
        if (polls_ == 2) set_pending_menu_choice(m, 3, display_entry_);
        if (polls_ == 3 + settling_steps) counting = true;
        if (polls_ == 3 + settling_steps + counted_steps) {
            counting = false;
            set_pending_menu_choice(m, 1, 1);
        }
    }

    int display_entry_;
    int screen_answer_;
    int polls_ = 0;
    bool key_given_ = false;
};

TEST(StepAllocations, AnAnimationStepAllocatesNothing) {
    struct Case {
        const char* what;
        int adapter;
        int screen_answer;
        int display_entry;
    };
    const Case cases[] = {
        {"VGA, planets and tracks", 4, 1, 3},
        {"VGA, the polygon", 4, 1, 4},
        {"EGA, planets and tracks", 3, 1, 3},
        {"CGA 320, planets and tracks", 2, 2, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StepsHost host(c.display_entry, c.screen_answer);
        Machine m{c.adapter, &host};
        allocations = 0;
        EXPECT_EQ(sonnbahn::run(m), 0);
        EXPECT_FALSE(counting) << "the run ended before the counted steps did";
        EXPECT_EQ(allocations, 0) << "allocations in " << StepsHost::counted_steps << " steps";
    }
}

}  // namespace
