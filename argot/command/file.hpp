// A file as the value of a flag or an argument: the framework opens what the
// word names, while the command line is read or just before the action
// runs, and reports a failure as an error that names the flag; the action
// gets the open file.
//
//   auto manifest = c.flag<argot::File>({.name = "manifest", .file = {.binary = true}});
//   c.run([=](argot::Context& x) -> argot::Status {
//     argot::Result<std::string> bytes = manifest->read();
//     ...
//   });
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <argot/core/error.hpp>
#include <argot/flags/values.hpp>
#include <argot/platform/system.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::command {

/// When a file value opens what it names.
enum class OpenAt {
  Parse,   ///< while the command line is read, before any flag rule or check
  Action,  ///< after every rule and check, just before the hooks and the action
};

/// How a file value opens what it names (FlagSpec::file, ArgSpec::file).
struct FileOptions {
  /// What the file is opened for.
  enum class Mode {
    Read,    ///< an existing file; "-" is standard input
    Write,   ///< created or emptied; "-" is standard output
    Append,  ///< created or written at its end; "-" is standard output
  };
  /// Read (the default), write or append.
  Mode mode = Mode::Read;
  /// Bytes as they are; text (the default) reads "\r\n" as "\n" and writes
  /// "\n" as "\r\n" on Windows, and is the same as binary elsewhere.
  bool binary = false;
  /// When it is opened.
  OpenAt when = OpenAt::Parse;
  /// A directory is taken as the value (its path, nothing opened) instead
  /// of being refused with "is a directory".
  bool directories = false;
  /// A FIFO or a device is opened (never waiting for its other end)
  /// instead of being refused with "not a regular file".
  bool special = false;
  /// "-" is the path "-" instead of a standard stream.
  bool noDash = false;
};

class File;
namespace detail {
/// Gives a file value its options and the name its errors show ("--out", "FILE").
void configureFile(File& file, const FileOptions& options, std::string name);
/// Opens what the value names, unless it names nothing or is open already.
Status openFile(File& file, platform::System& system);
/// Whether the value opens at that point.
bool opensAt(const File& file, OpenAt when);
}  // namespace detail

/// A file named on the command line, opened by the framework. Empty when
/// nothing was given and the default names nothing.
class File {
 public:
  File() = default;
  /// A default path: `.value = "-"` reads standard input unless a file is given.
  File(std::string path) : path_(std::move(path)) {}  // NOLINT: a path where a file is written
  /// The same from a literal.
  File(const char* path) : path_(path) {}  // NOLINT: a path where a file is written

  /// The path as given ("-" for a standard stream).
  const std::string& path() const { return path_; }
  /// Whether a path was given (or defaulted).
  bool given() const { return !path_.empty(); }
  /// Whether the value is standard input or output ("-").
  bool isStandardStream() const { return path_ == "-" && !options_.noDash; }
  /// Whether the value names a directory (where the options allow one).
  bool isDirectory() const { return directory_; }
  /// Whether a file is open behind the value.
  bool isOpen() const { return static_cast<bool>(file_); }

  /// Everything left to read, or an error naming the flag and the system's reason.
  Result<std::string> read() const;
  /// At most size bytes: the count read, 0 at the end.
  Result<std::size_t> read(char* data, std::size_t size) const;
  /// Writes every byte, or an error naming the flag and the system's reason.
  Status write(std::string_view bytes) const;
  /// The open file itself, or null.
  platform::OpenFile* handle() const { return file_.get(); }

  /// Two values are equal when they name the same path.
  friend bool operator==(const File& a, const File& b) { return a.path_ == b.path_; }

 private:
  friend struct flags::ValueTraits<File>;
  friend void detail::configureFile(File& file, const FileOptions& options, std::string name);
  friend Status detail::openFile(File& file, platform::System& system);
  friend bool detail::opensAt(const File& file, OpenAt when);

  std::string path_;
  FileOptions options_;
  std::string name_;
  // Shared: a value is copied while it is set, and the last copy closes it.
  std::shared_ptr<platform::OpenFile> file_;
  bool directory_ = false;
};

}  // namespace argot::command

namespace argot::flags {
/// A file value's word is its path; help shows "file".
template <>
struct ValueTraits<command::File> {
  /// The type help shows.
  static constexpr std::string_view typeName = "file";
  /// A path: completion offers file names.
  static constexpr bool completesFiles = true;
  /// Takes the word as the path; nothing is opened yet.
  static std::optional<std::string> parse(std::string_view text, command::File& out) {
    out.path_.assign(text);
    out.file_.reset();
    out.directory_ = false;
    return std::nullopt;
  }
  /// The path.
  static std::string text(const command::File& value) { return value.path_; }
};
}  // namespace argot::flags

namespace argot {
using command::File;
using command::FileOptions;
using command::OpenAt;
}  // namespace argot

#pragma GCC visibility pop
