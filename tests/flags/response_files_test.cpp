// Response files: the words of each file, one a line, and every way a file
// can be refused, with files written to a folder of the test's own.
#include <argot/flags/detail/response_files.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include <argot/testing/fake_system.hpp>

namespace argot::flags {
namespace {

namespace fs = std::filesystem;

// Each test works in a folder of its own, made before it runs and removed with everything in it
// afterwards. The tests can therefore use the same short file names, such as "args", without
// meeting each other's files.
class ResponseFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps runs at the same time apart, and the test's name keeps the tests of one
    // run apart.
    dir_ = fs::temp_directory_path() /
           ("argot-response-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // A process with the same id may have ended before its TearDown, so what it left goes first. A
    // folder that does not exist is no error for remove_all.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Writes the bytes to the file of that name and returns its path.
  std::string write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir_ / name;
    // Binary mode keeps "\r\n" and the UTF-16 bytes as they were given. The stream is a temporary
    // that closes at the end of this statement, so the file is complete before it is read.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }
  // Only builds the path and creates nothing, so a test can name a missing file, or one that it
  // writes later.
  std::string path(const std::string& name) const { return (dir_ / name).string(); }

  // The words after expansion, or "error: " and its message.
  std::vector<std::string> expand(std::vector<std::string> words) {
    argot::testing::FakeSystem system;
    const Status status = expandResponseFiles(words, system);
    // A failure becomes a list of one word, so that a single EXPECT_EQ can compare either outcome.
    if (status.failed()) return {"error: " + status.error().message()};
    return words;
  }

  fs::path dir_;
};

using Words = std::vector<std::string>;

TEST_F(ResponseFiles, OneWordALineBlanksAndQuotesKept) {
  // The empty second line gives no word. From "\r\n" both bytes go, while the blanks around "two
  // blanks" and the quotes stay part of their words.
  const std::string args =
      write("args", "install\n\n--jobs\n8\n\"quoted word\"\n  two  blanks \r\n'x'\n");
  EXPECT_EQ(
      expand({"-v", "@" + args, "end"}),
      (Words{"-v", "install", "--jobs", "8", "\"quoted word\"", "  two  blanks ", "'x'", "end"}));
}

TEST_F(ResponseFiles, NoLineEndAtTheEndAndAnEmptyFile) {
  const std::string last = write("last", "a\nb");
  const std::string empty = write("empty", "");
  EXPECT_EQ(expand({"@" + last, "@" + empty}), (Words{"a", "b"}));
}

TEST_F(ResponseFiles, WordsThatAreNotFileNames) {
  const std::string args = write("args", "a\n");
  // "@" alone, and everything after "--", on the command line and in a file.
  EXPECT_EQ(expand({"@", "--", "@" + args}), (Words{"@", "--", "@" + args}));
  // The "--" inside the file ends expansion for the rest of that file and also for the command
  // line after it, so "@args" stays unread both times.
  const std::string stops = write("stops", "x\n--\n@" + args + "\n");
  EXPECT_EQ(expand({"@" + stops, "@" + args}), (Words{"x", "--", "@" + args, "@" + args}));
  EXPECT_EQ(expand({"plain", "words"}), (Words{"plain", "words"}));
}

TEST_F(ResponseFiles, NestedFilesAndTheirLimit) {
  const std::string inner = write("inner", "b\n");
  const std::string outer = write("outer", "a\n@" + inner + "\nc\n");
  // Naming one file twice is no cycle, as its first reading has ended before the second begins.
  EXPECT_EQ(expand({"@" + outer, "@" + inner}), (Words{"a", "b", "c", "b"}));
  // Nine files deep: the ninth is one too many.
  std::string next = write("f9", "end\n");
  for (int i = 8; i >= 1; --i) next = write("f" + std::to_string(i), "\n@" + next + "\n");
  EXPECT_EQ(expand({"@" + path("f2")}), (Words{"end"}));
  EXPECT_EQ(expand({"@" + path("f1")}),
            (Words{"error: " + path("f8") + ":2: response files nested deeper than 8"}));
}

TEST_F(ResponseFiles, AFileThatNamesItself) {
  // The path is needed before the file exists, because the file's text contains it.
  const std::string self = path("self");
  write("self", "a\n@" + self + "\n");
  EXPECT_EQ(expand({"@" + self}),
            (Words{"error: " + self + ":2: response file \"" + self + "\" names itself"}));
  const std::string b = path("b");
  const std::string a = write("a", "@" + b + "\n");
  write("b", "x\n@" + a + "\n");
  EXPECT_EQ(expand({"@" + a}),
            (Words{"error: " + b + ":2: response file \"" + a + "\" names itself"}));
}

TEST_F(ResponseFiles, FilesThatCannotBeRead) {
  EXPECT_EQ(expand({"@" + path("missing")}),
            (Words{"error: response file \"" + path("missing") + "\": no such file"}));
  EXPECT_EQ(expand({"@" + dir_.string()}),
            (Words{"error: response file \"" + dir_.string() + "\": not a regular file"}));
  // A blocking open of a FIFO for reading waits for a writer, and none comes here: a reader that
  // opened it that way would hang this test.
  ASSERT_EQ(::mkfifo(path("fifo").c_str(), 0600), 0);
  EXPECT_EQ(expand({"@" + path("fifo")}),
            (Words{"error: response file \"" + path("fifo") + "\": not a regular file"}));
  const std::string big = write("big", std::string(kResponseFileMaxBytes + 1, 'a'));
  EXPECT_EQ(expand({"@" + big}),
            (Words{"error: response file \"" + big + "\": larger than 1048576 bytes"}));
  // Exactly the limit, 1048575 letters and one line end, is still accepted and gives one word.
  const std::string full = write("full", std::string(kResponseFileMaxBytes - 1, 'a') + "\n");
  EXPECT_EQ(expand({"@" + full}).size(), 1u);
  // Named by another file, where it was named.
  const std::string names = write("names", "a\n@" + path("missing") + "\n");
  EXPECT_EQ(expand({"@" + names}), (Words{"error: " + names + ":2: response file \"" +
                                          path("missing") + "\": no such file"}));
}

// The strings with zero bytes carry their length, since a plain literal would end at the first
// zero. "\xFF\xFE" stands apart from the "a" after it because the escape would otherwise take that
// letter as a hex digit.
TEST_F(ResponseFiles, TextEncodings) {
  // A UTF-8 byte-order mark is dropped.
  EXPECT_EQ(expand({"@" + write("bom8", "\xEF\xBB\xBFgr\xC3\xBC\xC3\x9F\n")}),
            (Words{"gr\xC3\xBC\xC3\x9F"}));
  // UTF-16 with its mark, either order, a pair of surrogates among it.
  EXPECT_EQ(expand({"@" + write("le", std::string("\xFF\xFE"
                                                  "a\0\r\0\n\0\xFC\0=\xD8\0\xDE\n\0",
                                                  16))}),
            (Words{"a", "\xC3\xBC\xF0\x9F\x98\x80"}));
  EXPECT_EQ(expand({"@" + write("be", std::string("\xFE\xFF\0a\0\n\0b", 8))}), (Words{"a", "b"}));
  // What is not text names the line.
  const std::string bad = write("bad", "ok\n\xFF\n");
  EXPECT_EQ(expand({"@" + bad}), (Words{"error: " + bad + ":2: not UTF-8"}));
  const std::string odd = write("odd", std::string("\xFF\xFE"
                                                   "a\0\n\0b",
                                                   7));
  EXPECT_EQ(expand({"@" + odd}), (Words{"error: " + odd + ":2: not UTF-8"}));
  // The unit DC00 is the second half of a surrogate pair with no first half before it.
  const std::string lone = write("lone", std::string("\xFF\xFE\x00\xDC", 4));
  EXPECT_EQ(expand({"@" + lone}), (Words{"error: " + lone + ":1: not UTF-8"}));
}

}  // namespace
}  // namespace argot::flags
