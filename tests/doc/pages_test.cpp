/*
 * Compares generated man and Markdown pages with their full expected text, then checks how pages
 * are written out through sinks. Most tests build a fresh `Tree`, render one command or the whole
 * tree, and compare the result. Sink tests pass the same pages either to `MapSink`, which keeps
 * them in memory and can fail on a chosen name, or to a `FolderSink` in a scratch folder that is
 * removed afterwards. Page order and file names follow `documentedCommands`, so a change there
 * shows up in several tests at once.
 */
#include <argot/doc/pages.hpp>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <stdlib.h>

#include <gtest/gtest.h>

#include <argot/flags/flag_table.hpp>
#include <argot/testing/run.hpp>

namespace argot::doc {
namespace {

using command::Command;
using command::Words;

// Gives a command something to run without any effect. Commands built with it are runnable; `root`
// and `group` in `Tree` are built without it, so their synopsis asks for a subcommand.
void noop(Command&, const Words&) {}

/// A root with a persistent flag, a runnable child with a text flag, a
/// group with one child, and a hidden child.
struct Tree {
  // The long text carries the cases that need care in roff: a blank line that becomes .PP, a line
  // starting with a dot that gets \& before it, and a backslash that becomes \e.
  argot::command::Root root{"tool", "Does things",
                            "Does things.\n\n.starts with a dot\nback\\slash"};
  Command run{"run [file]", "Run it", "", noop};
  // Has no long text, so its page shows the short text as the description.
  Command group{"group", "A group"};
  Command inner{"inner", "Inside the group", "", noop};
  Command secret{"secret", "Hidden", "", noop};
  bool verbose = false;
  std::string mode;

  Tree() {
    secret.hidden = true;
    // Added with run before group, while the pages list group first: the output is ordered by
    // name, not by insertion.
    command::addChild(root, {&run, &group, &secret});
    command::addChild(group, inner);
    // Persistent on the root, so it is listed under the root's own options and, on each child's
    // page, in the inherited section.
    root.persistentTable().defineBool(&verbose, "verbose", "v", false, "say more");
    // The line break in the usage text tests that both lines are kept and that the default is
    // appended after the last one.
    run.flagTable().defineString(&mode, "dry-run", "", "fast", "how to run\nsecond line");
  }
};

// The leading "1" shows up in three places: the .TH line, the references such as "(1)", and the
// file extension ".1". The date is fixed so that the expected pages do not change from day to day.
const ManOptions kOptions{"1", "2026-12-21", "tool 1.0", "User Commands"};

// The hidden child must not appear under SEE ALSO, and the comma follows each reference except the
// last.
TEST(DocPages, ManPageOfARootWithChildren) {
  Tree t;
  EXPECT_EQ(manPage(t.root, kOptions),
            ".TH TOOL 1 \"2026-12-21\" \"tool 1.0\" \"User Commands\"\n"
            ".SH NAME\n"
            "tool \\- Does things\n"
            ".SH SYNOPSIS\n"
            ".B tool [command]\n"
            ".SH DESCRIPTION\n"
            "Does things.\n"
            ".PP\n"
            "\\&.starts with a dot\n"
            "back\\eslash\n"
            ".SH OPTIONS\n"
            ".TP\n"
            "\\fB\\-h\\fR, \\fB\\-\\-help\\fR\n"
            "help for tool\n"
            ".TP\n"
            "\\fB\\-v\\fR, \\fB\\-\\-verbose\\fR\n"
            "say more\n"
            ".SH SEE ALSO\n"
            ".BR tool\\-group (1) ,\n"
            ".BR tool\\-run (1)\n");
}

// The title joins the command path with dashes, in capitals, while the synopsis keeps the blanks a
// user types. The page refers back to its parent.
TEST(DocPages, ManPageOfALeafWithInheritedOptions) {
  Tree t;
  EXPECT_EQ(manPage(t.run, kOptions),
            ".TH TOOL\\-RUN 1 \"2026-12-21\" \"tool 1.0\" \"User Commands\"\n"
            ".SH NAME\n"
            "tool\\-run \\- Run it\n"
            ".SH SYNOPSIS\n"
            ".B tool run [file] [flags]\n"
            ".SH DESCRIPTION\n"
            "Run it\n"
            ".SH OPTIONS\n"
            ".TP\n"
            "\\fB\\-\\-dry\\-run\\fR \\fIstring\\fR\n"
            "how to run\n"
            "second line (default fast)\n"
            ".TP\n"
            "\\fB\\-h\\fR, \\fB\\-\\-help\\fR\n"
            "help for run\n"
            ".SH OPTIONS INHERITED FROM PARENT COMMANDS\n"
            ".TP\n"
            "\\fB\\-v\\fR, \\fB\\-\\-verbose\\fR\n"
            "say more\n"
            ".SH SEE ALSO\n"
            ".BR tool (1)\n");
}

TEST(DocPages, ExitStatusSectionWhereTheTreeSetsAUsageStatus) {
  Tree t;
  // Set on the root but read for pages of its descendants, first `run` and then `inner` two levels
  // down. Trees that leave it unset get no exit status section, as the full pages above show.
  t.root.settings().usageErrorStatus = 2;
  const std::string page = manPage(t.run, kOptions);
  // If the heading is absent, `find` gives npos and `substr` throws, so the test fails instead of
  // comparing some other part of the page.
  const std::string section = page.substr(page.find(".SH EXIT STATUS"));
  EXPECT_EQ(section.substr(0, section.find(".SH SEE ALSO")),
            ".SH EXIT STATUS\n"
            ".TP\n"
            ".B 0\n"
            "Success: the command ran, or help or the version was shown.\n"
            ".TP\n"
            ".B 1\n"
            "The command failed.\n"
            ".TP\n"
            ".B 2\n"
            "A usage error: an unknown command or flag, a bad value, missing or surplus\n"
            "arguments, a required flag or a flag group violated, or a bad environment or\n"
            "configuration-file value.\n");
  const std::string markdown = markdownPage(t.inner);
  const std::string part = markdown.substr(markdown.find("## Exit status"));
  EXPECT_EQ(part.substr(0, part.find("## See also")),
            "## Exit status\n\n"
            "* 0: success: the command ran, or help or the version was shown\n"
            "* 1: the command failed\n"
            "* 2: a usage error: an unknown command or flag, a bad value, missing or surplus "
            "arguments, a required flag or a flag group violated, or a bad environment or "
            "configuration-file value\n\n");
}

TEST(DocPages, ExitStatusRowsOfAUsageStatusOfOneOr129) {
  Tree t;
  // Equal to the status of a failed command, so both meanings have to share one row; two rows for
  // status 1 would contradict each other.
  t.root.settings().usageErrorStatus = 1;
  const std::string markdown = markdownPage(t.root);
  const std::string part = markdown.substr(markdown.find("## Exit status"));
  EXPECT_EQ(part.substr(0, part.find("## See also")),
            "## Exit status\n\n"
            "* 0: success: the command ran, or help or the version was shown\n"
            "* 1: the command failed; or a usage error: an unknown command or flag, a bad value, "
            "missing or surplus arguments, a required flag or a flag group violated, or a bad "
            "environment or configuration-file value\n\n");
  // Changed on the same tree: pages are made from the settings at the time of the call, and
  // nothing is kept from the page above.
  t.root.settings().usageErrorStatus = 129;
  const std::string page = markdownPage(t.root);
  EXPECT_NE(page.find("* 1: the command failed\n* 129: a usage error: "), std::string::npos);
}

TEST(DocPages, OptionsShowTypeDefaultEnvironmentAndRequiredAsHelpDoes) {
  Command root{"tool", "Does things", "", noop};
  int verbose = 0;
  std::string format;
  std::vector<std::string> exclude;
  unsigned jobs = 0;
  // A counter shows neither a type name nor a default in the expected text, just as a plain switch
  // does.
  root.flagTable().defineCounter(&verbose, "verbose", "v", "say more");
  root.flagTable().defineChoice(&format, "format", "", "text", {{"json", ""}, {"text", ""}},
                                "output format");
  // The empty default is left out of the page, which shows only "(required)".
  root.flagTable().define(&exclude, "exclude", "", {}, "skip these").markRequired();
  root.flagTable().define(&jobs, "jobs", "", 4, "parallel jobs").withEnv("TOOL_JOBS");
  const std::string page = manPage(root, kOptions);
  // The line end in the search text keeps it from matching the heading of the inherited options.
  const std::size_t options = page.find(".SH OPTIONS\n");
  ASSERT_NE(options, std::string::npos) << page;
  // Runs to the end of the page, because a root without children has no SEE ALSO section after its
  // options. The rows are sorted by name, with the built-in help between format and jobs.
  EXPECT_EQ(page.substr(options),
            ".SH OPTIONS\n"
            ".TP\n"
            "\\fB\\-\\-exclude\\fR \\fIstrings\\fR\n"
            "skip these (required)\n"
            ".TP\n"
            "\\fB\\-\\-format\\fR \\fIjson|text\\fR\n"
            "output format (default text)\n"
            ".TP\n"
            "\\fB\\-h\\fR, \\fB\\-\\-help\\fR\n"
            "help for tool\n"
            ".TP\n"
            "\\fB\\-\\-jobs\\fR \\fIuint\\fR\n"
            "parallel jobs (default 4) (env TOOL_JOBS)\n"
            ".TP\n"
            "\\fB\\-v\\fR, \\fB\\-\\-verbose\\fR\n"
            "say more\n");
}

TEST(DocPages, LongTextLinesBreakAtBlanks) {
  // On one line, the name and text would take 8 + 70 + 1 + 20 = 99 characters. The break replaces
  // the single blank, and roff fills text lines again, so the reader still sees a blank there.
  Command root{"tool", std::string(70, 'a') + " " + std::string(20, 'b'), "", noop};
  const std::string page = manPage(root, kOptions);
  EXPECT_NE(page.find("tool \\- " + std::string(70, 'a') + "\n" + std::string(20, 'b') + "\n"),
            std::string::npos)
      << page;
}

TEST(DocPages, MarkdownPage) {
  Tree t;
  EXPECT_EQ(markdownPage(t.group),
            "# tool group\n"
            "\n"
            "A group\n"
            "\n"
            "## Synopsis\n"
            "\n"
            "```\n"
            "tool group [command]\n"
            "```\n"
            "\n"
            "## Description\n"
            "\n"
            "```\n"
            "A group\n"
            "```\n"
            "\n"
            "## Options\n"
            "\n"
            "```\n"
            "  -h, --help   help for group\n"
            "```\n"
            "\n"
            "## Options inherited from parent commands\n"
            "\n"
            "```\n"
            "  -v, --verbose   say more\n"
            "```\n"
            "\n"
            "## See also\n"
            "\n"
            "* [tool](tool.md) - Does things\n"
            "* [tool group inner](tool-group-inner.md) - Inside the group\n");
}

TEST(DocPages, DocumentedCommandsSkipHiddenOnesDepthFirstByName) {
  Tree t;
  std::vector<std::string> names;
  // Depth first means that a command's children come before its next sibling: tool-group-inner
  // stands before tool-run.
  for (Command* c : documentedCommands(t.root)) names.push_back(pageName(*c));
  EXPECT_EQ(names, (std::vector<std::string>{"tool", "tool-group", "tool-group-inner", "tool-run"}));
}

// A run leaves the built-in commands it added attached until the next run:
// the pages between runs are those of the tree as defined.
TEST(DocPages, ARunLeavesThePagesAsTheyWere) {
  Tree t;
  std::vector<std::string> fresh;
  for (Command* c : documentedCommands(t.root)) fresh.push_back(pageName(*c));
  const std::string rootPage = manPage(t.root, kOptions);
  EXPECT_EQ(testing::run(t.root, {"run"}).status, 0);
  // A completion request is a second kind of run; neither kind may leave traces in the pages.
  EXPECT_EQ(testing::run(t.root, {"__complete", ""}).status, 0);
  std::vector<std::string> after;
  for (Command* c : documentedCommands(t.root)) after.push_back(pageName(*c));
  EXPECT_EQ(after, fresh);
  // The list of names alone would not show a built-in command added to SEE ALSO or a flag added to
  // the options.
  EXPECT_EQ(manPage(t.root, kOptions), rootPage);
}

class MapSink : public PageSink {
 public:
  Status write(std::string_view fileName, std::string_view text) override {
    // Tested before storing, so a refused page leaves no entry in `pages`.
    if (fileName == failOn) return Error("cannot write " + std::string(fileName));
    // Copies both views, since the texts they refer to need not outlive the call.
    pages[std::string(fileName)] = std::string(text);
    return Status::success();
  }
  std::string failOn;
  std::map<std::string, std::string> pages;
};

TEST(DocPages, WritesOnePagePerCommand) {
  Tree t;
  MapSink sink;
  ASSERT_TRUE(writeManPages(t.root, kOptions, sink).ok());
  // The four visible commands. Checked before the lookup below, because `operator[]` would insert
  // an empty entry for a missing name.
  ASSERT_EQ(sink.pages.size(), 4u);
  EXPECT_EQ(sink.pages["tool-run.1"], manPage(t.run, kOptions));
  MapSink markdown;
  ASSERT_TRUE(writeMarkdownPages(t.root, markdown).ok());
  EXPECT_EQ(markdown.pages["tool-group-inner.md"], markdownPage(t.inner));
}

TEST(DocPages, AFailedWriteStopsAndIsReturned) {
  Tree t;
  MapSink sink;
  sink.failOn = "tool-group.1";
  const Status status = writeManPages(t.root, kOptions, sink);
  ASSERT_TRUE(status.failed());
  EXPECT_EQ(status.error().message(), "cannot write tool-group.1");
  // Pages are written in tree order: tool.1 is stored, tool-group.1 fails, and the two after it
  // are not tried.
  EXPECT_EQ(sink.pages.size(), 1u);
}

/// A scratch folder of the test's own, removed afterwards.
struct ScratchFolder {
  std::filesystem::path path;
  explicit ScratchFolder(const std::string& name) {
    std::string pattern = (std::filesystem::temp_directory_path() / ("argot-doc-" + name + "-XXXXXX")).string();
    // `mkdtemp` replaces the six X characters in place, which is why it gets the string's own
    // writable buffer. A constructor cannot use ASSERT macros, so failure is thrown.
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
    // One level below the folder just made, and not created here, so tests can see whether the
    // sink makes it. The destructor removes the parent, and with it files that land beside `path`.
    path = std::filesystem::path(pattern) / "scratch";
  }
  ~ScratchFolder() { std::filesystem::remove_all(path.parent_path()); }
};

std::string fileText(const std::filesystem::path& path) {
  // Binary mode keeps line ends as they are on disk, so comparisons see the exact bytes. A file
  // that cannot be opened reads as empty.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DocPages, FolderSinkWritesEveryPageIntoANewFolder) {
  Tree t;
  ScratchFolder scratch("pages");
  // Neither level exists yet, nor does the scratch path itself, so the sink has to create the
  // whole chain.
  const std::filesystem::path folder = scratch.path / "man" / "man1";
  FolderSink sink(folder.string());
  ASSERT_TRUE(writeManPages(t.root, kOptions, sink).ok());
  const std::vector<std::string> expected{"tool.1", "tool-group.1", "tool-group-inner.1", "tool-run.1"};
  ASSERT_EQ(sink.written().size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(sink.written()[i], (folder / expected[i]).string());
  }
  EXPECT_EQ(fileText(folder / "tool-run.1"), manPage(t.run, kOptions));
  // Counts what is really in the folder, so a leftover helper file would be noticed even if
  // `written` did not list it.
  std::size_t files = 0;
  for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder)) ++files;
  EXPECT_EQ(files, expected.size());
}

TEST(DocPages, FolderSinkReplacesAFileWithTheExactBytes) {
  ScratchFolder scratch("replace");
  std::filesystem::create_directories(scratch.path);
  { std::ofstream(scratch.path / "a.md") << "a much longer text than the page\n"; }
  FolderSink sink(scratch.path.string());
  // The new text is 9 bytes and the old one 33, so any remainder of the old file would show. The
  // \r\n has to come through without conversion.
  ASSERT_TRUE(sink.write("a.md", "one\r\ntwo\n").ok());
  EXPECT_EQ(fileText(scratch.path / "a.md"), "one\r\ntwo\n");
}

TEST(DocPages, FolderSinkRefusesNamesOutsideItsFolder) {
  ScratchFolder scratch("names");
  FolderSink sink(scratch.path.string());
  // The empty name and "." mean the folder itself, ".." and "../up.1" lead out of it, and a
  // separator would reach into a subfolder. The backslash is refused too, although POSIX allows it
  // in a file name.
  for (const char* name : {"", ".", "..", "../up.1", "sub/page.1", "sub\\page.1"}) {
    const Status status = sink.write(name, "x");
    ASSERT_TRUE(status.failed()) << name;
    EXPECT_EQ(status.error().message(), "invalid page file name \"" + std::string(name) + "\"");
  }
  // This is where "../up.1" would have landed: beside the sink's folder but still inside the
  // temporary one.
  EXPECT_FALSE(std::filesystem::exists(scratch.path.parent_path() / "up.1"));
  EXPECT_TRUE(sink.written().empty());
}

TEST(DocPages, FolderSinkNamesTheFolderItCannotMake) {
  ScratchFolder scratch("blocked");
  std::filesystem::create_directories(scratch.path);
  { std::ofstream(scratch.path / "file") << "x"; }
  // A regular file stands where a parent folder is needed, so creating man1 under it must fail.
  // The error comes from the write, not from constructing the sink.
  const std::string folder = (scratch.path / "file" / "man1").string();
  FolderSink sink(folder);
  const Status status = sink.write("tool.1", "x");
  ASSERT_TRUE(status.failed());
  // `rfind` with position 0 tests for a prefix; what follows it is the reason, whose wording can
  // differ between systems.
  EXPECT_EQ(status.error().message().rfind("cannot create " + folder + ": ", 0), 0u) << status.error().message();
}

TEST(DocPages, RoffEscape) {
  EXPECT_EQ(detail::roffEscape("a\\b", false), "a\\eb");
  // A dot or an apostrophe at the start of a line would make roff read it as a request; \& takes
  // no space and prevents that.
  EXPECT_EQ(detail::roffEscape(".x", false), "\\&.x");
  EXPECT_EQ(detail::roffEscape("'x", false), "\\&'x");
  // With true, each hyphen becomes \-, as in option names; with false, prose such as "a-b" keeps
  // its plain hyphen.
  EXPECT_EQ(detail::roffEscape("--name", true), "\\-\\-name");
  EXPECT_EQ(detail::roffEscape("a-b", false), "a-b");
}

}  // namespace
}  // namespace argot::doc
