#include <argot/testing/fake_system.hpp>

namespace argot::testing {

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
    if (name == path) {
      content.append(text);
      return Status{};
    }
  }
  files.emplace_back(std::string(path), std::string(text));
  return Status{};
}

}  // namespace argot::testing
