// Reference pages written from a command tree: a roff manual page (man(7))
// and a Markdown page per available command, with the same content as the
// help: name, synopsis, description, options, inherited options and the
// commands around it. Like rendering the help, writing a page merges the
// command's flag scopes and adds its help flag: call these between
// invocations, as a generator run at build time does.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <argot/command/command.hpp>
#include <argot/core/error.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::doc {

/// The fixed parts of a manual page's title line. The date is given, not
/// read from the clock, so that a build writes the same pages every time.
struct ManOptions {
  /// The manual section, "1" for user commands.
  std::string section = "1";
  std::string date;    ///< "2026-12-21"
  std::string source;  ///< "kelvane-cli 0.1.0"
  /// The manual's name, in the centre of the title line.
  std::string manual = "User Commands";
};

/// The commands that get a page: the command itself and, depth first in
/// name order, every available descendant (hidden ones and help commands
/// skipped, with their subtrees).
std::vector<command::Command*> documentedCommands(command::Command& root);

/// The page's base name: the command path joined by hyphens ("kelvane-cli-log").
std::string pageName(const command::Command& command);

/// The manual page of one command, as roff text for man(7).
std::string manPage(command::Command& command, const ManOptions& options);

/// The same content as Markdown, linking parent and children as "<name>.md".
std::string markdownPage(command::Command& command);

/// Where a set of pages goes: one named text at a time.
class PageSink {
 public:
  virtual ~PageSink() = default;
  /// Stores the page under the file name ("kelvane-cli-log.1").
  virtual Status write(std::string_view fileName, std::string_view text) = 0;
};

/// The common sink: each page becomes the file of that name in a folder,
/// created (with its parents) on the first write and written whole, bytes as
/// given (no newline translation). A file that is there is replaced.
///   FolderSink sink("build/man/man1");
///   Status written = writeManPages(root, {"1", "2026-12-21", "tool 1.0"}, sink);
class FolderSink : public PageSink {
 public:
  /// A sink that writes into this folder (made when the first page is written).
  explicit FolderSink(std::string folder);
  /// Fails, naming the file, when the folder cannot be made or the file
  /// cannot be written in full.
  Status write(std::string_view fileName, std::string_view text) override;
  /// The paths written so far, in order.
  const std::vector<std::string>& written() const { return written_; }

 private:
  std::string folder_;
  std::vector<std::string> written_;
};

/// Writes manPage() of every documented command as "<pageName>.<section>";
/// stops at the first failed write and returns it.
Status writeManPages(command::Command& root, const ManOptions& options, PageSink& sink);
/// Writes markdownPage() of every documented command as "<pageName>.md".
Status writeMarkdownPages(command::Command& root, PageSink& sink);

namespace detail {

/// Text made safe for a roff text line:
///   "a\\b"      -> "a\\eb"     (a backslash is an escape)
///   ".x" / "'x" -> "\\&.x"     (a leading dot or quote is a request)
///   "--name"    -> "\\-\\-name" with hyphens = true (option words)
///   "a-b"       -> "a-b"       with hyphens = false (prose)
std::string roffEscape(std::string_view text, bool hyphens);

}  // namespace detail

}  // namespace argot::doc

#pragma GCC visibility pop
