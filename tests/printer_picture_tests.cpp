// The printer of a run without --printer: each finished job becomes a PNG of
// the paper under the first free numbered name, taken only once the picture
// is whole, so no file, link or earlier hardcopy is ever written over.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/printer_picture.h"
#include "common/printout_png.h"
#include "common/snapshot.h"
#include "support/test_folder.h"

namespace {

namespace fs = std::filesystem;

class PrinterPicture : public test_support::TestFolder {
protected:
    PrinterPicture() : TestFolder("picture") {}

    // One band of a single dot at the left edge, 8x60, and the paper feed.
    static void print_a_dot(frontends::PrinterSink& printer) {
        for (const std::uint8_t b : {0x1B, 0x2A, 0x00, 0x01, 0x00, 0x80, 0x0D, 0x1B, 0x4A, 0x18}) {
            ASSERT_TRUE(printer.write(b));
        }
    }

    std::ostringstream messages_;
};

TEST_F(PrinterPicture, EachJobIsSavedUnderTheNextFreeNumber) {
    std::ofstream(path("kehrwelt-hardcopy-2.png")) << "an earlier hardcopy";
    fs::create_symlink(path("elsewhere"), path("kehrwelt-hardcopy-3.png"));
    frontends::PrinterPicture printer("kehrwelt", frontends::numbered_printout_files("kehrwelt", dir_.string()), messages_);
    std::vector<std::string> names;
    for (int job = 0; job < 3; ++job) {
        print_a_dot(printer);
        std::string where;
        ASSERT_TRUE(printer.end_job(true, where));
        names.push_back(where.substr(0, where.find(" | ")));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"kehrwelt-hardcopy-1.png", "kehrwelt-hardcopy-4.png",
                                               "kehrwelt-hardcopy-5.png"}));
    std::ifstream earlier(path("kehrwelt-hardcopy-2.png"));
    std::string text;
    std::getline(earlier, text);
    EXPECT_EQ(text, "an earlier hardcopy");
    EXPECT_FALSE(fs::exists(path("elsewhere"))) << "a link is not followed";
    EXPECT_NE(messages_.str().find("hardcopy saved as " + path("kehrwelt-hardcopy-1.png")), std::string::npos)
        << messages_.str();

    frontends::IndexedImage image;
    std::string error;
    ASSERT_TRUE(frontends::read_indexed_png(path("kehrwelt-hardcopy-1.png"), image, error)) << error;
    EXPECT_EQ(image.width, 2880);
    EXPECT_EQ(image.height, 40) << "one band of 1/9 inch";
    ASSERT_EQ(image.palette.size(), 2u);
    EXPECT_EQ(image.palette[0].r, 255) << "white paper";
    EXPECT_EQ(image.palette[1].r, 0) << "black ink";
    EXPECT_EQ(image.at(2, 2), 1);
    EXPECT_EQ(image.at(6, 2), 0);
}

TEST_F(PrinterPicture, AJobGivenUpLeavesNoPicture) {
    frontends::PrinterPicture printer("sonnbahn", frontends::numbered_printout_files("sonnbahn", dir_.string()), messages_);
    print_a_dot(printer);
    std::string where = "stale";
    EXPECT_FALSE(printer.end_job(false, where));
    EXPECT_EQ(where, "");
    EXPECT_TRUE(fs::is_empty(dir_));
    // The next job starts on fresh paper.
    print_a_dot(printer);
    ASSERT_TRUE(printer.end_job(true, where));
    EXPECT_EQ(where.substr(0, where.find(" | ")), "sonnbahn-hardcopy-1.png");
}

// The message box on the emulated screen names the folder as well as the
// file, on a line of its own, short enough for a CGA screen's box.
TEST(PrintoutFolder, IsNamedShortEnoughForTheNarrowestBox) {
    struct Case {
        const char* folder;
        const char* home;
        const char* shown;
    };
    const Case cases[] = {
        {"", "/home/lehrer", "im aktuellen Ordner"},
        {".", "/home/lehrer", "im aktuellen Ordner"},
        {"/home/lehrer/Bilder/Weltbilder", "/home/lehrer", "im Ordner ~/Bilder/Weltbilder"},
        {"/home/lehrerin/Bilder", "/home/lehrer", "im Ordner /home/lehrerin/Bilder"},  // not the home folder
        {"/srv/schule/physik/klasse-9b/weltbilder", "", "im Ordner ...ik/klasse-9b/weltbilder"},
        {"/srv/schule/Übungen/Bilder-der-Klasse-9", "/root", "im Ordner ...gen/Bilder-der-Klasse-9"},
        {"/", "/", "im Ordner /"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(frontends::printout_folder_shown(c.folder, c.home), c.shown) << c.folder;
    }
}

TEST_F(PrinterPicture, TheMessageNamesTheFolderOnALineOfItsOwn) {
    frontends::PrinterPicture printer("kehrwelt", frontends::numbered_printout_files("kehrwelt"), messages_);
    print_a_dot(printer);
    std::string where;
    const fs::path before = fs::current_path();
    fs::current_path(dir_);
    const bool saved = printer.end_job(true, where);
    fs::current_path(before);
    ASSERT_TRUE(saved);
    EXPECT_EQ(where, "kehrwelt-hardcopy-1.png | im aktuellen Ordner");
}

TEST_F(PrinterPicture, AFolderThatCannotTakeItFailsTheJobWithTheReason) {
    frontends::PrinterPicture printer("kehrwelt", frontends::numbered_printout_files("kehrwelt", path("missing")), messages_);
    print_a_dot(printer);
    std::string where;
    EXPECT_FALSE(printer.end_job(true, where));
    EXPECT_EQ(messages_.str(),
              "kehrwelt: cannot save the hardcopy: " + path("missing") + ": No such file or directory\n");
}

// A printout is written whole before it takes its name: a write cut short
// (here the file-size limit's signal ends the process in the middle of it)
// leaves no cut picture under a printout's name.
TEST_F(PrinterPicture, APrintoutCutShortNeverStandsUnderItsName) {
    // Bands of dots that do not compress, so the PNG is far larger than the limit.
    std::vector<std::uint8_t> job;
    std::uint32_t noise = 12345;
    for (int band = 0; band < 10; ++band) {
        for (const std::uint8_t b : {0x1B, 0x2A, 0x00, 0xE0, 0x01}) job.push_back(b);
        for (int column = 0; column < 480; ++column) {
            noise = noise * 1103515245u + 12345u;
            job.push_back(static_cast<std::uint8_t>(noise >> 16));
        }
        for (const std::uint8_t b : {0x0D, 0x1B, 0x4A, 0x18}) job.push_back(b);
    }
    const escp::Printout printout = escp::render(job);
    const pid_t child = ::fork();
    if (child == 0) {
        const struct rlimit limit = {4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::signal(SIGXFSZ, SIG_DFL);
        std::string name;
        std::string error;
        const bool saved = frontends::save_printout_numbered(dir_.string(), "kehrwelt-hardcopy", printout, name, error);
        _exit(saved ? 0 : 1);
    }
    ASSERT_GT(child, 0);
    int raw = 0;
    ::waitpid(child, &raw, 0);
    ASSERT_TRUE(WIFSIGNALED(raw) && WTERMSIG(raw) == SIGXFSZ) << "the write was not cut short: " << raw;
    EXPECT_FALSE(fs::exists(path("kehrwelt-hardcopy-1.png")));
}

}  // namespace
