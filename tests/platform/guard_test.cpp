/*
 * Runs explorerGuard() against a FakeSystem, whose fromExplorer flag decides whether the guard
 * acts. The fake records the wait and the exit status and then returns, so the tests can read the
 * effects back after the call.
 */
#include <argot/platform/detail/guard.hpp>
#include <argot/testing/fake_system.hpp>

#include <gtest/gtest.h>

namespace argot::platform {
namespace {

// Spelled out apart from kExplorerMessage, so that a change to the wording fails here; its lines
// take 29 + 1 + 48 = 78 bytes, newlines included.
constexpr const char* kMessage =
    "This is a command line tool.\n"
    "\n"
    "You need to open cmd.exe and run it from there.\n";

class FailingOutput final : public Output {
 public:
  // Keeps the bytes before failing, which tells a write that failed from one never tried.
  Status write(std::string_view bytes) override {
    attempted.append(bytes);
    return Error("Broken pipe");
  }
  std::string attempted;
};

TEST(ExplorerGuard, MessageIsThreeLinesOf78Bytes) {
  EXPECT_EQ(kExplorerMessage, kMessage);
  EXPECT_EQ(kExplorerMessage.size(), 78u);
  EXPECT_EQ(kExplorerDisplaySeconds, 5u);
}

TEST(ExplorerGuard, SilentWhenNotStartedFromExplorer) {
  testing::FakeSystem system;
  EXPECT_FALSE(explorerGuard(system, system.standardError()));
  EXPECT_EQ(system.out.text, "");
  EXPECT_EQ(system.err.text, "");
  EXPECT_EQ(system.slept, 0u);
  EXPECT_EQ(system.exitStatus, std::nullopt);
}

TEST(ExplorerGuard, FromExplorerWritesWaitsAndExitsWithOne) {
  testing::FakeSystem system;
  system.fromExplorer = true;
  EXPECT_TRUE(explorerGuard(system, system.standardError()));  // the fake's exit returned
  EXPECT_EQ(system.err.text, kMessage);
  EXPECT_EQ(system.out.text, "");
  EXPECT_EQ(system.slept, 5u);
  EXPECT_EQ(system.exitStatus, std::optional<int>(1));
}

TEST(ExplorerGuard, WritesToTheOutputItIsGiven) {
  testing::FakeSystem system;
  system.fromExplorer = true;
  StringOutput print;
  explorerGuard(system, print);
  EXPECT_EQ(print.text, kMessage);
  EXPECT_EQ(system.err.text, "");
}

TEST(ExplorerGuard, AFailedWriteStillWaitsAndExits) {
  testing::FakeSystem system;
  system.fromExplorer = true;
  FailingOutput print;
  // The error from write() must not cut the guard short: the wait and the exit still follow.
  explorerGuard(system, print);
  EXPECT_EQ(print.attempted, kMessage);
  EXPECT_EQ(system.slept, 5u);
  EXPECT_EQ(system.exitStatus, std::optional<int>(1));
}

}  // namespace
}  // namespace argot::platform
