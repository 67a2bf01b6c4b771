// A System in memory, for running a tree inside a test: what it writes is
// kept, its environment and files are lists, and exit() records the status.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <argot/platform/system.hpp>

namespace argot::testing {

/// A System whose streams, environment and files are in memory.
class FakeSystem : public platform::System {
 public:
  platform::Output& standardOutput() override { return out; }
  platform::Output& standardError() override { return err; }
  std::optional<std::string> getEnv(std::string_view name) override;
  std::optional<Status> appendToFile(std::string_view path, std::string_view text) override;
  bool startedFromExplorer() override { return fromExplorer; }
  void sleepSeconds(unsigned seconds) override { slept += seconds; }
  void exit(int status) override {
    if (!exitStatus) exitStatus = status;
  }

  platform::StringOutput out;
  platform::StringOutput err;
  std::vector<std::pair<std::string, std::string>> env;
  std::vector<std::pair<std::string, std::string>> files;  // path, content
  bool fromExplorer = false;
  unsigned slept = 0;
  std::optional<int> exitStatus;
};

}  // namespace argot::testing
