// Sizes: the units, their exact arithmetic, the text that reads back.
#include <argot/flags/values.hpp>

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace argot::flags {
namespace {

// One text and its outcome: bytes is compared only when failure is empty, which is why the failing
// rows give 0 there.
struct SizeCase {
  std::string text;
  std::uint64_t bytes;  // when failure is empty
  std::string failure;
};

class Sizes : public testing::TestWithParam<SizeCase> {};

// Checks both sides of parseByteSize: it returns nothing and writes the size, or it returns the
// message and leaves the size as it was.
TEST_P(Sizes, Parse) {
  const SizeCase& c = GetParam();
  // Starts at 7, a size that no row expects, so a failed parse that writes to it is noticed.
  ByteSize size{7};
  const std::optional<std::string> failure = parseByteSize(c.text, size);
  if (c.failure.empty()) {
    ASSERT_FALSE(failure) << *failure;
    EXPECT_EQ(size.bytes, c.bytes);
  } else {
    ASSERT_TRUE(failure);
    EXPECT_EQ(*failure, c.failure);
    EXPECT_EQ(size.bytes, 7u);
  }
}

const std::string kSyntax = ": a number and a unit (512, 10k, 64MiB, 1.5GB)";

// A letter alone or with "iB" counts in steps of 1024, a letter with "B" in steps of 1000, in
// either case: 1.5G is 1.5 * 2^30 = 1610612736, and 1.5GB is 1500000000. The fraction is judged
// after the unit is applied, so 0.5k is 512 while 0.3k, which would be 307.2 bytes, is refused.
// 16E is 2^64, one more than 64 bits hold.
INSTANTIATE_TEST_SUITE_P(
    Table, Sizes,
    testing::Values(
        SizeCase{"0", 0, ""}, SizeCase{"512", 512, ""}, SizeCase{"512B", 512, ""},
        SizeCase{"512b", 512, ""}, SizeCase{"10k", 10240, ""}, SizeCase{"10K", 10240, ""},
        SizeCase{"10KiB", 10240, ""}, SizeCase{"10kib", 10240, ""}, SizeCase{"10kB", 10000, ""},
        SizeCase{"10KB", 10000, ""}, SizeCase{"64MiB", 67108864, ""}, SizeCase{"64M", 67108864, ""},
        SizeCase{"64MB", 64000000, ""}, SizeCase{"1.5G", 1610612736, ""},
        SizeCase{"1.5GB", 1500000000, ""}, SizeCase{"0.5k", 512, ""}, SizeCase{".5k", 512, ""},
        SizeCase{"1.50k", 1536, ""}, SizeCase{"2.", 2, ""}, SizeCase{"1T", 1ULL << 40, ""},
        SizeCase{"1P", 1ULL << 50, ""}, SizeCase{"15E", 15ULL << 60, ""},
        SizeCase{"0.5E", 1ULL << 59, ""}, SizeCase{"18446744073709551615",
                                                   std::numeric_limits<std::uint64_t>::max(), ""},
        SizeCase{"", 0, "invalid size \"\"" + kSyntax}, SizeCase{"k", 0, "invalid size \"k\"" + kSyntax},
        SizeCase{"-1k", 0, "invalid size \"-1k\"" + kSyntax},
        SizeCase{"+1k", 0, "invalid size \"+1k\"" + kSyntax},
        SizeCase{"1 k", 0, "invalid size \"1 k\"" + kSyntax},
        SizeCase{"1x", 0, "invalid size \"1x\"" + kSyntax},
        SizeCase{"1kk", 0, "invalid size \"1kk\"" + kSyntax},
        SizeCase{"1iB", 0, "invalid size \"1iB\"" + kSyntax},
        SizeCase{".", 0, "invalid size \".\"" + kSyntax},
        SizeCase{"1.2.3", 0, "invalid size \"1.2.3\"" + kSyntax},
        SizeCase{"1.5", 0, "size \"1.5\" is not a whole number of bytes"},
        SizeCase{"0.3k", 0, "size \"0.3k\" is not a whole number of bytes"},
        SizeCase{"16E", 0, "size \"16E\" is too large"},
        SizeCase{"18446744073709551616", 0, "size \"18446744073709551616\" is too large"},
        SizeCase{"99999999999999999999k", 0, "size \"99999999999999999999k\" is too large"}));

// A unit is used only if it divides the size without a rest: 2048 becomes 2KiB, but 1536 would be
// 1.5KiB and stays a plain number. The largest 64-bit value is odd, so no unit fits it.
TEST(SizeText, LargestWholeBinaryUnit) {
  EXPECT_EQ(byteSizeText({0}), "0");
  EXPECT_EQ(byteSizeText({512}), "512");
  EXPECT_EQ(byteSizeText({1536}), "1536");
  EXPECT_EQ(byteSizeText({2048}), "2KiB");
  EXPECT_EQ(byteSizeText({67108864}), "64MiB");
  EXPECT_EQ(byteSizeText({10000}), "10000");
  EXPECT_EQ(byteSizeText({15ULL << 60}), "15EiB");
  EXPECT_EQ(byteSizeText({std::numeric_limits<std::uint64_t>::max()}), "18446744073709551615");
}

// The samples lie on both sides of the first unit, 1023 and 1024, and at the top of the range,
// where 2^63 is 8EiB.
TEST(SizeText, ReadsBack) {
  for (const std::uint64_t bytes :
       {std::uint64_t{0}, std::uint64_t{1}, std::uint64_t{1023}, std::uint64_t{1024},
        std::uint64_t{3} << 30, std::uint64_t{1} << 63, std::numeric_limits<std::uint64_t>::max()}) {
    ByteSize size;
    ASSERT_FALSE(parseByteSize(byteSizeText({bytes}), size));
    EXPECT_EQ(size.bytes, bytes);
  }
}

TEST(SizeText, AFlagOfTheType) {
  ByteSize cache{64ULL << 20};
  auto value = makeValue(&cache);
  EXPECT_EQ(value->typeName(), "size");
  EXPECT_EQ(value->text(), "64MiB");
  // set returns the failure, so false here means that the text was taken.
  EXPECT_FALSE(value->set("1.5G"));
  EXPECT_EQ(cache.bytes, 1610612736u);
  // One and a half bytes are refused, and the bound variable must keep the size from the set
  // before.
  EXPECT_TRUE(value->set("1.5"));
  EXPECT_EQ(cache.bytes, 1610612736u);
  EXPECT_FALSE(value->completesFiles());
}

}  // namespace
}  // namespace argot::flags
