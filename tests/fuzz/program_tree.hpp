// The program's command tree for the fuzz targets: the one tree cmd::tree()
// wires, run input after input in one process (each invocation starts from
// the tree's defined state), with a fresh system for each input. Its twin
// gives the same subcommands as a table of entries built only when reached;
// the twin is derived from the program's tree (its root's record and flags,
// its children in order), so it follows the program's wiring by itself.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include <argot/command/command.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/platform/system.hpp>
#include <argot/testing/fake_system.hpp>
#include "../../cmd/root.hpp"

namespace argot::fuzz {

namespace detail {

inline void copyRecord(command::Command& to, const command::Command& from) {
  to.useLine = from.useLine;
  to.aliases = from.aliases;
  to.shortDescription = from.shortDescription;
  to.longDescription = from.longDescription;
  to.action = from.action;
  to.failingAction = from.failingAction;
  to.argumentCheck = from.argumentCheck;
  to.candidates = from.candidates;
  to.hidden = from.hidden;
}

/// The program's tree with its subcommands as a table, made once.
class TableTwin {
 public:
  TableTwin() {
    command::Command& program = cmd::tree();
    copyRecord(root, program);
    // The flags themselves are shared: the twin parses into the program's
    // variables, and each tree's invocations restore them.
    for (const auto& flag : program.flagTable().definitions()) root.flagTable().mustAdd(flag);
    for (const auto& flag : program.persistentTable().definitions()) {
      root.persistentTable().mustAdd(flag);
    }
    const std::vector<command::Command*>& children = program.children().all();
    records_.assign(children.begin(), children.end());
    aliases_.resize(records_.size());
    entries_.resize(records_.size());
    for (std::size_t i = 0; i < records_.size(); ++i) {
      const command::Command& r = *records_[i];
      for (const std::string& alias : r.aliases) aliases_[i].emplace_back(alias);
      entries_[i] = command::ChildEntry(r.useLine, r.shortDescription, aliases_[i], r.hidden,
                                        r.action || r.failingAction);
    }
    command::addChildTable(root, entries_, [this](const command::ChildEntry& entry) {
      auto built = std::make_unique<command::Command>();
      copyRecord(*built, *records_[static_cast<std::size_t>(&entry - entries_.data())]);
      return built;
    });
  }

  command::Command root;

 private:
  std::vector<const command::Command*> records_;
  std::vector<std::vector<std::string_view>> aliases_;
  std::vector<command::ChildEntry> entries_;
};

inline command::Command& tableTwin() {
  static TableTwin twin;
  return twin.root;
}

}  // namespace detail

struct ProgramTree {
  explicit ProgramTree(bool asTable = false)
      : root(asTable ? detail::tableTwin() : cmd::tree()) {
    // The twin is taken from the program's tree before that runs at all.
    (void)detail::tableTwin();
  }
  ProgramTree(const ProgramTree&) = delete;
  ProgramTree& operator=(const ProgramTree&) = delete;

  command::Command& root;
  testing::FakeSystem system;

  command::InvocationResult invoke(const command::Words& args) {
    return command::runInvocation(root, system, args, completion::builtIns());
  }

  /// The exit status the real program would end with.
  int exitStatus(const command::InvocationResult& result) const {
    if (system.exitStatus) return *system.exitStatus;
    return argot::command::exitStatus(result);
  }
};

}  // namespace argot::fuzz
