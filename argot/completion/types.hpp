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
  std::vector<std::string> candidates;
  CompletionDirective directive = ShellCompDirectiveDefault;
};

/// Options of the built-in completion support; all off by default.
struct CompletionOptions {
  bool noCompletionCommand = false;
  bool noNoDescriptionsFlag = false;
  bool noDescriptions = false;
  bool hiddenCompletionCommand = false;
  std::optional<CompletionDirective> defaultDirective;
  /// Adds `completion nushell`: a script that registers the program's completer.
  bool nushell = false;
  /// Adds `completion elvish`: a module that registers the program's completer.
  bool elvish = false;
  /// The bash and PowerShell scripts match a value as typed (bash's quoting
  /// writes "a\\,b" for "a,b") and insert a list flag's items as one word:
  /// "--exclude docs,t" TAB gives "docs,tests". On for trees built with
  /// argot::Tree.
  bool listsAsTyped = false;
  /// The `completion` scripts are the fast ones: the program answers each
  /// shell in the form it consumes (filtered, quoted, aligned), so a TAB
  /// costs the shell a fixed amount of work however many candidates there are.
  bool fastScripts = false;
};

}  // namespace argot::completion

#pragma GCC visibility pop
