// Configuration files: every flag of a tree settable from a TOML file, beneath
// the environment and the command line. A separate library (argot::config),
// so that argot::argot keeps to the standard library.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>

#include <argot/command/builder.hpp>
#include <argot/command/command.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::config {

/// Where a tree's configuration file comes from. Keys are flags' long names:
/// the root's persistent flags at the top of the file, another command's
/// flags (its own and those it passes on) under the table of its path
/// ("[install]", "[repo.add]").
struct FileOptions {
  /// The long name of a flag of the program's own (a persistent string flag
  /// of the root) that names the file; empty: no flag names it. A file it
  /// names must exist and be readable.
  std::string flag{};
  /// Whether the default path is read when no flag names a file:
  /// $XDG_CONFIG_HOME/PROGRAM/config.toml (else ~/.config/...), on Windows
  /// %APPDATA%\PROGRAM\config.toml. A default path that does not exist is
  /// no file.
  bool defaultPath = true;
  /// PROGRAM in the default path; empty: the root's name.
  std::string program{};
  /// Files larger than this are refused before they are parsed.
  std::size_t maxBytes = std::size_t{1} << 20;
};

/// The limits that keep a hostile file to bounded time and memory: a key of
/// more parts, or values nested deeper, are refused before parsing.
inline constexpr std::size_t kMaxKeyParts = 16;
inline constexpr std::size_t kMaxNesting = 32;

/// The value source that reads a tree's configuration file, for the
/// tree's settings (see argot/command/value_source.hpp):
///   argot::Tree tree{"larder", "...", {.valueSource = argot::config::file({.flag = "config"})},
///                    defineRoot};
std::shared_ptr<command::ValueSource> file(FileOptions options = {});

/// Turns configuration files on for the tree of a root in the record style:
///   argot::config::enable(rootCmd, {.flag = "config"});
void enable(command::Root& root, FileOptions options = {});

/// The default path of the tree's file for this system, or nothing when the
/// user's configuration folder is unknown (no HOME, no APPDATA). The root
/// must have configuration files turned on.
std::optional<std::string> defaultPath(command::Command& root);

/// Adds a command (named `name`) under parent with two children: `init`
/// writes a commented file holding every settable key with its type,
/// default and description (to the file that would be read, or with
/// --stdout to standard output), and `show` prints the effective value of
/// every key and where it came from. The root must have configuration
/// files turned on.
void addCommand(command::Command& parent, std::string name = "config");
/// The same in the builder: argot::config::addCommand(c, "settings").
void addCommand(command::Cmd& parent, std::string name = "config");

}  // namespace argot::config

#pragma GCC visibility pop
