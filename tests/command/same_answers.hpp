// Comparing two trees that should answer alike: the same invocation run on
// each, with everything a user sees compared.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "command/command.hpp"
#include "command/pipeline.hpp"
#include "platform/system.hpp"

namespace argot::command {

/// "[a][b]": the words of an invocation, for a trace.
inline std::string wordsLabel(const Words& words) {
  std::string text;
  for (const std::string& w : words) text += "[" + w + "]";
  return text;
}

/// The reached command, the outcome, both outputs and the exit status.
inline void expectSameAnswers(const InvocationResult& actual, const platform::FakeSystem& actualSystem,
                              const InvocationResult& expected,
                              const platform::FakeSystem& expectedSystem) {
  EXPECT_EQ(actual.reached->commandPath(), expected.reached->commandPath());
  EXPECT_EQ(actual.status.ok(), expected.status.ok());
  EXPECT_EQ(actualSystem.out.text, expectedSystem.out.text);
  EXPECT_EQ(actualSystem.err.text, expectedSystem.err.text);
  EXPECT_EQ(actualSystem.exitStatus, expectedSystem.exitStatus);
}

}  // namespace argot::command
