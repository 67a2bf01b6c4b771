// A fresh copy of the program's command tree for each fuzzer input: an
// invocation changes the tree it runs on (built-in commands attached, help
// flags added), so no two inputs may share one. The records take their texts
// and actions from the definitions in cmd/; the wiring below repeats the one
// in cmd/root.cpp (children in this order, then the toggle flag) and must
// follow it when that changes. Given as a table, the four subcommands are
// entries built only when reached: the same program, answering the same.
#pragma once

#include <array>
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

struct ProgramTree {
  static void copyRecord(command::Command& to, const command::Command& from) {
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

  command::Command root;
  command::Command log;
  command::Command login;
  command::Command pull;
  command::Command push;
  bool toggle = false;
  testing::FakeSystem system;

 private:
  static inline const std::array<const command::Command*, 4> kRecords = {
      &cmd::logCmd, &cmd::loginCmd, &cmd::pullCmd, &cmd::pushCmd};
  std::array<std::vector<std::string_view>, 4> aliases_;
  std::array<command::ChildEntry, 4> entries_;

 public:
  explicit ProgramTree(bool asTable = false) {
    copyRecord(root, cmd::rootCmd);
    if (asTable) {
      attachTable();
    } else {
      copyRecord(log, cmd::logCmd);
      copyRecord(login, cmd::loginCmd);
      copyRecord(pull, cmd::pullCmd);
      copyRecord(push, cmd::pushCmd);
      command::addChild(root, {&log, &login, &pull, &push});
    }
    root.flagTable().defineBool(&toggle, "toggle", "t", false, "Help message for toggle");
  }
  ProgramTree(const ProgramTree&) = delete;
  ProgramTree& operator=(const ProgramTree&) = delete;

  command::InvocationResult invoke(const command::Words& args) {
    return command::runInvocation(root, system, args, completion::builtIns());
  }

  void attachTable() {
    for (std::size_t i = 0; i < kRecords.size(); ++i) {
      const command::Command& r = *kRecords[i];
      for (const std::string& alias : r.aliases) aliases_[i].emplace_back(alias);
      entries_[i] = command::ChildEntry(r.useLine, r.shortDescription, aliases_[i], r.hidden,
                                        r.action || r.failingAction);
    }
    command::addChildTable(root, entries_, [this](const command::ChildEntry& entry) {
      auto built = std::make_unique<command::Command>();
      copyRecord(*built, *kRecords[static_cast<std::size_t>(&entry - entries_.data())]);
      return built;
    });
  }

  /// The exit status the real program would end with.
  int exitStatus(const command::InvocationResult& result) const {
    if (system.exitStatus) return *system.exitStatus;
    return result.status.failed() ? 1 : 0;
  }
};

}  // namespace argot::fuzz
