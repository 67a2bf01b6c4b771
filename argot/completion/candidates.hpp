// Ready-made candidate functions for the common kinds of value: a fixed
// list, files of some extensions, directories.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <argot/command/command.hpp>
#include <argot/completion/types.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::completion {

/// Offers the values ("value" or "value\tdescription") whose value part
/// starts with the typed word, in the given order; no file names.
///   {"main\tthe main one", "extra"}, typed "m" -> "main\tthe main one", directive 4
command::CandidateFunction fixedValues(std::vector<std::string> values);

/// Offers the files with one of the extensions ("toml", a leading dot is
/// dropped) and the directories. No extensions: every file name.
///   {"toml", ".lock"} -> "toml", "lock", directive 8
///   {}                -> nothing, directive 0 (the shell's own file names)
command::CandidateFunction files(std::vector<std::string> extensions);

/// Offers directories only.
///   -> nothing, directive 16
command::CandidateFunction directories();

namespace detail {

/// Appends the candidates whose value part (before a tab) starts with the
/// typed word:
///   {"json\tJSON", "text"}, "j" -> "json\tJSON"
///   {"json\tJSON", "text"}, ""  -> both
void appendMatching(const std::vector<std::string>& values, std::string_view typed,
                    std::vector<std::string>& out);

/// The extensions as the filter-by-extension directive wants them: without
/// a leading dot, empty ones left out.
///   {".toml", "lock", ""} -> {"toml", "lock"}
std::vector<std::string> extensionFilters(const std::vector<std::string>& extensions);

/// The answer for files of the extensions (see files()).
Completions fileCompletions(std::vector<std::string> filters);

}  // namespace detail

}  // namespace argot::completion

#pragma GCC visibility pop
