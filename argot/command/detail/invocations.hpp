// The command layer's access to the invocation bookkeeping of a tree, which
// the public interface of Command keeps to itself.
#pragma once

#include <memory>
#include <vector>

#include <argot/command/command.hpp>

namespace argot::command::detail {

struct Settlers;
struct RunTimeState;

/// What only a tree's root holds while the tree runs: made the first time
/// an invocation, an adoption or a system needs it, so that no other
/// command carries any of it.
struct TreeState {
  /// The built-in help command, while an invocation has one.
  Command* helpCommand = nullptr;
  /// The run-time commands (external commands, aliases), when asked for.
  std::shared_ptr<RunTimeState> runTime;
  /// The flags of the short definitions that ask on a terminal or open a
  /// file, registered by them; the pipeline settles those of each command
  /// it runs. Null (a tree without them pays nothing) unless there are some.
  std::shared_ptr<Settlers> settlers;
  /// The system of the tree's invocations; null: the process itself.
  platform::System* system = nullptr;
  /// The commands the root owns for the tree's lifetime (adopt()).
  std::vector<std::unique_ptr<Command>> owned;
  // The invocation bookkeeping: the number of the last invocation begun,
  // whether it runs, whether it reported a flag definition error, the
  // commands it touched and those it adopted.
  unsigned invocation = 0;
  bool running = false;
  bool definitionErrorReported = false;
  std::vector<Command*> touched;
  std::vector<std::unique_ptr<Command>> adoptedByInvocation;
};

class Invocations {
 public:
  /// The root's run-time state, made when first asked for.
  static TreeState& tree(Command& command) { return command.root().treeState(); }
  /// The same, without making it: null where nothing made it yet.
  static const TreeState* existingTree(const Command& command) { return command.root().tree_; }
  /// The tree's built-in help command, or null while it has none.
  static Command* helpCommand(const Command& command) {
    const TreeState* state = existingTree(command);
    return state != nullptr ? state->helpCommand : nullptr;
  }
  /// Whether the tree has flags to settle (detail::Settlers) at all.
  static bool hasSettlers(const Command& command) {
    const TreeState* state = existingTree(command);
    return state != nullptr && state->settlers != nullptr;
  }
  /// The word that named the command in this invocation, to record.
  static std::string& calledAs(Command& command) { return command.calledAs_; }
  /// Marks the command run by this invocation.
  static void markCalled(Command& command) { command.called_ = true; }
  /// Opens an invocation of the tree (see Command::beginInvocation).
  static void begin(Command& root) { root.beginInvocation(); }
  static void end(Command& root) { root.endInvocation(); }
  static void touch(Command& command) { command.touch(); }
  static bool markScopesMerged(Command& command) { return command.markScopesMerged(); }
  /// Whether the running invocation adopted the command or one it hangs
  /// from: the built-in help, completion and request commands and their
  /// children (the completion command's shells), not the program's.
  static bool adoptedByInvocation(const Command& command) {
    const TreeState* tree = existingTree(command);
    if (tree == nullptr) return false;
    const auto& adoptedList = tree->adoptedByInvocation;
    for (const Command* c = &command; c != nullptr; c = c->parent()) {
      for (const auto& adopted : adoptedList) {
        if (adopted.get() == c) return true;
      }
    }
    return false;
  }
  /// The root's mark that the running invocation reported a flag definition error.
  static bool& definitionErrorReported(Command& command) {
    return tree(command).definitionErrorReported;
  }
};

}  // namespace argot::command::detail
