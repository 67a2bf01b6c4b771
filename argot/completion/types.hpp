// The vocabulary of completion that a command tree speaks: the directive
// that ends every answer, a set of candidates, and the switches of the
// built-in completion support. Shared by command/ and completion/.
#pragma once

#include <optional>
#include <string>
#include <vector>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::completion {

/// The bit set that ends every completion answer.
enum CompletionDirective : unsigned {
  ShellCompDirectiveDefault = 0,
  ShellCompDirectiveError = 1,
  ShellCompDirectiveNoSpace = 2,
  ShellCompDirectiveNoFileComp = 4,
  ShellCompDirectiveFilterFileExt = 8,
  ShellCompDirectiveFilterDirs = 16,
  ShellCompDirectiveKeepOrder = 32,
};

constexpr CompletionDirective operator|(CompletionDirective a, CompletionDirective b) {
  return static_cast<CompletionDirective>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}

/// Candidates ("value" or "value\tdescription") and the directive for them.
struct Completions {
  /// The words offered, each "value" or "value\tdescription".
  std::vector<std::string> candidates;
  /// What the shell does with them (bits of CompletionDirective).
  CompletionDirective directive = ShellCompDirectiveDefault;
};

/// Options of the built-in completion support; all off by default.
struct CompletionOptions {
  /// No `completion` command is added to the tree.
  bool noCompletionCommand = false;
  /// The scripts' commands get no --no-descriptions flag.
  bool noNoDescriptionsFlag = false;
  /// Candidates are offered without their descriptions.
  bool noDescriptions = false;
  /// The `completion` command is there but hidden from help and completion.
  bool hiddenCompletionCommand = false;
  /// The directive of a command that completes nothing of its own; unset: the usual one.
  std::optional<CompletionDirective> defaultDirective;
  /// Adds `completion nushell`: a script that registers the program's completer.
  bool nushell = false;
  /// Adds `completion elvish`: a module that registers the program's completer.
  bool elvish = false;
  /// The bash and PowerShell scripts match a value as typed (bash's quoting
  /// writes "a\\,b" for "a,b") and insert a list flag's items as one word:
  /// "--exclude docs,t" TAB gives "docs,tests". Unset: off, and on for
  /// trees built with argot::Tree; false holds for both.
  std::optional<bool> listsAsTyped{};
  /// The `completion` scripts are the fast ones: the program answers each
  /// shell in the form it consumes (filtered, quoted, aligned), so a TAB
  /// costs the shell a fixed amount of work however many candidates there are.
  bool fastScripts = false;
};

}  // namespace argot::completion

#pragma GCC visibility pop
