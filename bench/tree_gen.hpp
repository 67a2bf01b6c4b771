// A generated command tree for the benchmarks: a root and a given number of
// commands below it, each with five flags, numbered breadth-first so that
// command i hangs under command (i - 1) / fanOut (0 is the root).
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "command/command.hpp"

namespace argot::bench {

/// One generated command and the variables its flags are bound to.
struct Node {
  Node(std::string use, std::string description, command::Action action)
      : command(std::move(use), std::move(description), {}, std::move(action)) {}
  command::Command command;
  bool verbose = false;
  bool force = false;
  bool dryRun = false;
  std::string output;
  long long count = 0;
};

/// "c000042": fixed width, so that names sort in the order of their numbers.
inline std::string commandName(std::size_t i) {
  std::string digits = std::to_string(i);
  return "c" + std::string(digits.size() < 6 ? 6 - digits.size() : 0, '0') + digits;
}

class GeneratedTree {
 public:
  /// commands below the root; fanOut children at most per command (0: all
  /// under the root).
  GeneratedTree(std::size_t commands, std::size_t fanOut)
      : fanOut_(fanOut == 0 ? (commands == 0 ? 1 : commands) : fanOut) {
    auto action = [](command::Command&, const command::Words&) {};
    for (std::size_t i = 1; i <= commands; ++i) {
      Node& node = nodes_.emplace_back(commandName(i) + " [args]",
                                       "Generated command " + std::to_string(i), action);
      flags::FlagTable& table = node.command.flagTable();
      table.defineBool(&node.verbose, "verbose", "v", false, "say more");
      table.defineBool(&node.force, "force", "f", false, "do it anyway");
      table.defineBool(&node.dryRun, "dry-run", "", false, "show what would be done");
      table.defineString(&node.output, "output", "o", "", "where the result goes");
      table.defineInt(&node.count, "count", "n", 1, "how many times");
      command::addChild(parentOf(i), node.command);
    }
  }
  GeneratedTree(const GeneratedTree&) = delete;
  GeneratedTree& operator=(const GeneratedTree&) = delete;

  command::Command root{"app", "A generated application", "A generated application."};

  std::size_t size() const { return nodes_.size(); }
  command::Command& at(std::size_t i) { return i == 0 ? root : nodes_[i - 1].command; }

  /// The names from below the root down to command i.
  command::Words pathTo(std::size_t i) const {
    command::Words path;
    for (; i != 0; i = (i - 1) / fanOut_) path.insert(path.begin(), commandName(i));
    return path;
  }

 private:
  command::Command& parentOf(std::size_t i) { return at((i - 1) / fanOut_); }

  std::size_t fanOut_;
  std::deque<Node> nodes_;  // stable addresses: the tree points into it
};

}  // namespace argot::bench
