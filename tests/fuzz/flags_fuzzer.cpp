// The flag grammar: one FlagTable with boolean, text and integer flags parses
// the words of the input (fields separated by NUL bytes).
//
// Properties: the same words parse the same way into a fresh table; after a
// successful parse, writing every changed flag back as "--name=value", then
// "--" and the positional words, parses to the same state; positional words
// keep their order and come from the input; a help request needs a word that
// asks for help; error messages hold a line feed only when a word did.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <argot/flags/flag_table.hpp>
#include "fuzz_support.hpp"

namespace {

using argot::fuzz::fail;

struct Table {
  bool verbose = false;
  bool quiet = true;
  bool plain = false;
  std::string name;
  std::string tag = "none";
  long long count = 0;
  long long level = 3;
  argot::flags::FlagTable table{"fuzz"};

  Table() {
    table.defineBool(&verbose, "verbose", "v", false, "say more");
    table.defineBool(&quiet, "quiet", "q", true, "say less");
    table.defineBool(&plain, "plain", "", false, "no shorthand");
    table.defineString(&name, "name", "n", "", "a name");
    table.defineString(&tag, "tag", "", "none", "a tag");
    table.defineInt(&count, "count", "c", 0, "a count");
    table.defineInt(&level, "level", "l", 3, "a level");
  }

  /// Every flag with its changed mark and value text.
  std::string state() const {
    std::string text;
    for (const auto& flag : table.definitions()) {
      text += flag->name + (flag->changed ? "*" : "") + "=[" + flag->value->text() + "]\n";
    }
    text += "positional:";
    for (const std::string& word : table.positional()) text += " [" + word + "]";
    return text + "\n";
  }
};

std::string show(const std::vector<std::string>& words) {
  std::string text;
  for (const std::string& w : words) text += "[" + w + "] ";
  return text;
}

bool asksForHelp(const std::vector<std::string>& words) {
  for (const std::string& w : words) {
    // A long flag named help, with or without an "=" part.
    if (w == "--help" || w.rfind("--help=", 0) == 0) return true;
    if (w.size() >= 2 && w[0] == '-' && w[1] != '-' && w.find('h') != std::string::npos)
      return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> words = argot::fuzz::splitFields(data, size, 64);
  Table first;
  const argot::Status status = first.table.parse(words);
  const std::string state = first.state();

  Table second;
  const argot::Status again = second.table.parse(words);
  if (again.failed() != status.failed() || second.state() != state ||
      (status.failed() && (again.error().message() != status.error().message() ||
                           again.error().isHelpRequested() != status.error().isHelpRequested()))) {
    fail("the same words parse the same way", show(words));
  }

  if (status.failed()) {
    const argot::Error& error = status.error();
    if (error.isHelpRequested()) {
      if (!asksForHelp(words)) fail("help requested only by a help word", show(words));
    } else {
      if (error.message().empty()) fail("an error has a message", show(words));
      if (argot::fuzz::contains(error.message(), '\n') && !argot::fuzz::anyContains(words, '\n')) {
        fail("an error message is one line", show(words) + "\n" + error.message());
      }
    }
    return 0;
  }

  // Positional words are a subsequence of the input.
  std::size_t at = 0;
  for (const std::string& p : first.table.positional()) {
    while (at < words.size() && words[at] != p) ++at;
    if (at == words.size())
      fail("positional words come from the input in order", show(words) + "\n" + state);
    ++at;
  }

  // The canonical form of the parsed state parses to that state again.
  std::vector<std::string> canonical;
  for (const auto& flag : first.table.definitions()) {
    if (flag->changed) canonical.push_back("--" + flag->name + "=" + flag->value->text());
  }
  canonical.emplace_back("--");
  for (const std::string& p : first.table.positional()) canonical.push_back(p);
  Table third;
  const argot::Status reparsed = third.table.parse(canonical);
  if (reparsed.failed() || third.state() != state) {
    fail("the canonical form parses to the same state",
         show(words) + "\n" + state + "\ncanonical: " + show(canonical) + "\n" + third.state() +
             (reparsed.failed() ? "\nerror: " + reparsed.error().message() : ""));
  }
  return 0;
}
