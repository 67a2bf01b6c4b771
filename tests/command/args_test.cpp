/*
 * Tries the argument count checks directly, with no invocation run. A factory such as
 * exactArguments(2) returns a check that is called with a command and its words, and its Status is
 * compared as text, "ok" for a pass. A check can also tell through most() the largest count it
 * accepts, which has to survive wrapping and copying.
 */
#include <argot/command/args.hpp>

#include <gtest/gtest.h>

namespace argot::command {
namespace {

std::string messageOf(const Status& s) { return s.ok() ? "ok" : s.error().message(); }

TEST(ArgumentChecks, AcceptOrNameTheCount) {
  Command parent{"app", ""};
  Command c{"run", ""};
  // The message names the command by its path, app run, so it needs its parent.
  addChild(parent, c);
  EXPECT_EQ(messageOf(noArguments(c, {})), "ok");
  // A tab in the word is printed as \t, and only the first stray word is named.
  EXPECT_EQ(messageOf(noArguments(c, {"x\ty", "z"})), "unknown command \"x\\ty\" for \"app run\"");
  EXPECT_EQ(messageOf(minimumArguments(1)(c, {})), "requires at least 1 arg(s), only received 0");
  EXPECT_EQ(messageOf(minimumArguments(1)(c, {"a"})), "ok");
  EXPECT_EQ(messageOf(maximumArguments(1)(c, {"a", "b"})), "accepts at most 1 arg(s), received 2");
  EXPECT_EQ(messageOf(maximumArguments(1)(c, {"a"})), "ok");
  EXPECT_EQ(messageOf(exactArguments(2)(c, {"a"})), "accepts 2 arg(s), received 1");
  EXPECT_EQ(messageOf(exactArguments(2)(c, {"a", "b"})), "ok");
  EXPECT_EQ(messageOf(rangeArguments(1, 2)(c, {})), "accepts between 1 and 2 arg(s), received 0");
  EXPECT_EQ(messageOf(rangeArguments(1, 2)(c, {"a", "b"})), "ok");
}

TEST(ArgumentChecks, SayTheMostTheyAccept) {
  EXPECT_EQ(ArgumentCheck(noArguments).most(), 0U);
  EXPECT_EQ(ArgumentCheck(&noArguments).most(), 0U);
  EXPECT_EQ(exactArguments(2).most(), 2U);
  EXPECT_EQ(maximumArguments(3).most(), 3U);
  EXPECT_EQ(rangeArguments(1, 4).most(), 4U);
  // No upper limit is nullopt, not a number.
  EXPECT_EQ(minimumArguments(1).most(), std::nullopt);
  // A callable of the program's own says no count, and none is no check.
  const ArgumentCheck own = [](Command&, const Words&) -> Status { return {}; };
  EXPECT_EQ(own.most(), std::nullopt);
  EXPECT_TRUE(static_cast<bool>(own));
  EXPECT_FALSE(static_cast<bool>(ArgumentCheck{}));
  EXPECT_FALSE(static_cast<bool>(ArgumentCheck(nullptr)));
  // A copy keeps the count.
  const ArgumentCheck exact = exactArguments(1);
  const ArgumentCheck copy = exact;
  EXPECT_EQ(copy.most(), 1U);
}

}  // namespace
}  // namespace argot::command
