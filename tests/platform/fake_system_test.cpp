/*
 * Checks the in-memory system's environment, files, output streams, exit and sleep. Each test
 * makes its own FakeSystem, sets its public fields where it needs a starting state, calls the
 * system's methods and reads the results or fields back. Write limits add up over successive
 * calls, so the order of writes decides which one fails.
 */
#include <gtest/gtest.h>

#include <argot/platform/system.hpp>
#include <argot/testing/fake_system.hpp>

namespace argot::platform {
namespace {

TEST(FakeSystem, GetEnvFindsTheLastEntryOfAName) {
  testing::FakeSystem system;
  system.env = {{"A", "1"}, {"B", ""}, {"A", "2"}};
  EXPECT_EQ(system.getEnv("A"), std::optional<std::string>("2"));
  // An entry with an empty value counts as set, unlike a missing name, which gives nullopt.
  EXPECT_EQ(system.getEnv("B"), std::optional<std::string>(""));
  EXPECT_EQ(system.getEnv("C"), std::nullopt);
  EXPECT_EQ(system.getEnv("a"), std::nullopt);  // names are case-sensitive
}

TEST(FakeSystem, AppendToFileCreatesThenAppends) {
  testing::FakeSystem system;
  auto first = system.appendToFile("debug.log", "one\n");
  ASSERT_TRUE(first.has_value());
  EXPECT_TRUE(first->ok());
  auto second = system.appendToFile("debug.log", "two\n");
  ASSERT_TRUE(second.has_value());
  EXPECT_TRUE(second->ok());
  auto other = system.appendToFile("other.log", "x");
  ASSERT_TRUE(other.has_value());
  using Files = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(system.files, (Files{{"debug.log", "one\ntwo\n"}, {"other.log", "x"}}));
}

TEST(FakeSystem, AppendToFileKeepsExistingContent) {
  testing::FakeSystem system;
  system.files = {{"f", "old\n"}};
  ASSERT_TRUE(system.appendToFile("f", "new\n").has_value());
  EXPECT_EQ(system.files.at(0).second, "old\nnew\n");
}

TEST(FakeSystem, StreamsKeepTheirBytesApart) {
  testing::FakeSystem system;
  EXPECT_TRUE(system.standardOutput().write("out\n").ok());
  EXPECT_TRUE(system.standardError().write("err\n").ok());
  EXPECT_EQ(system.out.text, "out\n");
  EXPECT_EQ(system.err.text, "err\n");
}

TEST(FakeSystem, AFailingStreamKeepsTheBytesBeforeItsLimit) {
  testing::FakeSystem system;
  system.out.fault = testing::WriteFault{5, "Broken pipe"};
  EXPECT_TRUE(system.standardOutput().write("abc").ok());
  // The limit of 5 spans writes: "abc" leaves room for two bytes, so "de" is kept and the call
  // fails.
  const Status cut = system.standardOutput().write("defg");
  ASSERT_TRUE(cut.failed());
  EXPECT_EQ(cut.error().message(), "Broken pipe");
  // An empty write needs no room, so it succeeds even at the limit.
  EXPECT_TRUE(system.standardOutput().write("").ok());
  EXPECT_TRUE(system.standardOutput().write("h").failed());
  EXPECT_EQ(system.out.text, "abcde");
  EXPECT_TRUE(system.standardError().write("err\n").ok());
  EXPECT_EQ(system.err.text, "err\n");
}

TEST(FakeSystem, AFailingFileIsOpenedAndCut) {
  testing::FakeSystem system;
  system.fileFault = testing::WriteFault{};
  auto appended = system.appendToFile("debug.log", "line\n");
  // The optional tells whether the file opened, the Status inside whether the write worked; here
  // only the write fails.
  ASSERT_TRUE(appended.has_value());
  ASSERT_TRUE(appended->failed());
  EXPECT_EQ(appended->error().message(), "No space left on device");
  using Files = std::vector<std::pair<std::string, std::string>>;
  EXPECT_EQ(system.files, (Files{{"debug.log", ""}}));
  // Seven bytes hold the first five-byte line and then "li" of the second.
  system.fileFault->afterBytes = 7;
  EXPECT_TRUE(system.appendToFile("debug.log", "line\n")->ok());
  EXPECT_TRUE(system.appendToFile("debug.log", "line\n")->failed());
  EXPECT_EQ(system.files, (Files{{"debug.log", "line\nli"}}));
}

TEST(FakeSystem, ExitKeepsTheFirstStatusAndReturns) {
  testing::FakeSystem system;
  EXPECT_EQ(system.exitStatus, std::nullopt);
  system.exit(1);
  // Unlike a real exit, the call returns, so a second one is reached and must not replace the 1.
  system.exit(0);
  EXPECT_EQ(system.exitStatus, std::optional<int>(1));
  system.sleepSeconds(2);
  system.sleepSeconds(3);
  EXPECT_EQ(system.slept, 5u);
}

}  // namespace
}  // namespace argot::platform
