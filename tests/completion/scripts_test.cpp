#include <argot/completion/detail/scripts.hpp>
#include <argot/completion/scripts.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace argot::completion {
namespace {

std::vector<std::string> lines(std::string_view text) {
  std::vector<std::string> out;
  std::size_t pos = 0;
  while (pos < text.size()) {
    std::size_t end = text.find('\n', pos);
    if (end == std::string_view::npos) end = text.size();
    out.emplace_back(text.substr(pos, end - pos));
    pos = end + 1;
  }
  return out;
}

// The lines of a that differ from b, as "number: a-line | b-line".
std::vector<std::string> differingLines(std::string_view a, std::string_view b) {
  const auto la = lines(a);
  const auto lb = lines(b);
  std::vector<std::string> out;
  for (std::size_t i = 0; i < std::max(la.size(), lb.size()); ++i) {
    const std::string x = i < la.size() ? la[i] : "<none>";
    const std::string y = i < lb.size() ? lb[i] : "<none>";
    if (x != y) out.push_back(std::to_string(i + 1) + ": " + x + " | " + y);
  }
  return out;
}

std::size_t count(std::string_view text, std::string_view what) {
  std::size_t n = 0;
  for (std::size_t pos = text.find(what); pos != std::string_view::npos;
       pos = text.find(what, pos + 1))
    ++n;
  return n;
}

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

TEST(BashScript, HeaderAndLastLine) {
  const auto l = lines(bashScript("kelvane-cli", true));
  ASSERT_GE(l.size(), 2u);
  EXPECT_EQ(l.front(), "# bash completion V2 for kelvane-cli" + std::string(25, ' ') +
                           " -*- shell-script -*-");
  EXPECT_EQ(l.back(), "# ex: ts=4 sw=4 et filetype=sh");
  const std::string text = bashScript("kelvane-cli", true);
  EXPECT_EQ(text.back(), '\n');
}

TEST(BashScript, DefinesEveryFunction) {
  const std::string text = bashScript("kelvane-cli", true);
  for (const char* name :
       {"__kelvane-cli_debug", "__kelvane-cli_init_completion",
        "__kelvane-cli_get_completion_results", "__kelvane-cli_process_completion_results",
        "__kelvane-cli_handle_activeHelp", "__kelvane-cli_reprint_commandLine",
        "__kelvane-cli_extract_activeHelp", "__kelvane-cli_handle_completion_types",
        "__kelvane-cli_handle_standard_completion_case", "__kelvane-cli_handle_special_char",
        "__kelvane-cli_format_comp_descriptions", "__start_kelvane-cli"}) {
    EXPECT_EQ(count(text, std::string("\n").append(name).append("()\n{\n")), 1u) << name;
  }
}

TEST(BashScript, Registration) {
  const auto l = lines(bashScript("kelvane-cli", true));
  std::vector<std::string> registrations;
  for (const auto& line : l) {
    if (line.find("complete -o") != std::string::npos) registrations.push_back(line);
  }
  EXPECT_EQ(registrations,
            (std::vector<std::string>{
                "    complete -o default -F __start_kelvane-cli kelvane-cli",
                "    complete -o default -o nospace -F __start_kelvane-cli kelvane-cli",
            }));
}

TEST(BashScript, RequestAndEllipsis) {
  const std::string text = bashScript("kelvane-cli", true);
  EXPECT_EQ(count(text, "requestComp=\"${words[0]} __complete ${words[*]:1}\""), 1u);
  EXPECT_EQ(count(text, "__completeNoDesc"), 0u);
  EXPECT_EQ(count(text, "\xe2\x80\xa6"), 2u);  // in a comment and in the cut
}

TEST(ZshScript, HeaderLines) {
  const auto l = lines(zshScript("kelvane-cli", true));
  ASSERT_GE(l.size(), 4u);
  EXPECT_EQ(l[0], "#compdef kelvane-cli");
  EXPECT_EQ(l[1], "compdef _kelvane-cli kelvane-cli");
  EXPECT_EQ(l[2], "");
  EXPECT_EQ(l[3],
            "# zsh completion for kelvane-cli" + std::string(25, ' ') + " -*- shell-script -*-");
}

TEST(ZshScript, FunctionsRequestAndAutoloadCall) {
  const std::string text = zshScript("kelvane-cli", true);
  EXPECT_EQ(count(text, "\n__kelvane-cli_debug()\n{\n"), 1u);
  EXPECT_EQ(count(text, "\n_kelvane-cli()\n{\n"), 1u);
  EXPECT_EQ(count(text, "requestComp=\"${words[1]} __complete ${words[2,-1]}\""), 1u);
  EXPECT_EQ(count(text, "__completeNoDesc"), 0u);
  const auto l = lines(text);
  ASSERT_GE(l.size(), 3u);
  EXPECT_EQ(l[l.size() - 3], "if [[ ${funcstack[1]} == \"_kelvane-cli\" ]]; then");
  EXPECT_EQ(l[l.size() - 2], "    _kelvane-cli");
  EXPECT_EQ(l[l.size() - 1], "fi");
}

using Generator = std::function<std::string(std::string_view, bool)>;

struct GeneratorCase {
  const char* shell;
  Generator generate;
};

class EveryScript : public testing::TestWithParam<GeneratorCase> {};

// Without descriptions only the request command differs, line for line.
TEST_P(EveryScript, NoDescriptionsDiffersOnlyInRequest) {
  const std::string with = GetParam().generate("kelvane-cli", true);
  const std::string without = GetParam().generate("kelvane-cli", false);
  EXPECT_NE(with, without);
  EXPECT_EQ(count(with, "__completeNoDesc"), 0u);
  EXPECT_EQ(count(without, "__completeNoDesc"), count(with, "__complete"));
  std::string restored = without;
  for (std::size_t pos = restored.find("__completeNoDesc"); pos != std::string::npos;
       pos = restored.find("__completeNoDesc", pos)) {
    restored.replace(pos, 16, "__complete");
    pos += 10;
  }
  EXPECT_EQ(restored, with) << testing::PrintToString(differingLines(restored, with));
}

TEST_P(EveryScript, LongNameWrittenWhole) {
  const std::string name(50, 'n');
  const auto l = lines(GetParam().generate(name, true));
  const std::string header = std::string("# ") + GetParam().shell + " completion" +
                             (std::string_view(GetParam().shell) == "bash" ? " V2" : "") + " for " +
                             name + " -*- shell-script -*-";
  EXPECT_NE(std::find(l.begin(), l.begin() + std::min<std::size_t>(4, l.size()), header),
            l.begin() + std::min<std::size_t>(4, l.size()));
}

TEST_P(EveryScript, NoPlaceholderLeft) {
  for (bool descriptions : {true, false}) {
    const std::string text = GetParam().generate("kelvane-cli", descriptions);
    for (const char* p :
         {"@PROGRAM@", "@PROGRAM_PADDED@", "@VARNAME@", "@REQUEST@", "@ACTIVE_HELP_VAR@"}) {
      EXPECT_EQ(count(text, p), 0u) << p;
    }
  }
}

TEST_P(EveryScript, SameInputSameText) {
  EXPECT_EQ(GetParam().generate("kelvane-cli", true), GetParam().generate("kelvane-cli", true));
}

INSTANTIATE_TEST_SUITE_P(Scripts, EveryScript,
                         testing::Values(GeneratorCase{"bash", bashScript},
                                         GeneratorCase{"zsh", zshScript},
                                         GeneratorCase{"fish", fishScript},
                                         GeneratorCase{"powershell", powershellScript}),
                         [](const auto& info) { return std::string(info.param.shell); });

TEST(ProgramNames, ColonAndHyphenInName) {
  const std::string bash = bashScript("my:tool-x", true);
  EXPECT_EQ(lines(bash).front(),
            "# bash completion V2 for my:tool-x" + std::string(27, ' ') + " -*- shell-script -*-");
  EXPECT_EQ(count(bash, "\n__start_my:tool-x()\n{\n"), 1u);
  EXPECT_EQ(count(bash, "complete -o default -F __start_my:tool-x my:tool-x\n"), 1u);
  const std::string zsh = zshScript("my:tool-x", true);
  EXPECT_EQ(lines(zsh)[0], "#compdef my:tool-x");
  EXPECT_EQ(lines(zsh)[1], "compdef _my:tool-x my:tool-x");
}

TEST(ProgramNames, OtherNameThroughout) {
  const std::string bash = bashScript("other", true);
  EXPECT_EQ(count(bash, "kelvane"), 0u);
  EXPECT_EQ(count(bash, "complete -o default -F __start_other other\n"), 1u);
  const std::string zsh = zshScript("other", false);
  EXPECT_EQ(count(zsh, "kelvane"), 0u);
  EXPECT_EQ(count(zsh, "__completeNoDesc"), 1u);
}

}  // namespace
}  // namespace argot::completion
