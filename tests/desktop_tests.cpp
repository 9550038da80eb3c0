// The desktop window without a display: what the program says then. The
// window's parts that need no display are tested in window_tests.cpp.
#include <gtest/gtest.h>

#include <string>

#include "support/process.h"

namespace {

// Outside any desktop session, or with a DISPLAY that leads nowhere, the one
// line a user sees is ours.
TEST(DesktopWindow, WithoutADisplaySaysSoInOneLine) {
    struct Case {
        const char* environment;
        const char* why;
    };
    const Case cases[] = {
        {"-u DISPLAY", "neither DISPLAY nor WAYLAND_DISPLAY is set"},
        {"DISPLAY=/nonexistent/X:0", "x11,kmsdrm not available"},
    };
    for (const auto& c : cases) {
        // A sanitizer build's leak checker would add its table of the
        // suppressions it used.
        const test_support::ProcessResult r = test_support::run_command(
            std::string("env -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u SDL_VIDEODRIVER ") + c.environment +
            " LSAN_OPTIONS=print_suppressions=0 " + test_support::program_path("kehrwelt") + " 2>&1");
        EXPECT_EQ(r.status, 5) << c.environment;
        EXPECT_EQ(r.out, std::string("kehrwelt: no display available (") + c.why +
                             "); run with --headless for a run without a window\n")
            << c.environment;
    }
}

}  // namespace
