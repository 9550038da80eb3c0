// What the build-time converters share: the command line NAME INPUT OUTPUT,
// a NAME that must be a C++ identifier, and an output written only once the
// input has been read in full, so a failed run leaves no half source for the
// build to pick up.
#pragma once

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

namespace converter {

// Thrown by a conversion; the message names what is wrong with the input.
struct Failure {
    std::string message;
};

inline bool valid_name(const std::string& name) {
    if (name.empty() || (name[0] >= '0' && name[0] <= '9')) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
    });
}

// The whole of a converter's main: convert takes the input's path, NAME and
// the input's file name (for the generated file's first line) and returns
// the text to write.
template <typename Convert>
int run(int argc, char** argv, const char* tool, const char* usage_files, Convert convert) {
    if (argc != 4 || !valid_name(argv[1])) {
        std::cerr << "usage: " << tool << " NAME " << usage_files << "   (NAME a C++ identifier)\n";
        return 2;
    }
    const std::string name = argv[1];
    const std::string input = argv[2];
    const std::string output = argv[3];
    try {
        const std::string text = convert(input, name, input.substr(input.find_last_of('/') + 1));
        std::ofstream out(output, std::ios::binary);
        out << text;
        out.close();
        if (!out) throw Failure{"cannot write " + output};
    } catch (const Failure& f) {
        std::cerr << tool << ": " << input << ": " << f.message << "\n";
        std::remove(output.c_str());
        return 1;
    }
    return 0;
}

}  // namespace converter
