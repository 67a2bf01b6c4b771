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
  Node(std::size_t index, std::string use, std::string description, command::Action action)
      : command(std::move(use), std::move(description), {}, std::move(action)), index(index) {}
  command::Command command;
  std::size_t index;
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
  /// under the root). A lazy tree defines each command's flags and children
  /// the first time they are needed (Command::define), as a large program
  /// would; the same tree either way.
  GeneratedTree(std::size_t commands, std::size_t fanOut, bool lazy = false)
      : commands_(commands),
        fanOut_(fanOut == 0 ? (commands == 0 ? 1 : commands) : fanOut),
        lazy_(lazy) {
    if (lazy_) {
      root.define([this](command::Command&) { attachChildren(0, root); });
    } else {
      attachChildren(0, root);
    }
  }
  GeneratedTree(const GeneratedTree&) = delete;
  GeneratedTree& operator=(const GeneratedTree&) = delete;

  command::Command root{"app", "A generated application", "A generated application."};

  std::size_t size() const { return commands_; }
  /// Command i (defining the lazy commands on the way to it).
  command::Command& at(std::size_t i) {
    command::Command* c = &root;
    for (const std::string& name : pathTo(i)) {
      for (command::Command* child : c->children()) {
        if (child->name() == name) {
          c = child;
          break;
        }
      }
    }
    return *c;
  }

  /// The names from below the root down to command i.
  command::Words pathTo(std::size_t i) const {
    command::Words path;
    for (; i != 0; i = (i - 1) / fanOut_) path.insert(path.begin(), commandName(i));
    return path;
  }

 private:
  /// Creates the children of command i, in order, each with its flags and
  /// children (up front, or deferred to its definer).
  void attachChildren(std::size_t i, command::Command& parent) {
    auto action = [](command::Command&, const command::Words&) {};
    const std::size_t first = i * fanOut_ + 1;
    for (std::size_t j = first; j < first + fanOut_ && j <= commands_; ++j) {
      Node& node = nodes_.emplace_back(j, commandName(j) + " [args]",
                                       "Generated command " + std::to_string(j), action);
      // Two pointers: small enough to be held without an allocation.
      if (lazy_) node.command.define([this, &node](command::Command&) { defineContents(node); });
      command::addChild(parent, node.command);
      // Up front: depth-first here gives the same children in the same order.
      if (!lazy_) defineContents(node);
    }
  }

  void defineContents(Node& node) {
    flags::FlagTable& table = node.command.flagTable();
    table.defineBool(&node.verbose, "verbose", "v", false, "say more");
    table.defineBool(&node.force, "force", "f", false, "do it anyway");
    table.defineBool(&node.dryRun, "dry-run", "", false, "show what would be done");
    table.defineString(&node.output, "output", "o", "", "where the result goes");
    table.defineInt(&node.count, "count", "n", 1, "how many times");
    attachChildren(node.index, node.command);
  }

  std::size_t commands_;
  std::size_t fanOut_;
  bool lazy_;
  std::deque<Node> nodes_;  // stable addresses: the tree points into it
};

}  // namespace argot::bench
