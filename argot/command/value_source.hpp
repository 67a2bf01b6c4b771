// A source of flag values beneath the environment, such as a configuration
// file: the command line wins over the environment, the environment over
// the source, the source over the built-in default. The framework knows
// only this interface; an add-on implements it and installs it on the root.
#pragma once

#include <string>

#include <argot/core/error.hpp>
#include <argot/flags/flag.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::command {

class Command;

/// Flag values from outside the command line and the environment. Installed
/// on the root (Command::valueSource); asked after the environment defaults
/// of every run of a program's command, and by completion.
class ValueSource {
 public:
  virtual ~ValueSource() = default;
  /// Sets the flags of the command's merged table that neither the command
  /// line nor the environment gave (see givesWayToPartner), marking each
  /// with the key it came from (Flag::sourceKey). Writes nothing: a failure
  /// is the returned error, which the run reports and completion ignores.
  virtual Status apply(Command& command) = 0;
  /// What help adds after a flag of the command, " (config install.jobs)",
  /// or nothing for a flag the source cannot set.
  virtual std::string helpNote(Command& command, const flags::Flag& flag) = 0;
  /// Where the source reads from, for the words "(set by ...)" of a clash
  /// that only the source made: "the configuration file larder.toml".
  virtual std::string origin(Command& command) = 0;
  /// The manual page's FILES section of the command as roff text (without
  /// the ".SH FILES" line), or nothing.
  virtual std::string filesSection(Command& command) = 0;
  /// What is wrong with how the program set the source up on root (a flag
  /// it names that is not there, say), as a definition fault; empty: nothing.
  virtual std::string definitionFault(Command& root) {
    (void)root;
    return {};
  }
};

}  // namespace argot::command

#pragma GCC visibility pop
