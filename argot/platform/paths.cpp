#include <argot/platform/system.hpp>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace argot::platform {

namespace {

/// Opens a file for reading or (truncating) writing in binary mode; on
/// Windows by its wide name, so that any UTF-8 path opens as given.
std::FILE* openCFile(const std::filesystem::path& name, bool write) {
#ifdef _WIN32
  return _wfopen(name.c_str(), write ? L"wb" : L"rb");
#else
  return std::fopen(name.c_str(), write ? "wb" : "rb");
#endif
}

#ifdef _WIN32
// Whether the last part of a path is a name Windows keeps for a device in
// every folder, whatever follows a dot and with trailing blanks and dots
// dropped ("NUL", "nul.toml", "COM1 ", "CONIN$"), or the path is in the
// device namespace: such a path names no file, whatever the folder holds.
bool namesDevice(std::string_view path) {
  if (path.starts_with("\\\\.\\") || path.starts_with("//./")) return true;
  std::string_view last = path.substr(path.find_last_of("\\/:") + 1);
  while (!last.empty() && (last.back() == ' ' || last.back() == '.')) last.remove_suffix(1);
  std::string upper;
  for (const char c : last) upper += (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
  if (upper == "CONIN$" || upper == "CONOUT$") return true;
  std::string_view stem = std::string_view(upper).substr(0, upper.find('.'));
  while (!stem.empty() && stem.back() == ' ') stem.remove_suffix(1);
  if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL") return true;
  // COM1 to COM9 and LPT1 to LPT9, also with a superscript 1, 2 or 3.
  if (!(stem.starts_with("COM") || stem.starts_with("LPT"))) return false;
  const std::string_view number = stem.substr(3);
  return (number.size() == 1 && number[0] >= '1' && number[0] <= '9') || number == "\xC2\xB9" ||
         number == "\xC2\xB2" || number == "\xC2\xB3";
}
#endif

}  // namespace

PathKind System::pathKind(std::string_view path) {
  // From UTF-8, so that a Windows path outside the code page is read as given.
  const std::u8string bytes(path.begin(), path.end());
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(bytes, error);
  if (error || !std::filesystem::exists(status)) return PathKind::None;
  if (std::filesystem::is_directory(status)) return PathKind::Directory;
  return std::filesystem::is_regular_file(status) ? PathKind::File : PathKind::Special;
}

std::vector<DirectoryEntry> System::listDirectory(std::string_view path) {
  std::vector<DirectoryEntry> entries;
  std::error_code error;
  std::filesystem::directory_iterator it(std::u8string(path.begin(), path.end()), error);
  for (; !error && it != std::filesystem::directory_iterator(); it.increment(error)) {
    const std::u8string name = it->path().filename().u8string();
    entries.push_back({std::string(name.begin(), name.end()), it->is_directory(error)});
  }
  return entries;
}

FileContents System::readFile(std::string_view path, std::size_t limit) {
  FileContents contents;
  const auto unreadable = [&contents](int error) {
    contents.outcome = FileContents::Outcome::Unreadable;
    contents.reason = std::generic_category().message(error != 0 ? error : EIO);
    return contents;
  };
#ifdef _WIN32
  if (namesDevice(path)) {
    contents.outcome = FileContents::Outcome::Device;
    return contents;
  }
  const std::filesystem::path name(std::u8string(path.begin(), path.end()));
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(name, error);
  if (!std::filesystem::exists(status)) {
    // A path that cannot be looked at is not missing: it is unreadable.
    if (error && error != std::errc::no_such_file_or_directory &&
        error != std::errc::not_a_directory) {
      contents.outcome = FileContents::Outcome::Unreadable;
      contents.reason = error.message();
    } else {
      contents.outcome = FileContents::Outcome::Missing;
    }
    return contents;
  }
  if (!std::filesystem::is_regular_file(status)) {
    contents.outcome = FileContents::Outcome::NotAFile;
    return contents;
  }
  const std::uintmax_t size = std::filesystem::file_size(name, error);
  if (!error && size > limit) {
    contents.outcome = FileContents::Outcome::TooLarge;
    return contents;
  }
  errno = 0;
  std::FILE* in = _wfopen(name.c_str(), L"rb");
  if (in == nullptr) return unreadable(errno != 0 ? errno : EACCES);
  std::string bytes;
  if (!error) bytes.reserve(static_cast<std::size_t>(size));
  char piece[65536];
  while (bytes.size() <= limit) {
    const std::size_t got = std::fread(piece, 1, sizeof piece, in);
    bytes.append(piece, got);
    if (got < sizeof piece) break;
  }
  const bool failed = std::ferror(in) != 0;
  const int readError = errno;
  std::fclose(in);
  if (failed) return unreadable(readError);
#else
  // One open and one fstat, no C++ streams nor std::filesystem: a program
  // that asks for a file that is not there pays for one system call. Never
  // blocking, so that a FIFO at the path is refused, not waited on.
  const std::string name(path);
  const int fd = ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
  if (fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      contents.outcome = FileContents::Outcome::Missing;
      return contents;
    }
    return unreadable(errno);
  }
  struct stat status {};
  if (::fstat(fd, &status) != 0) {
    const int error = errno;
    ::close(fd);
    return unreadable(error);
  }
  if (!S_ISREG(status.st_mode)) {
    ::close(fd);
    contents.outcome = FileContents::Outcome::NotAFile;
    return contents;
  }
  if (static_cast<std::uintmax_t>(status.st_size) > limit) {
    ::close(fd);
    contents.outcome = FileContents::Outcome::TooLarge;
    return contents;
  }
  // In pieces, stopping one byte past the limit: a file that grew since
  // it was looked at is refused too, and no more is held than it has.
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  char piece[65536];
  while (bytes.size() <= limit) {
    const ssize_t got = ::read(fd, piece, sizeof piece);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      const int error = errno;
      ::close(fd);
      return unreadable(error);
    }
    if (got == 0) break;
    bytes.append(piece, static_cast<std::size_t>(got));
  }
  ::close(fd);
#endif
  if (bytes.size() > limit) {
    contents.outcome = FileContents::Outcome::TooLarge;
    return contents;
  }
  contents.bytes = std::move(bytes);
  return contents;
}

std::optional<std::string> System::createFile(std::string_view path, std::string_view text) {
  const std::filesystem::path name(std::u8string(path.begin(), path.end()));
  std::error_code error;
  if (std::filesystem::exists(std::filesystem::symlink_status(name, error))) return "it exists";
  if (name.has_parent_path()) {
    std::filesystem::create_directories(name.parent_path(), error);
    if (error) return error.message();
  }
  errno = 0;
  std::FILE* out = openCFile(name, true);
  if (out == nullptr) return std::generic_category().message(errno != 0 ? errno : EACCES);
  const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size();
  const int writeError = errno;
  if (std::fclose(out) != 0 || !written) {
    return std::generic_category().message(writeError != 0 ? writeError : EIO);
  }
  return std::nullopt;
}

std::optional<std::string> configHome(System& system) {
#ifdef _WIN32
  std::optional<std::string> appData = system.getEnv("APPDATA");
  if (!appData || appData->empty()) return std::nullopt;
  while (appData->size() > 1 && (appData->back() == '\\' || appData->back() == '/'))
    appData->pop_back();
  return appData;
#else
  std::optional<std::string> xdg = system.getEnv("XDG_CONFIG_HOME");
  if (xdg && !xdg->empty() && xdg->front() == '/') {
    while (xdg->size() > 1 && xdg->back() == '/') xdg->pop_back();
    return xdg;
  }
  std::optional<std::string> home = system.getEnv("HOME");
  if (!home || home->empty()) return std::nullopt;
  while (home->size() > 1 && home->back() == '/') home->pop_back();
  return *home + "/.config";
#endif
}

}  // namespace argot::platform
