// Response files: a word "@FILE" stands for the words FILE holds.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <argot/core/error.hpp>
#include <argot/platform/system.hpp>

namespace argot::flags {

/// The largest response file read, as for a configuration file.
inline constexpr std::size_t kResponseFileMaxBytes = std::size_t{1} << 20;
/// How deep response files may name response files.
inline constexpr std::size_t kResponseFileMaxDepth = 8;

/// Replaces each word "@FILE" before the first "--" by the words of FILE, in
/// place. A file holds one word a line, as written: blanks and quotes are
/// part of the word, an empty line is skipped, a line end may be "\r\n".
/// A line "@OTHER" names a further file (FILE:LINE in its errors), at most
/// kResponseFileMaxDepth deep and never one that is being read; a line "--"
/// ends the expansion for every later word, in the file and after it.
/// The bytes are UTF-8 (a byte-order mark is dropped) or UTF-16 with a
/// byte-order mark.
///   {"-v", "@args"}  with args "a b\n\n\"c\"\n" -> {"-v", "a b", "\"c\""}
///   {"@"}, {"--", "@args"}                      -> unchanged
/// Nothing read when no word begins with "@" (no allocation either).
Status expandResponseFiles(std::vector<std::string>& words, platform::System& system);

/// Whether expandResponseFiles would read a file for these words: one
/// before the first "--" is "@" and a name.
bool namesResponseFile(const std::vector<std::string>& words);

}  // namespace argot::flags
