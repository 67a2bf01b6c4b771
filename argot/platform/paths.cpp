#include <argot/platform/system.hpp>

#include <filesystem>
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

}  // namespace argot::platform
