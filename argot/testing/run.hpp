// One invocation of a tree inside a test, answered as a fresh process of
// the program would answer it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <argot/command/command.hpp>
#include <argot/testing/fake_system.hpp>

#pragma GCC visibility push(default)  // what a shared libargot exports

namespace argot::testing {

/// What one invocation wrote and how it ended.
struct RunResult {
  std::string out;  ///< standard output
  std::string err;  ///< standard error
  int status = 0;   ///< 0, or the status of a reported error (as argot::execute)
};

/// Runs the words (without the program path) on the tree with the built-in
/// completion support, against a FakeSystem whose environment is env and
/// nothing else. Any number of runs of one tree answer as as many fresh
/// processes would.
RunResult run(command::Command& root, std::vector<std::string> words,
              std::vector<std::pair<std::string, std::string>> env = {});
/// The same on a fake the test has set up (its environment, files and
/// programs); what the invocation wrote is moved out of its streams. An
/// exit() the program makes (fatalCheck) ends the answer there, as a
/// process's exit would.
RunResult run(command::Command& root, std::vector<std::string> words, FakeSystem& system);

}  // namespace argot::testing

#pragma GCC visibility pop
