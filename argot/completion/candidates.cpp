/*
 * Builds the functions that a command or flag calls to answer a completion request. Each factory
 * returns a closure that owns its data, and each answer pairs a list with a directive for the
 * shell. For files the list carries extensions, not candidates, and the shell does the matching;
 * fixed values are matched here.
 */
#include <argot/completion/candidates.hpp>

#include <utility>

namespace argot::completion {

namespace detail {

void appendMatching(const std::vector<std::string>& values, std::string_view typed,
                    std::vector<std::string>& out) {
  for (const std::string& value : values) {
    // Without a tab, find gives npos and substr keeps the whole value. The description takes no
    // part in the match, but it is passed on with the candidate.
    const std::string_view word = std::string_view(value).substr(0, value.find('\t'));
    if (word.starts_with(typed)) out.push_back(value);
  }
}

std::vector<std::string> extensionFilters(const std::vector<std::string>& extensions) {
  std::vector<std::string> filters;
  filters.reserve(extensions.size());
  for (const std::string& extension : extensions) {
    std::string_view filter = extension;
    // Drops one dot at most: ".toml" becomes "toml", "..x" becomes ".x", and "." becomes empty and
    // is left out.
    if (filter.starts_with('.')) filter.remove_prefix(1);
    if (!filter.empty()) filters.emplace_back(filter);
  }
  return filters;
}

Completions fileCompletions(std::vector<std::string> filters) {
  // Without extensions the filter directive would mean different things to
  // different shells (some would list directories only); the default
  // directive lets every shell offer all file names.
  if (filters.empty()) return {{}, ShellCompDirectiveDefault};
  return {std::move(filters), ShellCompDirectiveFilterFileExt};
}

}  // namespace detail

command::CandidateFunction fixedValues(std::vector<std::string> values) {
  return [values = std::move(values)](command::Command&, const command::Words&,
                                      std::string_view typed) {
    Completions result{{}, ShellCompDirectiveNoFileComp};
    detail::appendMatching(values, typed, result.candidates);
    return result;
  };
}

command::CandidateFunction files(std::vector<std::string> extensions) {
  // The filters are worked out once, here; each call then passes a copy, so the closure can answer
  // again.
  return [filters = detail::extensionFilters(extensions)](command::Command&, const command::Words&,
                                                          std::string_view) {
    return detail::fileCompletions(filters);
  };
}

command::CandidateFunction directories() {
  return [](command::Command&, const command::Words&, std::string_view) {
    return Completions{{}, ShellCompDirectiveFilterDirs};
  };
}

}  // namespace argot::completion
