// The value source of a tree with configuration files turned on, shared by
// the part that needs no parser (what every run asks) and the part that
// reads TOML (only when a file is there). Private to argot::config.
#pragma once

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <argot/command/command.hpp>
#include <argot/command/detail/invocations.hpp>
#include <argot/command/detail/scopes.hpp>
#include <argot/command/value_source.hpp>
#include <argot/config/config.hpp>
#include <argot/config/detail/file.hpp>
#include <argot/core/detail/messages.hpp>
#include <argot/platform/system.hpp>

namespace argot::config::detail {

using command::Command;

class FileSource;

/// Reads the file at path (named on the command line, or the default one)
/// and sets the flags of the running command from it, checking every key
/// (defining the commands the file names, and no other).
Status applyFile(FileSource& source, Command& running, const std::string& path, bool named);
/// What the helper's init and show commands do.
Status runInit(FileSource& source, Command& init);
Status runShow(FileSource& source, Command& show);

bool builtIn(const flags::Flag& flag);

/// The value source of a tree with configuration files turned on.
class FileSource final : public command::ValueSource {
 public:
  explicit FileSource(FileOptions options) : options_(std::move(options)) {}

  const FileOptions& options() const { return options_; }

  // --- what the framework asks ---

  Status apply(Command& command) override {
    // init writes the file that would be read: none is there to read yet.
    if (isInit(command)) return {};
    std::optional<std::string> path = filePath(command);
    lastPath_ = path.value_or("");
    if (!path) return {};
    return applyFile(*this, command, *path, named_);
  }

  std::string helpNote(Command& command, const flags::Flag& flag) override {
    const std::optional<std::string> key = keyOf(command, flag);
    if (key) return " (config " + *key + ")";
    // The flag that names the file: which one is read without it.
    if (options_.defaultPath && namesTheFile(command.root(), flag)) {
      if (const std::optional<std::string> path = defaultPathOf(command.root()))
        return core::messages::configDefaultFileNote(*path);
    }
    return {};
  }

  /// Whether the flag is the root's that names the file.
  bool namesTheFile(Command& root, const flags::Flag& flag) const {
    if (options_.flag.empty() || flag.name != options_.flag) return false;
    const flags::FlagTable* persistent = root.existingTables()[1];
    return persistent != nullptr && persistent->lookup(flag.name) == &flag;
  }

  std::string origin(Command&) override {
    return "the configuration file " + core::messages::shownWord(lastPath_);
  }

  std::string definitionFault(Command& root) override {
    if (options_.flag.empty()) return {};
    const flags::FlagTable* persistent = root.existingTables()[1];
    if (persistent != nullptr && persistent->lookup(options_.flag) != nullptr) return {};
    const flags::FlagTable* local = root.existingTables()[0];
    const bool isLocal = local != nullptr && local->lookup(options_.flag) != nullptr;
    return core::messages::configFlagNotPersistent(options_.flag, isLocal);
  }

  std::string filesSection(Command& command) override {
    const std::string program = programName(command.root());
    std::string out = ".TP\n.I $XDG_CONFIG_HOME/" + program + "/config.toml\n";
    out += "The configuration file (~/.config/" + program +
           "/config.toml when XDG_CONFIG_HOME is not set; %APPDATA%\\e" + program +
           "\\econfig.toml on Windows)";
    if (!options_.flag.empty()) out += ", unless \\-\\-" + options_.flag + " names another";
    out += ". Its keys are the long names of the flags: those of " + program +
           " itself at the top, a command's under the table of its path, such as [" +
           exampleTable(command) +
           "]. The command line wins over the environment, and the "
           "environment over the file.\n";
    if (!options_.defaultPath && options_.flag.empty()) return {};  // no file to read
    if (!options_.defaultPath) {
      out = ".TP\n.I FILE\nThe configuration file that \\-\\-" + options_.flag +
            " names. Its keys are the long names of the flags: those of " + program +
            " itself at the top, a command's under the table of its path. The command line wins "
            "over the environment, and the environment over the file.\n";
    }
    return out;
  }

  /// A table to show as an example: the first child's whose table holds a
  /// key (the built-in commands' hold none).
  std::string exampleTable(Command& command) {
    Command& root = command.root();
    for (Command* child : children(root)) {
      if (child != root.helpCommand && !ownFlags(*child).empty()) return keyPart(child->name());
    }
    return "command";
  }

  // --- what the helper command asks ---

  /// The file the run reads (named or default), whether it was named, or nothing.
  std::optional<std::string> filePath(Command& command) {
    named_ = false;
    if (!options_.flag.empty()) {
      if (const flags::Flag* flag = mergedFlags(command).lookup(options_.flag)) {
        if (flag->changed || flag->setFromEnvironment) {
          // An empty name asks for no file at all.
          if (flag->value->text().empty()) return std::nullopt;
          named_ = true;
          return flag->value->text();
        }
      }
    }
    if (!options_.defaultPath) return std::nullopt;
    return defaultPathOf(command.root());
  }

  bool named() const { return named_; }

  std::optional<std::string> defaultPathOf(Command& root) {
    const std::optional<std::string> home = platform::configHome(root.system());
    if (!home) return std::nullopt;
#ifdef _WIN32
    const char* separator = "\\";
#else
    const char* separator = "/";
#endif
    return *home + separator + programName(root) + separator + "config.toml";
  }

  std::string programName(const Command& root) const {
    return options_.program.empty() ? std::string(root.name()) : options_.program;
  }

  /// The key of a flag shown in the command's help, or nothing when the
  /// file cannot set it.
  std::optional<std::string> keyOf(Command& command, const flags::Flag& flag) {
    if (!settable(command.root(), flag)) return std::nullopt;
    Command* definer = &command;
    for (Command* a = &command; a != nullptr; a = a->parent()) {
      const flags::FlagTable* persistent = a->existingTables()[1];
      if (persistent != nullptr && persistent->lookup(flag.name) == &flag) definer = a;
    }
    // The helper's own flags, and the built-in commands', are no keys.
    for (const Command* a = definer; a != nullptr; a = a->parent()) {
      if (isHelper(*a) || command::detail::Invocations::adoptedByInvocation(*a)) return std::nullopt;
    }
    return joinKey(tablePath(*definer), flag.name);
  }

  /// The table of a command's keys: "" for the root, "repo.add".
  static std::string tablePath(const Command& command) {
    if (command.parent() == nullptr) return {};
    return joinKey(tablePath(*command.parent()), command.name());
  }

  bool settable(Command& root, const flags::Flag& flag) const {
    if (builtIn(flag)) return false;
    // The flag that names the file cannot come from it.
    return !namesTheFile(root, flag);
  }

  /// The flags a command's table holds: its own and those it passes on,
  /// not those it inherits; in the order of definition.
  std::vector<flags::Flag*> ownFlags(Command& command) {
    std::vector<flags::Flag*> out;
    const auto tables = command.existingTables();
    // Those it passes on first: a root's are all of its settings.
    for (const flags::FlagTable* table : {tables[1], tables[0]}) {
      if (table == nullptr) continue;
      for (const auto& flag : table->definitions()) {
        if (!settable(command.root(), *flag) || inherited(command, *flag)) continue;
        if (std::find(out.begin(), out.end(), flag.get()) == out.end()) out.push_back(flag.get());
      }
    }
    return out;
  }

  /// The flag of a command's table by name: looked up, not listed, as a
  /// file's every key asks.
  flags::Flag* ownFlag(Command& command, std::string_view name) {
    const auto tables = command.existingTables();
    flags::Flag* flag = tables[1] != nullptr ? tables[1]->lookup(name) : nullptr;
    if (flag == nullptr && tables[0] != nullptr) flag = tables[0]->lookup(name);
    if (flag == nullptr || !settable(command.root(), *flag) || inherited(command, *flag))
      return nullptr;
    return flag;
  }

  static bool inherited(Command& command, const flags::Flag& flag) {
    for (Command* a = command.parent(); a != nullptr; a = a->parent()) {
      const flags::FlagTable* persistent = a->existingTables()[1];
      if (persistent != nullptr && persistent->lookup(flag.name) == &flag) return true;
    }
    return false;
  }

  /// The children whose flags a file may set: the program's commands, not
  /// the built-in ones an invocation attaches, nor the helper command.
  std::vector<Command*> children(Command& command) {
    std::vector<Command*> out;
    for (std::size_t i = 0; i < command.childCount(); ++i) {
      Command& child = command.child(i);
      if (command::detail::Invocations::adoptedByInvocation(child) || isHelper(child)) continue;
      out.push_back(&child);
    }
    return out;
  }

  /// The child a table names; only that one is built, however many
  /// children the command has.
  Command* childNamed(Command& command, std::string_view name) {
    for (std::size_t i = 0; i < command.childCount(); ++i) {
      if (command.childName(i) != name) continue;
      Command& child = command.child(i);
      if (command::detail::Invocations::adoptedByInvocation(child) || isHelper(child)) continue;
      return &child;
    }
    return nullptr;
  }

  void markHelper(const Command& helper) { helpers_.push_back(&helper); }
  void markInit(const Command& init) { inits_.push_back(&init); }
  bool isInit(const Command& command) const {
    return !inits_.empty() && std::find(inits_.begin(), inits_.end(), &command) != inits_.end();
  }
  bool isHelper(const Command& command) const {
    return std::find(helpers_.begin(), helpers_.end(), &command) != helpers_.end();
  }

 private:
  FileOptions options_;
  std::string lastPath_;
  bool named_ = false;
  std::vector<const Command*> helpers_;
  std::vector<const Command*> inits_;
};

}  // namespace argot::config::detail
