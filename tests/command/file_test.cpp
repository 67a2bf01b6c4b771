// Files as values: opened while the command line is read or just before the
// action, read or written, "-" for the standard streams, and every way the
// opening can fail named by the flag, with nothing of the action run. Real
// files, folders and FIFOs in a scratch folder.
#include <argot/command/file.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <argot/argot.hpp>

#include "fake_run.hpp"

namespace {

using argot::Cmd;
using argot::Context;
using argot::File;
using argot::command::Command;
using Strings = std::vector<std::string>;

using argot_tests::Answer;
using argot_tests::firstLine;
using argot_tests::runOn;

// Each call builds its own FakeSystem, so typed input and captured output never carry over from
// one run to the next. The command tree is what the runs share, since the caller passes the same
// root again.
Answer run(Command& root, const Strings& words, std::string input = {}) {
  argot::testing::FakeSystem system;
  system.input = std::move(input);
  return runOn(root, system, words);
}

// A scratch folder with a file, a folder and a FIFO that nobody writes to.
class Scratch {
 public:
  // The process id in the name keeps test processes that run side by side out of each other's
  // folder, and remove_all clears what an earlier process with the same id left behind.
  // create_directories makes root_ and the folder below it in one call, so it has to come before
  // the file and the FIFO are made.
  Scratch() {
    root_ = std::filesystem::temp_directory_path() / ("argot_file_test_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "folder");
    // The stream is a temporary: it is closed at the end of this statement, so the two lines are
    // on disk before a test opens the file.
    std::ofstream(root_ / "notes.txt") << "one\ntwo\n";
    ::mkfifo((root_ / "fifo").c_str(), 0600);
  }
  ~Scratch() { std::filesystem::remove_all(root_); }
  std::string path(const char* name) const { return (root_ / name).string(); }

 private:
  std::filesystem::path root_;
};

// Built on the first call and removed when the process ends. The tests share this one folder, so a
// file written by one of them stays there, which is why tests that check for a file's existence
// remove it first.
const Scratch& scratch() {
  static const Scratch s;
  return s;
}

// The tree is built once and run many times. The actions capture the flag handles by copy and read
// them through * or -> when they run, so they see the values of the current command line and not
// those at definition time.
Command& tool() {
  static argot::Tree tree{
      "tool", "A tool", [](Cmd& c) {
        c.sub("cat", "Show a file", [](Cmd& c) {
          auto in = c.flag<File>({.name = "in", .usage = "what to show"});
          // The special option is what lets a FIFO or /dev/null through here, while the plain --in
          // flag above refuses a FIFO.
          auto raw = c.flag<File>({.name = "raw", .file = {.binary = true, .special = true}});
          auto where = c.flag<File>({.name = "where", .file = {.directories = true}});
          auto need = c.flag<std::string>({.name = "need", .env = "TOOL_NEED"});
          c.run([=](Context& x) -> argot::Status {
            // Reading a flag that was not given succeeds with an empty text: a bare "cat" has to
            // print "text=raw=" and end with status 0.
            argot::Result<std::string> text = in->read();
            if (!text.ok()) return text.error();
            argot::Result<std::string> bytes = raw->read();
            if (!bytes.ok()) return bytes.error();
            // No line feed is put after the file's text, since the one in the expected output
            // comes from the file itself. For notes.txt the line reads "text=one\ntwo\nraw=", and
            // x.out adds the last line feed after need.
            x.out("in=" + in->path() + " text=" + text.value() + "raw=" + bytes.value() +
                  "where=" + where->path() + (where->isDirectory() ? " (folder)" : "") +
                  " need=" + *need);
            return {};
          });
        });
        c.sub("save", "Save a text", [](Cmd& c) {
          // Opening at the action means the file is neither created nor emptied when a rule such
          // as the missing --needed ends the run first.
          auto out = c.flag<File>({.name = "out",
                                   .defaultValue = "-",
                                   .file = {.mode = argot::FileOptions::Mode::Write,
                                            .when = argot::OpenAt::Action}});
          // Being required, this flag gives the tests a rule to break: leaving it out fails the
          // run after the words are read but before the action.
          auto needed = c.flag<std::string>({.name = "needed", .required = true});
          c.run([=](Context&) { return out->write("saved " + *needed + "\n"); });
        });
        c.sub("join", "Join files", [](Cmd& c) {
          auto head = c.flag<std::optional<File>>({.name = "head", .usage = "the first part"});
          auto parts = c.flag<std::vector<File>>({.name = "part", .usage = "the other parts"});
          auto copies = c.flag<std::vector<File>>(
              {.name = "copy",
               .file = {.mode = argot::FileOptions::Mode::Write, .when = argot::OpenAt::Action}});
          auto needed = c.flag<bool>({.name = "needed", .required = true});
          c.run([=](Context& x) -> argot::Status {
            std::string joined;
            // *head is the optional and (*head)-> is the File in it, so the file may be read only
            // after this test has shown that one was given.
            if (*head) {
              argot::Result<std::string> text = (*head)->read();
              if (!text.ok()) return text.error();
              joined += text.value();
            }
            // Parts are joined in the order they were typed: notes.txt and then "-" give
            // "one\ntwo\n" followed by "typed\n".
            for (const File& part : *parts) {
              argot::Result<std::string> text = part.read();
              if (!text.ok()) return text.error();
              joined += text.value();
            }
            // The first copy that fails ends the action with its status. Copies earlier in the
            // list have been written by then.
            for (const File& copy : *copies) {
              if (argot::Status written = copy.write(joined); written.failed()) return written;
            }
            x.out(joined + "parts=" + std::to_string(parts->size()) +
                  " copies=" + std::to_string(copies->size()) + (*needed ? "" : " unneeded"));
            return {};
          });
        });
        c.sub("show FILE", "Show a file given as an argument", [](Cmd& c) {
          auto file = c.arg<File>({.name = "FILE"});
          c.run([=](Context& x) -> argot::Status {
            argot::Result<std::string> text = file->read();
            if (!text.ok()) return text.error();
            // x.out adds a line feed of its own, so a file that ends in one prints a blank line
            // after it: "one\ntwo\n\n".
            x.out(text.value());
            return {};
          });
        });
      }};
  return tree.command();
}

// A run with "typed" as its input: its output, or its first error line.
struct Case {
  // An empty out marks a case that must fail, so a run that succeeds without printing cannot be
  // written as a Case.
  const char* name;
  Strings words;
  std::string out;  // empty: the run fails, with this first line of the error
  std::string err;
};

// For a failing case just the first line of the error is compared, since more text may follow it.
// For a successful one the whole error text must match, so a stray warning fails the test.
void runCases(const std::vector<Case>& cases, const std::function<void()>& before = {}) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A std::function left at its default is empty and tests false, so callers without a
    // preparation step can omit it.
    if (before) before();
    const Answer answer = run(tool(), c.words, "typed\n");
    EXPECT_EQ(answer.out, c.out);
    if (c.out.empty()) {
      EXPECT_EQ(answer.status, 1);
      EXPECT_EQ(firstLine(answer.err), c.err);
    } else {
      EXPECT_EQ(answer.status, 0);
      EXPECT_EQ(answer.err, c.err);
    }
  }
}

TEST(FileValues, OpenedWhileTheCommandLineIsRead) {
  const std::string notes = scratch().path("notes.txt");
  const std::string folder = scratch().path("folder");
  const std::string fifo = scratch().path("fifo");
  // The FIFO has no writer, so an open that waited for one would hang the test instead of failing
  // it. With --raw it opens at once and reads as empty. The path below notes.txt goes through a
  // regular file, which is why its reason is "not a directory" and not "no such file or
  // directory".
  const std::vector<Case> cases = {
      {"a file", {"cat", "--in", notes}, "in=" + notes + " text=one\ntwo\nraw=where= need=\n", ""},
      {"nothing given: nothing opened", {"cat"}, "in= text=raw=where= need=\n", ""},
      {"standard input", {"cat", "--in", "-"}, "in=- text=typed\nraw=where= need=\n", ""},
      {"missing", {"cat", "--in", notes + "x"}, "",
       "Error: --in: cannot open \"" + notes + "x\": no such file or directory"},
      {"below a file", {"cat", "--in", notes + "/x"}, "",
       "Error: --in: cannot open \"" + notes + "/x\": not a directory"},
      {"a folder", {"cat", "--in", folder}, "",
       "Error: --in: cannot open \"" + folder + "\": is a directory"},
      {"a FIFO, refused without waiting for a writer", {"cat", "--in", fifo}, "",
       "Error: --in: cannot open \"" + fifo + "\": not a regular file"},
      {"a FIFO where the program allows one: opened without waiting", {"cat", "--raw", fifo},
       "in= text=raw=where= need=\n", ""},
      {"a device where the program allows one", {"cat", "--raw", "/dev/null"},
       "in= text=raw=where= need=\n", ""},
      {"a folder where the program allows one", {"cat", "--where", folder},
       "in= text=raw=where=" + folder + " (folder) need=\n", ""},
      {"opened before the rules and the other values",
       {"cat", "--in", notes + "x", "--need", "n"}, "",
       "Error: --in: cannot open \"" + notes + "x\": no such file or directory"},
      {"an argument", {"show", notes}, "one\ntwo\n\n", ""},
      {"an argument that is missing", {"show", notes + "x"}, "",
       "Error: FILE: cannot open \"" + notes + "x\": no such file or directory"},
  };
  runCases(cases);
}

// An optional file and lists of files open each file as a plain file flag
// does, with the same options and errors.
TEST(FileValues, OptionalsAndListsOpenEachFile) {
  const std::string notes = scratch().path("notes.txt");
  const std::string folder = scratch().path("folder");
  const std::string copy = folder + "/copy.txt";
  const std::vector<Case> cases = {
      {"none given", {"join", "--needed"}, "parts=0 copies=0\n", ""},
      {"an optional file",
       {"join", "--needed", "--head", notes},
       "one\ntwo\nparts=0 copies=0\n",
       ""},
      {"a list of files, standard input among them",
       {"join", "--needed", "--part", notes, "--part", "-"},
       "one\ntwo\ntyped\nparts=2 copies=0\n",
       ""},
      {"a missing optional file",
       {"join", "--needed", "--head", notes + "x"},
       "",
       "Error: --head: cannot open \"" + notes + "x\": no such file or directory"},
      {"a missing file of a list",
       {"join", "--needed", "--part", notes, "--part", notes + "x"},
       "",
       "Error: --part: cannot open \"" + notes + "x\": no such file or directory"},
      {"a folder in a list",
       {"join", "--needed", "--part", folder},
       "",
       "Error: --part: cannot open \"" + folder + "\": is a directory"},
      {"opened before the rules",
       {"join", "--part", notes + "x"},
       "",
       "Error: --part: cannot open \"" + notes + "x\": no such file or directory"},
      {"written when the action runs",
       {"join", "--needed", "--head", notes, "--copy", copy},
       "one\ntwo\nparts=0 copies=1\n",
       ""},
  };
  // Removing the copy before each case means that a file found afterwards was written by the last
  // case, the one with --copy.
  runCases(cases, [&] { std::filesystem::remove(copy); });
  std::ifstream written(copy);
  // The copy holds the joined text without the "parts=" summary, because the action writes the
  // files before it builds the line it prints.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(written), {}), "one\ntwo\n");
  // A rule fails first: no file of the list opened for the action is created.
  std::filesystem::remove(copy);
  // --needed is missing here, so the run ends on the required rule and the copy must not appear.
  const Answer refused = run(tool(), {"join", "--copy", copy});
  EXPECT_EQ(firstLine(refused.err), "Error: required flag not set: --needed");
  EXPECT_FALSE(std::filesystem::exists(copy));
  // Run again, the tree opens the new words' files, not the last run's.
  const Answer again = run(tool(), {"join", "--needed", "--part", notes});
  // The runs before this one named other files; parts=1 shows that the list starts empty for each
  // command line instead of growing.
  EXPECT_EQ(again.out, "one\ntwo\nparts=1 copies=0\n");
}

TEST(FileValues, TheSystemsReasonIsNamed) {
  // A system that refuses every file, as one without the permission does.
  class Refusing final : public argot::testing::FakeSystem {
   public:
    // No file is handed back, just a reason. The test expects that text word for word after the
    // colon, so the message comes from the system and not from a fixed list.
    argot::platform::OpenedFile openFile(std::string_view,
                                         const argot::platform::OpenRequest&) override {
      argot::platform::OpenedFile opened;
      opened.reason = "permission denied";
      return opened;
    }
  };
  Refusing system;
  // This calls runOn directly because run() would make a plain FakeSystem. The name "secret" need
  // not exist on disk, as the override answers before a real file is looked for.
  const Answer answer = runOn(tool(), system, {"cat", "--in", "secret"});
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.out, "");
  EXPECT_EQ(firstLine(answer.err), "Error: --in: cannot open \"secret\": permission denied");
}

TEST(FileValues, WrittenWhenTheActionRuns) {
  const std::filesystem::path out = scratch().path("folder") + std::string("/out.txt");
  // A file left by another test would make the check below for a file that was not created fail
  // for the wrong reason.
  std::filesystem::remove(out);
  // A rule fails first: the file opened for the action is not created.
  Answer answer = run(tool(), {"save", "--out", out.string()});
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(firstLine(answer.err), "Error: required flag not set: --needed");
  EXPECT_FALSE(std::filesystem::exists(out));
  answer = run(tool(), {"save", "--out", out.string(), "--needed", "x"});
  EXPECT_EQ(answer.status, 0);
  std::ifstream in(out);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "saved x\n");
  // "-", the default, is standard output.
  answer = run(tool(), {"save", "--needed", "y"});
  EXPECT_EQ(answer.out, "saved y\n");
  // In a folder that is not there.
  answer = run(tool(), {"save", "--needed", "y", "--out", out.string() + "/z"});
  EXPECT_EQ(firstLine(answer.err),
            "Error: --out: cannot open \"" + out.string() + "/z\": not a directory");
}

TEST(FileValues, CompletionOpensNothing) {
  // Opening /nonexistent would fail, so a clean list of candidates shows that completion reads the
  // words without opening the file. The unfinished "--ra" is the word being completed.
  const Answer answer = run(tool(), {"__complete", "cat", "--in", "/nonexistent", "--ra"});
  EXPECT_EQ(answer.out, "--raw\n:4\n");
  EXPECT_EQ(answer.err, "Completion ended with directive: ShellCompDirectiveNoFileComp\n");
}

TEST(FileValues, HelpShowsTheType) {
  const Answer answer = run(tool(), {"cat", "--help"});
  EXPECT_NE(answer.out.find("      --in file       what to show\n"), std::string::npos) << answer.out;
}

// existingFile() and existingDirectory() refuse what a read could wait on.
TEST(ExistingPaths, RefuseFifosAndDevicesUnlessAsked) {
  argot::Tree tree{"app", "An app", [](Cmd& c) {
                     auto plain = c.flag<std::string>({.name = "plain", .check = argot::existingFile()});
                     auto any = c.flag<std::string>(
                         {.name = "any", .check = argot::existingFile({.special = true})});
                     auto dir = c.flag<std::string>(
                         {.name = "dir", .check = argot::existingDirectory()});
                     // The action just has to succeed. The output is not compared, because the
                     // cases are about which paths the checks accept.
                     c.run([=](Context& x) { x.out(*plain + *any + *dir); });
                   }};
  const std::string fifo = scratch().path("fifo");
  // Inside this test the name hides the outer Case, whose rows also carry a name and an expected
  // output.
  struct Case {
    Strings words;
    std::string err;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {{"--plain", scratch().path("notes.txt")}, ""},
      {{"--plain", fifo},
       "Error: invalid argument \"" + fifo +
           "\" for \"--plain\" flag: must name a regular file, not a FIFO or a device"},
      {{"--plain", "/dev/null"},
       "Error: invalid argument \"/dev/null\" for \"--plain\" flag: must name a regular file, not "
       "a FIFO or a device"},
      {{"--any", fifo}, ""},
      {{"--any", "/dev/null"}, ""},
      {{"--dir", fifo},
       "Error: invalid argument \"" + fifo + "\" for \"--dir\" flag: must name an existing directory"},
      {{"--dir", scratch().path("folder")}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.words.back());
    const Answer answer = run(tree.command(), c.words);
    // An accepted path leaves the error text empty. firstLine then finds no line feed, and substr
    // with npos gives back the whole empty text, which equals the empty err of the case.
    EXPECT_EQ(firstLine(answer.err), c.err);
    EXPECT_EQ(answer.status, c.err.empty() ? 0 : 1);
  }
}

}  // namespace
