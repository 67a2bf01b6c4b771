// The sink that writes each page as a file in a folder (argot/doc/pages.hpp).
#include <filesystem>
#include <fstream>
#include <system_error>

#include <argot/doc/pages.hpp>

namespace argot::doc {

FolderSink::FolderSink(std::string folder) : folder_(std::move(folder)) {}

Status FolderSink::write(std::string_view fileName, std::string_view text) {
  namespace fs = std::filesystem;
  // A page name is one file name: a separator would write outside the folder.
  if (fileName.empty() || fileName.find_first_of("/\\") != std::string_view::npos || fileName == "." ||
      fileName == "..") {
    return Error("invalid page file name \"" + std::string(fileName) + "\"");
  }
  const fs::path folder = fs::path(folder_);
  std::error_code failure;
  fs::create_directories(folder, failure);
  if (failure) return Error("cannot create " + folder_ + ": " + failure.message());
  const fs::path path = folder / fs::path(std::string(fileName));
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  out.close();
  if (!out) return Error("cannot write " + path.string());
  written_.push_back(path.string());
  return Status::success();
}

}  // namespace argot::doc
