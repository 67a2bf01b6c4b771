// The command layer's access to the invocation bookkeeping of a tree, which
// the public interface of Command keeps to itself.
#pragma once

#include <argot/command/command.hpp>

namespace argot::command::detail {

class Invocations {
 public:
  /// Opens an invocation of the tree (see Command::beginInvocation).
  static void begin(Command& root) { root.beginInvocation(); }
  static void end(Command& root) { root.endInvocation(); }
  static void touch(Command& command) { command.touch(); }
  static bool markScopesMerged(Command& command) { return command.markScopesMerged(); }
  /// Whether the running invocation adopted the command or one it hangs
  /// from: the built-in help, completion and request commands and their
  /// children (the completion command's shells), not the program's.
  static bool adoptedByInvocation(const Command& command) {
    const auto& adoptedList = command.root().adoptedByInvocation_;
    for (const Command* c = &command; c != nullptr; c = c->parent()) {
      for (const auto& adopted : adoptedList) {
        if (adopted.get() == c) return true;
      }
    }
    return false;
  }
  /// The root's mark that the running invocation reported a flag definition error.
  static bool& definitionErrorReported(Command& command) {
    return command.root().definitionErrorReported_;
  }
};

}  // namespace argot::command::detail
