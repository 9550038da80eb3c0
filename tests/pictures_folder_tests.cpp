// Where a window's pictures go: the folder it was started in when that is a
// sensible place, else the user's pictures folder, as xdg-user-dir names it.
#include <gtest/gtest.h>

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "common/pictures_folder.h"

namespace {

namespace fs = std::filesystem;
using frontends::choose_pictures_folder;
using frontends::FolderFacts;

TEST(PicturesFolder, IsTheCurrentFolderUnlessItIsHomeRootOrAboveHome) {
    struct Case {
        const char* current;
        bool writable;
        const char* home;
        const char* pictures;
        const char* chosen;
    };
    const Case cases[] = {
        // started in a folder of the user's own
        {"/home/anna/physik", true, "/home/anna", "/home/anna/Bilder", "/home/anna/physik"},
        {"/home/anna/physik/", true, "/home/anna/", "", "/home/anna/physik"},
        // from the desktop menu, whose working folder is the home folder
        {"/home/anna", true, "/home/anna", "/home/anna/Bilder", "/home/anna/Bilder/Weltbilder"},
        {"/home/anna/", true, "/home/anna", "", "/home/anna/Pictures/Weltbilder"},
        // folders where nobody looks for pictures, or cannot write
        {"/", true, "/home/anna", "/home/anna/Bilder", "/home/anna/Bilder/Weltbilder"},
        {"/home", true, "/home/anna", "", "/home/anna/Pictures/Weltbilder"},
        {"/usr/share", false, "/home/anna", "/home/anna/Bilder", "/home/anna/Bilder/Weltbilder"},
        // no home folder: where it is, if that is a place for them at all
        {"/srv/kurs", true, "", "", "/srv/kurs"},
        {"/", true, "", "", ""},
        {"/srv/kurs", false, "", "", ""},
    };
    for (const Case& c : cases) {
        const FolderFacts facts{c.current, c.writable, c.home, c.pictures};
        EXPECT_EQ(choose_pictures_folder(facts), fs::path(c.chosen)) << c.current << " " << c.home;
    }
}

// A stand-in for xdg-user-dir first on PATH answers as told.
class XdgUserDir : public ::testing::Test {
protected:
    XdgUserDir() : folder(fs::temp_directory_path() / ("xdg-user-dir-test-" + std::to_string(::getpid()))) {
        fs::create_directories(folder);
        const char* path = std::getenv("PATH");
        old_path = path != nullptr ? path : "";
        ::setenv("PATH", (folder.string() + ":" + old_path).c_str(), 1);
    }
    ~XdgUserDir() override {
        ::setenv("PATH", old_path.c_str(), 1);
        fs::remove_all(folder);
    }
    void answer(const std::string& script_body) {
        const fs::path tool = folder / "xdg-user-dir";
        std::ofstream(tool) << "#!/bin/sh\n" << script_body << "\n";
        fs::permissions(tool, fs::perms::owner_all);
    }
    fs::path folder;
    std::string old_path;
};

TEST_F(XdgUserDir, NamesThePicturesFolderItAnswersWith) {
    struct Case {
        const char* script;
        const char* folder;
    };
    const Case cases[] = {
        {"[ \"$1\" = PICTURES ] && echo /home/anna/Bilder", "/home/anna/Bilder"},
        // the home folder itself: no pictures folder is configured
        {"echo /home/anna", ""},
        {"echo /home/anna/", ""},
        {"exit 1", ""},
        {"echo relative/Bilder", ""},
        // a name with a shell's special characters is only a name
        {"echo '/home/anna/$(rm -rf x); Bilder'", "/home/anna/$(rm -rf x); Bilder"},
    };
    for (const Case& c : cases) {
        answer(c.script);
        EXPECT_EQ(frontends::xdg_pictures_folder("/home/anna"), fs::path(c.folder)) << c.script;
    }
    fs::remove(folder / "xdg-user-dir");
    ::setenv("PATH", folder.c_str(), 1);
    EXPECT_EQ(frontends::xdg_pictures_folder("/home/anna"), fs::path()) << "without the tool";
}

// No folder at all is said as such, with the folder that was no use; a
// folder that cannot be made is named with the reason.
TEST(PicturesFolder, AFolderThatCannotBeHadIsNamedInTheError) {
    std::string error;
    const std::string current = fs::current_path().lexically_normal().string();
    EXPECT_FALSE(frontends::make_pictures_folder(fs::path(), error));
    EXPECT_EQ(error, "no folder for pictures: the current folder " + current +
                         " is the root or not writable, and no home folder is known");
    EXPECT_FALSE(frontends::make_pictures_folder(fs::path(), error, frontends::Language::german));
    EXPECT_EQ(error, "kein Ordner f\u00fcr Bilder: der aktuelle Ordner " + current +
                         " ist die Wurzel oder nicht beschreibbar, und kein Home-Ordner ist bekannt");
    EXPECT_FALSE(frontends::make_pictures_folder("/proc/version/Weltbilder", error));
    EXPECT_EQ(error.rfind("/proc/version/Weltbilder: ", 0), 0u) << error;
}

}  // namespace
