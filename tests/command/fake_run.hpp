// One invocation of a tree against a FakeSystem the test has set up (a
// terminal with lines typed at it, standard input, files), and what it wrote.
#pragma once

#include <string>
#include <vector>

#include <argot/command/pipeline.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/testing/fake_system.hpp>

namespace argot_tests {

struct Answer {
  std::string out;
  std::string err;
  int status = 0;
  std::vector<bool> hidden;  // one per line read: whether it was read hidden
};

inline Answer runOn(argot::command::Command& root, argot::testing::FakeSystem& system,
                    const std::vector<std::string>& words) {
  const argot::command::InvocationResult result =
      argot::command::runInvocation(root, system, words, argot::completion::builtIns());
  return {system.out.text, system.err.text, result.status.failed() ? 1 : 0, system.readsHidden};
}

/// The first line of a text, without its line feed.
inline std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

}  // namespace argot_tests
