#include <gtest/gtest.h>

#include <argot/platform/system.hpp>
#include <argot/testing/fake_system.hpp>

namespace argot::platform {
namespace {

TEST(FakeSystem, GetEnvFindsTheLastEntryOfAName) {
  testing::FakeSystem system;
  system.env = {{"A", "1"}, {"B", ""}, {"A", "2"}};
  EXPECT_EQ(system.getEnv("A"), std::optional<std::string>("2"));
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

TEST(FakeSystem, ExitKeepsTheFirstStatusAndReturns) {
  testing::FakeSystem system;
  EXPECT_EQ(system.exitStatus, std::nullopt);
  system.exit(1);
  system.exit(0);
  EXPECT_EQ(system.exitStatus, std::optional<int>(1));
  system.sleepSeconds(2);
  system.sleepSeconds(3);
  EXPECT_EQ(system.slept, 5u);
}

}  // namespace
}  // namespace argot::platform
