// A long run of sonnbahn: ten million steps of "Planeten und Bahnen" in
// both views, headless. The bodies must stand where the formula puts them
// at that day, and the program's peak memory must be that of a short run.
// Run by `make soak`, never by ctest: it takes about a minute.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "support/process.h"
#include "support/sonnbahn_model.h"
#include "support/sonnbahn_screens.h"

extern char** environ;

namespace {

using namespace test_support;

struct Measured {
    int status = -1;
    long peak_kib = 0;  // the child's maximum resident set
};

// Runs the program with its arguments and no shell between, so the peak
// memory reported is the program's own.
Measured run_measured(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    const std::string program = program_path("sonnbahn");
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    Measured result;
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv.data(), environ) != 0) return result;
    int raw = 0;
    rusage usage{};
    if (wait4(pid, &raw, 0, &usage) != pid) return result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.peak_kib = usage.ru_maxrss;
    return result;
}

struct SoakRun {
    Measured measured;
    frontends::IndexedImage screen;
};

// "Beide", "Planeten und Bahnen", then the steps; day steps + 2 at the end.
SoakRun run_steps(long steps) {
    const std::string folder = ::testing::TempDir();
    const std::string script = folder + "/weltbilder_soak_" + std::to_string(steps) + ".script";
    const std::string shot = folder + "/weltbilder_soak_" + std::to_string(steps) + ".png";
    std::ofstream out(script);
    out << "key Return\nmenu 2 3\nmenu 3 3\n";
    // A script line passes at most a million steps.
    for (long left = steps; left > 0; left -= 1000000) out << "steps " << std::min(left, 1000000L) << "\n";
    out.close();
    SoakRun run;
    run.measured = run_measured({"--headless", "--script", script, "--snapshot", shot});
    std::string error;
    EXPECT_TRUE(frontends::read_indexed_png(shot, run.screen, error)) << error;
    std::remove(script.c_str());
    std::remove(shot.c_str());
    return run;
}

TEST(SonnbahnSoak, TenMillionStepsKeepThePlacesAndTheMemory) {
    const Scene sc = scene_on(vga_screen);
    const SoakRun short_run = run_steps(100000);
    const SoakRun long_run = run_steps(10000000);
    ASSERT_EQ(short_run.measured.status, 0);
    ASSERT_EQ(long_run.measured.status, 0);
    ASSERT_EQ(long_run.screen.width, 640);
    EXPECT_GE(check_all_symbols(sc, long_run.screen, 10000002), 6);
    // A leak of a byte a step would add ten megabytes.
    std::printf("peak memory: %ld KiB after 100000 steps, %ld KiB after 10000000\n", short_run.measured.peak_kib,
                long_run.measured.peak_kib);
    EXPECT_LE(long_run.measured.peak_kib, short_run.measured.peak_kib + 512);
}

}  // namespace
