// The completion scripts, compared byte for byte with the files in
// golden/ beside this file, for kelvane-cli and for a name that puts every
// placeholder to work.
//
// A golden file is what users get: a change to one is a change to the
// script every user of the program loads into their shell, and needs the
// same care as a change to the program's output. After a deliberate change
// to a script, write the files anew and review the diff:
//   tests/completion/update_golden.sh [BUILD_DIR]
// (runs this test with ARGOT_UPDATE_GOLDEN=1, which writes instead of
// comparing).
#include <argot/completion/detail/scripts.hpp>
#include <argot/completion/scripts.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>

namespace argot::completion {
namespace {

TEST(PaddedProgramName, PadsTo36Characters) {
  EXPECT_EQ(detail::paddedProgramName("kelvane-cli"), "kelvane-cli" + std::string(25, ' '));
  EXPECT_EQ(detail::paddedProgramName(""), std::string(36, ' '));
  EXPECT_EQ(detail::paddedProgramName(std::string(36, 'x')), std::string(36, 'x'));
  EXPECT_EQ(detail::paddedProgramName(std::string(40, 'x')), std::string(40, 'x'));
  // Characters, not bytes: "é" is two bytes and one character.
  EXPECT_EQ(detail::paddedProgramName("\xc3\xa9"), "\xc3\xa9" + std::string(35, ' '));
}

TEST(FillScript, ReplacesEveryPlaceholder) {
  EXPECT_EQ(detail::fillScript("@PROGRAM@|@PROGRAM_PADDED@|@VARNAME@|@REQUEST@|@ACTIVE_HELP_VAR@",
                               "a-b:c", true),
            "a-b:c|a-b:c" + std::string(31, ' ') + "|a_b_c|__complete|A_B_C_ACTIVE_HELP");
  EXPECT_EQ(detail::fillScript("@REQUEST@ @REQUEST@", "p", false),
            "__completeNoDesc __completeNoDesc");
}

TEST(FillScript, LeavesOtherAtSignsAlone) {
  EXPECT_EQ(detail::fillScript("${PS1@P} a@b @ @@PROGRAM@@ @PROGRAM", "p", true),
            "${PS1@P} a@b @ @p@ @PROGRAM");
  EXPECT_EQ(detail::fillScript("", "p", true), "");
  EXPECT_EQ(detail::fillScript("@", "p", true), "@");
}

using Generator = std::string (*)(std::string_view, bool);

struct GoldenCase {
  const char* shell;
  Generator generate;
  const char* extension;
};

// kelvane-cli itself, and a name with "-" and ":" (each becomes "_" in
// variable names) that is longer than the 36 characters the headers pad to.
struct ProgramCase {
  const char* program;
  const char* stem;  // the file names' start; ':' is no file name character everywhere
};

constexpr ProgramCase kPrograms[] = {
    {"kelvane-cli", "kelvane-cli"},
    {"my-team:release-helper-with-a-long-name", "long-name"},
};

constexpr GoldenCase kShells[] = {
    {"bash", bashScript, ".bash"},
    {"zsh", zshScript, ".zsh"},
    {"fish", fishScript, ".fish"},
    {"powershell", powershellScript, ".ps1"},
    {"nushell", nushellScript, ".nu"},
    {"elvish", elvishScript, ".elv"},
};

std::string goldenPath(const ProgramCase& program, const GoldenCase& shell, bool descriptions) {
  return std::string(ARGOT_GOLDEN_DIR) + "/" + program.stem + (descriptions ? "" : "-nodesc") +
         shell.extension;
}

bool updating() {
  const char* value = std::getenv("ARGOT_UPDATE_GOLDEN");
  return value != nullptr && std::string_view(value) == "1";
}

// The first line where a and b differ, with its number, for a readable failure.
std::string firstDifference(std::string_view want, std::string_view got) {
  std::size_t line = 1;
  std::size_t start = 0;
  std::size_t i = 0;
  for (; i < want.size() && i < got.size() && want[i] == got[i]; ++i) {
    if (want[i] == '\n') {
      ++line;
      start = i + 1;
    }
  }
  auto lineAt = [start](std::string_view text) {
    const std::size_t end = text.find('\n', start);
    return start >= text.size() ? std::string("<end of file>")
                                : std::string(text.substr(start, end - start));
  };
  std::ostringstream out;
  out << "first difference in line " << line << "\n  golden:    " << lineAt(want)
      << "\n  generated: " << lineAt(got);
  return out.str();
}

TEST(GoldenScripts, EveryShellEveryNameWithAndWithoutDescriptions) {
  for (const auto& program : kPrograms) {
    for (const auto& shell : kShells) {
      for (bool descriptions : {true, false}) {
        const std::string path = goldenPath(program, shell, descriptions);
        const std::string generated = shell.generate(program.program, descriptions);
        if (updating()) {
          std::ofstream out(path, std::ios::binary | std::ios::trunc);
          out << generated;
          EXPECT_TRUE(out.good()) << "cannot write " << path;
          continue;
        }
        std::ifstream in(path, std::ios::binary);
        ASSERT_TRUE(in.good()) << "missing " << path
                               << " (tests/completion/update_golden.sh writes it)";
        const std::string golden{std::istreambuf_iterator<char>(in),
                                 std::istreambuf_iterator<char>()};
        EXPECT_TRUE(golden == generated)
            << path << " differs from the " << shell.shell << " script for " << program.program
            << (descriptions ? "" : " without descriptions") << "\n"
            << firstDifference(golden, generated);
      }
    }
  }
}

}  // namespace
}  // namespace argot::completion
