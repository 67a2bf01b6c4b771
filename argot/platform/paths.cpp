#include <argot/platform/system.hpp>

#include <cerrno>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace argot::platform {

PathKind System::pathKind(std::string_view path) {
  // From UTF-8, so that a Windows path outside the code page is read as given.
  const std::u8string bytes(path.begin(), path.end());
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(bytes, error);
  if (error || !std::filesystem::exists(status)) return PathKind::None;
  return std::filesystem::is_directory(status) ? PathKind::Directory : PathKind::File;
}

FileContents System::readFile(std::string_view path, std::size_t limit) {
  const std::filesystem::path name(std::u8string(path.begin(), path.end()));
  FileContents contents;
  std::error_code error;
  const std::filesystem::file_status status = std::filesystem::status(name, error);
  if (!std::filesystem::exists(status)) {
    // A path that cannot be looked at (a folder on the way without search
    // permission) is not missing: it is unreadable.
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
  std::ifstream in(name, std::ios::binary);
  if (!in) {
    contents.outcome = FileContents::Outcome::Unreadable;
    contents.reason = std::generic_category().message(errno != 0 ? errno : EACCES);
    return contents;
  }
  // In pieces, stopping one byte past the limit: a file that grew since
  // it was looked at is refused too, and no more is held than it has.
  std::string bytes;
  if (!error) bytes.reserve(static_cast<std::size_t>(size));
  char piece[65536];
  while (bytes.size() <= limit) {
    in.read(piece, sizeof piece);
    bytes.append(piece, static_cast<std::size_t>(in.gcount()));
    if (!in) break;
  }
  if (in.bad()) {
    contents.outcome = FileContents::Outcome::Unreadable;
    contents.reason = std::generic_category().message(errno != 0 ? errno : EIO);
    return contents;
  }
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
  std::ofstream out(name, std::ios::binary);
  if (!out) return std::generic_category().message(errno != 0 ? errno : EACCES);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) return std::generic_category().message(errno != 0 ? errno : EIO);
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
