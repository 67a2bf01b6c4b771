/*
 * Opens what a File value names and passes reads and writes on to it, rewording a failure so that
 * it carries the value's name and path. configureFile comes before openFile, which takes the mode
 * and the meaning of "-" from the stored options. The handle openFile leaves in the value is what
 * read and write then use.
 */
#include <argot/command/file.hpp>

#include <cerrno>
#include <system_error>

#include <argot/core/detail/messages.hpp>

namespace argot::command {

namespace {

/// Standard output as a file to write: the invocation's stream, so that a
/// console shows the text as the rest of the output.
class OutputFile final : public platform::OpenFile {
 public:
  explicit OutputFile(platform::Output& output) : output_(output) {}
  Result<std::size_t> read(char*, std::size_t) override {
    return Error(std::generic_category().message(EBADF));
  }
  Status write(std::string_view bytes) override { return output_.write(bytes); }

 private:
  // Not owned: the stream must outlive every File copy that shares this object.
  platform::Output& output_;
};

/// The system's text of a failed read or write, starting in lower case as
/// the reasons of an open do.
std::string lowered(std::string text) {
  // Lowers only a capital followed by a small letter: "Bad file" becomes "bad file", but "I/O
  // error" stays.
  if (text.size() > 1 && text[0] >= 'A' && text[0] <= 'Z' && text[1] >= 'a' && text[1] <= 'z') {
    text[0] = static_cast<char>(text[0] - 'A' + 'a');
  }
  return text;
}

}  // namespace

namespace detail {

void configureFile(File& file, const FileOptions& options, std::string name) {
  file.options_ = options;
  file.name_ = std::move(name);
}

bool opensAt(const File& file, OpenAt when) { return file.options_.when == when; }

Status openFile(File& file, platform::System& system) {
  // A repeated call changes nothing, so a file opened for writing is not emptied a second time.
  if (file.path_.empty() || file.file_ || file.directory_) return {};
  const bool reading = file.options_.mode == FileOptions::Mode::Read;
  if (file.isStandardStream()) {
    if (reading) {
      file.file_ = system.standardInput();
    } else {
      file.file_ = std::make_shared<OutputFile>(system.standardOutput());
    }
    return {};
  }
  platform::OpenRequest request;
  request.access = reading ? platform::OpenRequest::Access::Read
                   : file.options_.mode == FileOptions::Mode::Write
                       ? platform::OpenRequest::Access::Write
                       : platform::OpenRequest::Access::Append;
  request.text = !file.options_.binary;
  request.directories = file.options_.directories;
  request.special = file.options_.special;
  platform::OpenedFile opened = system.openFile(file.path_, request);
  // Tested before the null file below, so a directory counts as success with file_ left null.
  if (opened.directory) {
    file.directory_ = true;
    return {};
  }
  if (!opened.file) return Error{core::messages::cannotOpen(file.name_, file.path_, opened.reason)};
  file.file_ = std::move(opened.file);
  return {};
}

}  // namespace detail

Result<std::size_t> File::read(char* data, std::size_t size) const {
  // With nothing open, as for an empty path or a directory, the read reports the end, not an
  // error.
  if (!file_) return std::size_t{0};
  Result<std::size_t> got = file_->read(data, size);
  if (!got.ok()) return Error{core::messages::cannotRead(name_, path_, lowered(got.error().message()))};
  return got;
}

Result<std::string> File::read() const {
  std::string bytes;
  char piece[65536];
  for (;;) {
    Result<std::size_t> got = read(piece, sizeof piece);
    if (!got.ok()) return got.error();
    // Only a count of 0 ends the loop; a short piece just leads to another read.
    if (got.value() == 0) return bytes;
    bytes.append(piece, got.value());
  }
}

Status File::write(std::string_view bytes) const {
  // With nothing open the bytes are dropped and the write still succeeds; isOpen() tells the
  // difference.
  if (!file_) return {};
  Status written = file_->write(bytes);
  if (written.failed()) {
    return Error{core::messages::cannotWrite(name_, path_, lowered(written.error().message()))};
  }
  return {};
}

}  // namespace argot::command
