// Where a window puts the pictures it saves (F12 snapshots, printouts): the
// folder the program was started in, where that is a sensible place for
// them, or else the user's pictures folder.
#pragma once

#include <filesystem>
#include <string>

#include "common/language.h"

namespace frontends {

// What the choice depends on, gathered by pictures_folder().
struct FolderFacts {
    std::filesystem::path current;   // the current folder, absolute
    bool current_writable = false;
    std::filesystem::path home;      // $HOME; empty when unknown
    std::filesystem::path pictures;  // the XDG pictures folder; empty when unknown
};

// The current folder when it is writable and is neither /, nor the home
// folder, nor the folder above it: a program started from a desktop menu
// (whose working folder is the home folder) or from a folder of no use
// puts its pictures into a "Weltbilder" folder inside the pictures folder,
// or inside $HOME/Pictures when there is none. Without a home folder the
// current folder stays when it is writable and not /; else there is no
// folder for pictures (the empty path).
std::filesystem::path choose_pictures_folder(const FolderFacts& facts);

// The XDG pictures folder as `xdg-user-dir PICTURES` names it, run without a
// shell; empty when the tool is missing, fails, or answers with the home
// folder itself (its answer for a folder that is not configured).
std::filesystem::path xdg_pictures_folder(const std::filesystem::path& home);

// choose_pictures_folder for this process; the home folder is $HOME or,
// without it, the one the user's account names.
std::filesystem::path pictures_folder();

// Makes sure `folder` exists, creating it and its parents; false with the
// reason in error, naming the folder (or, for the empty path, why there is
// none, in `language`).
bool make_pictures_folder(const std::filesystem::path& folder, std::string& error,
                          Language language = Language::english);

}  // namespace frontends
