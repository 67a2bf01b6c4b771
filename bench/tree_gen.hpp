// A generated command tree for the benchmarks: a root and a given number of
// commands below it, each with five flags, numbered breadth-first so that
// command i hangs under command (i - 1) / fanOut (0 is the root).
#pragma once

#include <algorithm>
#include <cstddef>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <argot/command/command.hpp>

namespace argot::bench {

/// How the commands are given to the framework: the same tree each way.
enum class Definition {
  upFront,  ///< every command whole, with its flags and children
  lazy,     ///< every command whole, its flags and children by a definer
  tables,   ///< each command's children as a table of entries, built when reached
};

/// The variables the flags of one generated command are bound to.
struct Node {
  explicit Node(std::size_t index) : index(index) {}
  std::size_t index;
  bool verbose = false;
  bool force = false;
  bool dryRun = false;
  std::string output;
  long long count = 0;
};

/// Writes the lead byte (unless 0) and n in at least `width` digits; returns
/// the size written.
constexpr std::size_t writeNumber(char* out, std::size_t n, char lead, std::size_t width) {
  char digits[20] = {};
  std::size_t size = 0;
  do {
    digits[size++] = static_cast<char>('0' + n % 10);
    n /= 10;
  } while (n != 0 || size < width);
  char* p = out;
  if (lead != 0) *p++ = lead;
  while (size != 0) *p++ = digits[--size];
  return static_cast<std::size_t>(p - out);
}

/// "c000042": fixed width, so that names sort in the order of their numbers.
inline std::string commandName(std::size_t i) {
  char text[24];
  return std::string(text, writeNumber(text, i, 'c', 6));
}
inline std::string useLineOf(std::size_t i) { return commandName(i) + " [args]"; }
inline std::string descriptionOf(std::size_t i) { return "Generated command " + std::to_string(i); }

/// Defines the five flags of a generated command.
inline void defineFlags(command::Command& command, Node& node) {
  flags::FlagTable& table = command.flagTable();
  table.defineBool(&node.verbose, "verbose", "v", false, "say more");
  table.defineBool(&node.force, "force", "f", false, "do it anyway");
  table.defineBool(&node.dryRun, "dry-run", "", false, "show what would be done");
  table.defineString(&node.output, "output", "o", "", "where the result goes");
  table.defineInt(&node.count, "count", "n", 1, "how many times");
}

inline void doNothing(command::Command&, const command::Words&) {}

class GeneratedTree {
 public:
  /// commands below the root; fanOut children at most per command (0: all
  /// under the root).
  GeneratedTree(std::size_t commands, std::size_t fanOut, Definition definition)
      : commands_(commands),
        fanOut_(fanOut == 0 ? (commands == 0 ? 1 : commands) : fanOut),
        definition_(definition) {
    if (definition_ == Definition::upFront) {
      attachChildren(0, root);
    } else {
      root.define([this](command::Command&) { attachChildren(0, root); });
    }
  }
  GeneratedTree(const GeneratedTree&) = delete;
  GeneratedTree& operator=(const GeneratedTree&) = delete;

  command::Command root{"app", "A generated application", "A generated application."};

  std::size_t size() const { return commands_; }
  /// Command i (defining or building only the commands on the way to it).
  command::Command& at(std::size_t i) {
    command::Command* c = &root;
    for (const std::string& name : pathTo(i)) {
      for (std::size_t k = 0; k < c->children().size(); ++k) {
        if (c->children().name(k) == name) {
          c = &c->children().at(k);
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
  /// A parent's table of entries and the texts they view.
  struct Table {
    std::unique_ptr<char[]> texts;
    std::vector<command::ChildEntry> entries;
    std::size_t first = 0;  // the number of the first entry
  };

  /// Attaches the children of command i, in order.
  void attachChildren(std::size_t i, command::Command& parent) {
    const std::size_t first = i * fanOut_ + 1;
    if (first > commands_) return;  // a leaf
    const std::size_t end = std::min(first + fanOut_, commands_ + 1);
    if (definition_ == Definition::tables) {
      attachTable(parent, first, end);
      return;
    }
    for (std::size_t j = first; j < end; ++j) {
      command::Command& child = whole_.emplace_back(useLineOf(j), descriptionOf(j), "", doNothing);
      command::addChild(parent, child);
      if (definition_ == Definition::lazy) {
        // Two pointers: small enough to be held without an allocation.
        child.define([this, j](command::Command& c) { defineContents(j, c); });
      } else {
        // Depth-first here gives the same children in the same order.
        defineContents(j, child);
      }
    }
  }

  void attachTable(command::Command& parent, std::size_t first, std::size_t end) {
    // One buffer for the texts of the whole table, written in place: making
    // a string for each would cost more than the rest of an invocation.
    constexpr std::string_view kArgs = " [args]";
    constexpr std::string_view kDescription = "Generated command ";
    constexpr std::size_t kMost = 8 + kArgs.size() + kDescription.size() + 20;
    Table& table = tables_.emplace_back();
    table.first = first;
    // Left unwritten, as make_unique_for_overwrite would (which libc++ 14 lacks).
    table.texts = std::unique_ptr<char[]>(new char[(end - first) * kMost]);
    table.entries.reserve(end - first);
    char* out = table.texts.get();
    for (std::size_t j = first; j < end; ++j) {
      char* use = out;
      out += writeNumber(out, j, 'c', 6);
      out += kArgs.copy(out, kArgs.size());
      char* description = out;
      out += kDescription.copy(out, kDescription.size());
      out += writeNumber(out, j, 0, 0);
      table.entries.emplace_back(
          std::string_view(use, static_cast<std::size_t>(description - use)),
          std::string_view(description, static_cast<std::size_t>(out - description)));
    }
    command::addChildTable(parent, table.entries, [this, &table](const command::ChildEntry& entry) {
      const std::size_t j = table.first + static_cast<std::size_t>(&entry - table.entries.data());
      auto command = std::make_unique<command::Command>(
          std::string(entry.useLine()), std::string(entry.shortDescription()), "", doNothing);
      // Its flags and children too only when needed.
      command->define([this, j](command::Command& c) { defineContents(j, c); });
      return command;
    });
  }

  void defineContents(std::size_t j, command::Command& command) {
    defineFlags(command, nodes_.emplace_back(j));
    attachChildren(j, command);
  }

  std::size_t commands_;
  std::size_t fanOut_;
  Definition definition_;
  // Stable addresses: the tree points into them.
  std::deque<command::Command> whole_;
  std::deque<Node> nodes_;
  std::deque<Table> tables_;
};

}  // namespace argot::bench
