#include <argot/testing/fake_system.hpp>

#include <algorithm>

namespace argot::testing {

namespace {

// Appends what fits before the fault's limit; the fault's error when
// anything did not fit.
Status appendLimited(std::string& content, std::string_view bytes,
                     const std::optional<WriteFault>& fault) {
  if (!fault) {
    content.append(bytes);
    return {};
  }
  const std::size_t room =
      fault->afterBytes > content.size() ? fault->afterBytes - content.size() : 0;
  content.append(bytes.substr(0, std::min(room, bytes.size())));
  if (bytes.size() > room) return Error(fault->message);
  return {};
}

}  // namespace

Status FakeOutput::write(std::string_view bytes) { return appendLimited(text, bytes, fault); }

// The last entry of a name wins, as when a variable is set again later.
std::optional<std::string> FakeSystem::getEnv(std::string_view name) {
  for (auto it = env.rbegin(); it != env.rend(); ++it) {
    if (it->first == name) return it->second;
  }
  return std::nullopt;
}

// Every path can be opened; the first entry of a path is its content.
std::optional<Status> FakeSystem::appendToFile(std::string_view path, std::string_view text) {
  for (auto& [name, content] : files) {
    if (name == path) return appendLimited(content, text, fileFault);
  }
  files.emplace_back(std::string(path), std::string());
  return appendLimited(files.back().second, text, fileFault);
}

}  // namespace argot::testing
