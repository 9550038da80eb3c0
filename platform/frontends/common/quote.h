// Pieces of the user's input echoed in messages: a script's words and lines,
// command-line values, paths. A piece may hold anything (an escape sequence
// that would colour the terminal, a megabyte of one word, bytes that are not
// UTF-8), so every message shows it the same way: control characters and
// bytes that are not UTF-8 as \xNN, and at most 80 characters of it.
#pragma once

#include <cstddef>
#include <string>

namespace frontends {

// How many characters of a piece a message shows; the cut is marked "…".
constexpr std::size_t echoed_characters = 80;

// The piece in double quotes, cut after its first 80 characters.
std::string quoted(const std::string& text);

// The piece as quoted shows it, without the quotes: for a word of the input
// inside a sentence of the message.
std::string shown_text(const std::string& text);

// A path in double quotes; a long one keeps its last 80 characters, since
// the end of a path says which file it is.
std::string quoted_path(const std::string& path);

// A path as the FILE of a "FILE:LINE: " message, shown as quoted_path shows
// it but without the quotes, in the form editors and terminals recognise.
std::string shown_path(const std::string& path);

}  // namespace frontends
