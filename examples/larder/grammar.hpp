// larder's flags of the opt-in grammar, kept apart from the commands they
// belong to: each definer adds its command's flags and gives back what the
// action prints for them, a line each, only where they were given.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <argot/argot.hpp>

namespace larder {

/// What an action adds to its lines for the flags below.
using GrammarLines = std::function<void(argot::Context&)>;

/// install --cache SIZE: "install: cache=67108864".
inline GrammarLines defineInstallGrammar(argot::Cmd& c) {
  auto cache = c.flag<argot::ByteSize>(
      {.name = "cache",
       .usage = "the most disk space the download cache may take",
       .defaultValue = argot::ByteSize{64ULL << 20},
       .check = argot::between(argot::ByteSize{1ULL << 20}, argot::ByteSize{1ULL << 40})});
  return [=](argot::Context& x) {
    if (cache.given()) x.out("install: cache=" + std::to_string(cache->bytes));
  };
}

/// repo add --mirror URL WEIGHT, repeatable: "repo add: mirror=URL:WEIGHT" each.
inline GrammarLines defineRepoAddGrammar(argot::Cmd& c) {
  auto mirrors = c.flag<std::vector<std::string>>(
      {.name = "mirror",
       .usage = "another place to download from, and how often to use it",
       .valueNames = {"URL", "WEIGHT"}});
  return [=](argot::Context& x) {
    for (std::size_t i = 0; i + 1 < mirrors->size(); i += 2) {
      x.out("repo add: mirror=" + (*mirrors)[i] + ":" + (*mirrors)[i + 1]);
    }
  };
}

/// publish --note TEXT, repeatable, commas and all: "note: TEXT" each.
inline GrammarLines definePublishGrammar(argot::Cmd& c) {
  auto notes = c.flag<std::vector<std::string>>(
      {.name = "note", .usage = "a line for the release notes (repeatable)"});
  return [=](argot::Context& x) {
    for (const std::string& note : *notes) x.out("note: " + note);
  };
}

/// The tree's switches: unique prefixes of long flags, response files
/// ("@FILE"), and in larder.exe "/jobs:8", "/J 8", "/?". Its help writes
/// the forms every build reads, so both builds show one text.
inline argot::flags::Grammar rootGrammar() {
  return {.longPrefixes = true,
          .responseFiles = true,
          .slashes = argot::flags::Grammar::Slashes::OnWindows};
}

}  // namespace larder
