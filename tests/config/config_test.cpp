// Configuration files: a small tree of every value type, run as fresh
// invocations with files written to a folder of the test's own.
#include <argot/config/config.hpp>

#include <cctype>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include <stdlib.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <argot/argot.hpp>
#include <argot/command/check.hpp>
#include <argot/command/help.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/config/detail/file.hpp>
#include <argot/doc/pages.hpp>
#include <argot/testing/run.hpp>

namespace {

using namespace std::chrono_literals;
using argot::Cmd;
using argot::Context;
using argot::command::Command;
using argot::testing::RunResult;
using Env = std::vector<std::pair<std::string, std::string>>;
using Strings = std::vector<std::string>;

/// A folder of the test's own, removed at the end.
class Folder {
 public:
  // mkdtemp rewrites the six X characters in place, so it needs a writable buffer of its own; the
  // finished name is then copied into path_.
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "argot-config-XXXXXX").string();
    path_ = mkdtemp(pattern.data());
  }
  // Removal goes through the error_code overload, so a folder that cannot be deleted does not
  // throw out of the destructor and end the test program.
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  // Two copies would share one path, and the first to be destroyed would remove the folder under
  // the other.
  Folder(const Folder&) = delete;
  Folder& operator=(const Folder&) = delete;
  /// Writes a file below the folder (making its folders) and returns its path.
  std::string write(const std::string& name, const std::string& bytes) const {
    // The name may hold slashes, as "xdg/tool/config.toml" does. The missing folders are made
    // first because ofstream creates a file but not its parents. The stream is a temporary, so it
    // is flushed and closed at the end of its statement, before a run opens the path. Binary mode
    // and the string's own length let bytes such as NUL and invalid UTF-8 reach the file
    // unchanged.
    const std::filesystem::path file = std::filesystem::path(path_) / name;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << bytes;
    return file.string();
  }
  std::string path() const { return path_; }

 private:
  std::string path_;
};

/// A version as a program's own type: MAJOR.MINOR.
struct Version {
  unsigned major = 0;
  unsigned minor = 0;
};

}  // namespace

// A specialization has to stand in a namespace that encloses the template, so the unnamed
// namespace is closed above and reopened below. It also has to come before defineTool, whose
// flag<Version> is what uses it.
template <>
struct argot::flags::ValueTraits<Version> {
  // This is the word "config init" prints for the type: "# lowest version (version, default 0.0)".
  static constexpr std::string_view typeName = "version";
  // Returns nothing on success and the text of the problem otherwise; that text ends up after the
  // flag and key in the error, as the OwnType case expects. For "1.4" the dot is at 1, so major
  // comes from "1" and minor from "4".
  static std::optional<std::string> parse(std::string_view text, Version& out) {
    const std::size_t dot = text.find('.');
    // There must be a dot with something on either side of it: "x", ".4" and "1." all stop here.
    if (dot == std::string_view::npos || dot == 0 || dot + 1 == text.size())
      return "want MAJOR.MINOR";
    for (char c : text) {
      // std::stoul would accept leading blanks and a sign, even a minus, so anything but digits
      // and dots is refused before it is called.
      if (c != '.' && (c < '0' || c > '9')) return "want MAJOR.MINOR";
    }
    out.major = static_cast<unsigned>(std::stoul(std::string(text.substr(0, dot))));
    out.minor = static_cast<unsigned>(std::stoul(std::string(text.substr(dot + 1))));
    return std::nullopt;
  }
  // The inverse of parse for the values it accepts. A default Version gives "0.0", which is the
  // field in kBuild and the value in the generated file.
  static std::string text(const Version& v) {
    return std::to_string(v.major) + "." + std::to_string(v.minor);
  }
};

namespace {

/// tool: persistent --name, --loud (a counter) and --file (names the file);
/// "build" with a flag of every type and a pair of exclusive flags; "deploy
/// site" with a required flag and a group that goes together.
void defineTool(Cmd& c) {
  c.about("A tool.");
  auto name = c.persistent<std::string>({.name = "name", .usage = "who", .defaultValue = "anon"});
  auto loud = c.persistentCounter({.name = "loud", .shorthand = 'l', .usage = "louder"});
  // The name has to equal the one given to argot::config::file in tool(). Were the two to differ,
  // the tree would have the definition error that the AFlagOfAnotherName case describes.
  auto file = c.persistent<std::string>({.name = "file", .usage = "the configuration file"});
  // This hook gives the first line of output, ahead of the action's own. The flag handles are
  // captured by value because the locals of defineTool are gone when it runs. The output of the
  // "config" commands is expected without this line.
  c.before([=](Context& x) { x.out("name=" + *name + " loud=" + loud.text() + " file=" + *file); });
  c.sub("build", "Build", [](Cmd& c) {
    // The order of these declarations is the order of the keys in what "config init" and "config
    // show" write, so moving one changes the text expected there. Help sorts by name instead.
    auto on = c.flag<bool>({.name = "on", .usage = "switch"});
    auto text = c.flag<std::string>({.name = "text", .usage = "words"});
    auto count = c.flag<int>({.name = "count", .usage = "a number", .defaultValue = 1});
    auto small = c.flag<std::uint8_t>({.name = "small", .usage = "a byte"});
    auto ratio = c.flag<double>({.name = "ratio", .usage = "a float"});
    // One of the two flags with a variable. The default is given as 2s and stored as milliseconds,
    // and its text is "2s" again.
    auto wait = c.flag<std::chrono::milliseconds>(
        {.name = "wait", .usage = "how long", .defaultValue = 2s, .env = "TOOL_WAIT"});
    auto tags = c.flag<Strings>({.name = "tags", .usage = "labels", .defaultValue = Strings{"x"}});
    auto sizes = c.flag<std::vector<int>>({.name = "sizes", .usage = "sizes"});
    auto mode = c.flag<std::string>({.name = "mode",
                                     .usage = "how",
                                     .defaultValue = "fast",
                                     .choices = {{"fast", "quick"}, {"slow", "careful"}}});
    auto version = c.flag<Version>({.name = "version-min", .usage = "lowest version"});
    // The flag most cases turn on: it has a short name, a variable, a default and a range, so one
    // flag can be set from four places. Both ends of the range are tried from a file, 0 in
    // OtherTables and 65 in BadFiles.
    auto jobs = c.flag<unsigned>({.name = "jobs",
                                  .shorthand = 'j',
                                  .usage = "parallel jobs",
                                  .defaultValue = 4,
                                  .env = "TOOL_JOBS",
                                  .check = argot::between(1, 64)});
    auto first = c.flag<bool>({.name = "first", .usage = "one way"});
    auto second = c.flag<bool>({.name = "second", .usage = "the other way"});
    // A file can break this rule by itself, with both keys true, and
    // AClashOnlyTheFileMadeNamesTheFileAndKeys relies on that.
    c.exclusive(first, second);
    // The names and order of the fields have to match kBuild character for character. Every field
    // but the first has a space in front, which is how buildWith finds it.
    c.run([=](Context& x) {
      x.out("on=" + on.text() + " text=" + *text + " count=" + count.text() +
            " small=" + small.text() + " ratio=" + ratio.text() + " wait=" + wait.text() +
            " tags=" + tags.text() + " sizes=" + sizes.text() + " mode=" + *mode +
            " version-min=" + version.text() + " jobs=" + jobs.text() + " first=" + first.text() +
            " second=" + second.text());
    });
  });
  argot::config::addCommand(c.command(), "config");
  c.sub("deploy", "Deploy", [](Cmd& c) {
    c.sub("site", "Deploy a site", [](Cmd& c) {
      // Required, so "deploy site" fails unless the command line or the file gives it; tests that
      // are about something else pass "--url u".
      auto url = c.flag<std::string>({.name = "url", .usage = "where", .required = true});
      auto user = c.flag<std::string>({.name = "user", .usage = "who"});
      auto password = c.flag<std::string>({.name = "password", .usage = "secret"});
      // Giving one of the two without the other is an error, wherever the values come from.
      c.together(user, password);
      c.run([=](Context& x) { x.out("url=" + *url + " user=" + *user); });
    });
  });
}

// The tree is built on the first call and shared by the tests of this process. A value that one
// run left behind would therefore show in the output of the next, which
// ATriedValueOfAnotherCommandIsPutBack checks directly. Tests that need other commands build a
// tree of their own.
Command& tool() {
  static argot::Tree tree{
      "tool", "A tool", {.valueSource = argot::config::file({.flag = "file"})}, defineTool};
  return tree.command();
}

// The hook's line with nothing set. It ends in "file=" so that a test can append a path.
const std::string kNames = "name=anon loud=0 file=";
// The action's line of "build" with every flag at its default. It has to follow the order of the
// fields printed in defineTool, and no value may hold a space, since buildWith takes a space as
// the end of a field.
const std::string kBuild =
    "on=false text= count=1 small=0 ratio=0 wait=2s tags=[x] sizes=[] mode=fast "
    "version-min=0.0 jobs=4 first=false second=false";

/// kBuild with fields replaced: {"jobs=9", "wait=5s"}.
std::string buildWith(const Strings& fields) {
  // For "jobs=9" the key is "jobs=". The search for " jobs=" finds the space, at moves on to the
  // j, end is the next space, and "jobs=4" is replaced. For "on=true" there is no space in front
  // of the field, so find returns npos, and npos + 1 wraps to 0, the start of the line. A key must
  // therefore be one that kBuild holds: an unknown one would land on the first field as well.
  std::string line = kBuild;
  for (const std::string& field : fields) {
    const std::string key = field.substr(0, field.find('=') + 1);
    const std::size_t at = line.find(" " + key) + 1;
    // The last field, "second", has no space after it; npos then stands for the end of the line.
    const std::size_t end = line.find(' ', at);
    line.replace(at, (end == std::string::npos ? line.size() : end) - at, field);
  }
  return line;
}
// Beside this overload a bare list of two literals could also be read as one std::string made from
// a pair of pointers, so callers with several fields spell out Strings{...}.
std::string buildWith(const std::string& field) { return buildWith(Strings{field}); }

// Text without a newline comes back whole, because substr takes npos as "to the end".
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

// --- values of every type, and the layers ------------------------------------------

struct ValueCase {
  std::string file;   ///< under [build]
  std::string field;  ///< the field of build's line it gives
};

class FileValues : public ::testing::TestWithParam<ValueCase> {};

// The whole output is compared, not just one field, so a key that also disturbed another flag
// would fail the case.
TEST_P(FileValues, ArriveAsTheCommandLineWouldGiveThem) {
  const Folder folder;
  const std::string path = folder.write("t.toml", "[build]\n" + GetParam().file + "\n");
  const RunResult result = argot::testing::run(tool(), {"--file", path, "build"});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "name=anon loud=0 file=" + path + "\n" + buildWith(GetParam().field) + "\n");
}

// A quoted value is read as the flag's own text, so count = "7" works like count = 7, and
// version-min = 1.4 reaches Version::parse as "1.4" although TOML calls it a float. A plain string
// for a list is split at commas, "p,q" giving two items. The printed text cannot tell ["a,b", "c"]
// from three items, nor [""] from an empty list; the ItemWithAComma case in BadFiles shows that an
// element stays whole.
INSTANTIATE_TEST_SUITE_P(
    EveryType, FileValues,
    ::testing::Values(
        ValueCase{"on = true", "on=true"}, ValueCase{"on = \"true\"", "on=true"},
        ValueCase{"text = \"a b\"", "text=a b"}, ValueCase{"text = 12", "text=12"},
        ValueCase{"text = 1979-05-27", "text=1979-05-27"},
        ValueCase{"text = 07:32:00", "text=07:32:00"}, ValueCase{"count = -3", "count=-3"},
        ValueCase{"count = \"7\"", "count=7"}, ValueCase{"small = 255", "small=255"},
        ValueCase{"ratio = 2.5", "ratio=2.5"}, ValueCase{"ratio = 3", "ratio=3"},
        ValueCase{"wait = \"1m\"", "wait=1m0s"}, ValueCase{"tags = [\"a\", \"b\"]", "tags=[a,b]"},
        ValueCase{"tags = []", "tags=[]"}, ValueCase{"tags = \"p,q\"", "tags=[p,q]"},
                      ValueCase{"tags = [\"a,b\", \"c\"]", "tags=[a,b,c]"},
                      ValueCase{"tags = [\"\"]", "tags=[]"},
        ValueCase{"sizes = [3, 1]", "sizes=[3,1]"}, ValueCase{"mode = \"slow\"", "mode=slow"},
        ValueCase{"version-min = \"1.4\"", "version-min=1.4"},
        ValueCase{"version-min = 1.4", "version-min=1.4"}, ValueCase{"jobs = 9", "jobs=9"},
        ValueCase{"jobs = \"9\"", "jobs=9"}, ValueCase{"first = true", "first=true"}),
    [](const auto& info) {
      // "tags = [\"a\"]" -> "tags_____a__": a name of the file's line.
      std::string name = std::to_string(info.index) + "_" + info.param.file;
      // GoogleTest allows only letters, digits and underscores in these names and wants them
      // unique. The index in front keeps two lines apart that differ in punctuation alone. The
      // first case becomes "0_on___true".
      for (char& c : name) {
        // isalnum is undefined for negative values other than EOF, which a plain char may hold;
        // hence the cast.
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
      }
      return name;
    });

struct LayerCase {
  std::string name;
  Strings words;  ///< after "--file PATH build"
  // The variables the run is given, as name and value.
  Env env;
  // The whole line expected from "build", with its wait field too, not just the jobs field.
  std::string jobs;
};

class Layers : public ::testing::TestWithParam<LayerCase> {};

// The file is the same for each case and sets both jobs and wait; a case adds words or variables
// on top of it.
TEST_P(Layers, CommandLineOverEnvironmentOverFileOverDefault) {
  const Folder folder;
  const std::string path = folder.write("t.toml", "[build]\njobs = 9\nwait = \"5s\"\n");
  Strings words = {"--file", path, "build"};
  // The words go after "build" because -j and --jobs are that command's own flags.
  words.insert(words.end(), GetParam().words.begin(), GetParam().words.end());
  const RunResult result = argot::testing::run(tool(), words, GetParam().env);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "name=anon loud=0 file=" + path + "\n" + GetParam().jobs + "\n");
}

// The source is chosen flag by flag: with -j 3 the jobs value comes from the command line while
// wait keeps the file's 5s. A variable that is set but empty counts as not set, so EmptyVariable
// expects the file's 9 rather than an error about an empty number.
INSTANTIATE_TEST_SUITE_P(
    Jobs, Layers,
    ::testing::Values(
        LayerCase{"File", {}, {}, buildWith(Strings{"jobs=9", "wait=5s"})},
        LayerCase{"CommandLine", {"-j", "3"}, {}, buildWith(Strings{"jobs=3", "wait=5s"})},
        LayerCase{"Environment",
                  {},
                  {{"TOOL_JOBS", "5"}, {"TOOL_WAIT", "1s"}},
                  buildWith(Strings{"jobs=5", "wait=1s"})},
        LayerCase{
            "EmptyVariable", {}, {{"TOOL_JOBS", ""}}, buildWith(Strings{"jobs=9", "wait=5s"})},
        LayerCase{"CommandLineOverBoth",
                  {"--jobs=2"},
                  {{"TOOL_JOBS", "5"}},
                  buildWith(Strings{"jobs=2", "wait=5s"})}),
    [](const auto& info) { return info.param.name; });

// In TOML the keys of the root have to stand before the first table header, so name and loud come
// first. The command "deploy site" is the table [deploy.site]. The --file flag is given after the
// command's words here, which a persistent flag allows.
TEST(ConfigFile, PersistentFlagsAtTheTopAndACommandOfTwoWords) {
  const Folder folder;
  const std::string path =
      folder.write("t.toml", "name = \"ann\"\nloud = 2\n[deploy.site]\nurl = \"https://x\"\n");
  const RunResult result = argot::testing::run(tool(), {"deploy", "site", "--file", path});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "name=ann loud=2 file=" + path + "\nurl=https://x user=\n");
}

TEST(ConfigFile, CountsForRequiredFlagsAndGroups) {
  const Folder folder;
  // The file gives the required --url, so that check passes and the group's error is the one left:
  // user came from the file and password from nowhere.
  const std::string half = folder.write("half.toml", "[deploy.site]\nurl = \"u\"\nuser = \"me\"\n");
  RunResult result = argot::testing::run(tool(), {"--file", half, "deploy", "site"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(firstLine(result.err),
            "Error: flags must be used together: --user, --password (missing --password)");
  // An empty output shows that the hook did not run either, not just the action.
  EXPECT_EQ(result.out, "");

  // Without the file the required flag is missing.
  result = argot::testing::run(tool(), {"deploy", "site"});
  EXPECT_EQ(firstLine(result.err), "Error: required flag not set: --url");
}

TEST(ConfigFile, AClashOnlyTheFileMadeNamesTheFileAndKeys) {
  const Folder folder;
  // Each key is valid alone; only the two together break the exclusive rule. The message then
  // lists the keys and the path, since the user typed neither flag.
  const std::string path = folder.write("t.toml", "[build]\nfirst = true\nsecond = true\n");
  RunResult result = argot::testing::run(tool(), {"--file", path, "build"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(firstLine(result.err),
            "Error: flags cannot be used together: --first, --second (set by the keys "
            "build.first, build.second of the configuration file " +
                path + ")");
  // The command line's partner wins over the file's.
  result = argot::testing::run(tool(), {"--file", path, "build", "--first"});
  EXPECT_EQ(result.err, "");
  // Here second is back at false: the file's value for it is dropped, and its first = true agrees
  // with the command line anyway.
  EXPECT_EQ(result.out, "name=anon loud=0 file=" + path + "\n" + buildWith("first=true") + "\n");
}

// --- where the file comes from ---------------------------------------------------

TEST(ConfigFile, TheDefaultPathUnderXdgConfigHomeThenHome) {
  const Folder folder;
  // The two files differ in the name they set, so the first line of the output tells which one was
  // read. The file= field stays empty, because a default path is not written into the flag.
  folder.write("xdg/tool/config.toml", "name = \"xdg\"\n");
  folder.write("home/.config/tool/config.toml", "name = \"home\"\n");
  const std::string xdg = folder.path() + "/xdg";
  const std::string home = folder.path() + "/home";
  EXPECT_EQ(
      firstLine(
          argot::testing::run(tool(), {"build"}, {{"XDG_CONFIG_HOME", xdg}, {"HOME", home}}).out),
      "name=xdg loud=0 file=");
  EXPECT_EQ(firstLine(argot::testing::run(tool(), {"build"}, {{"HOME", home}}).out),
            "name=home loud=0 file=");
  // A relative XDG_CONFIG_HOME is ignored, as the convention says.
  EXPECT_EQ(
      firstLine(
          argot::testing::run(tool(), {"build"}, {{"XDG_CONFIG_HOME", "rel"}, {"HOME", home}}).out),
      "name=home loud=0 file=");
  // No file at the default path is no file; nor is there one without HOME.
  const RunResult none =
      argot::testing::run(tool(), {"build"}, {{"XDG_CONFIG_HOME", folder.path() + "/none"}});
  // Both are checked: a missing default file is neither an error nor a reason to print anything. A
  // missing file that --file names is an error, as ANamedFileThatCannotBeRead shows.
  EXPECT_EQ(none.err, "");
  EXPECT_EQ(none.out, kNames + "\n" + kBuild + "\n");
  EXPECT_EQ(argot::testing::run(tool(), {"build"}).out, kNames + "\n" + kBuild + "\n");
  // A named file replaces the default; an empty name reads none at all.
  const std::string named = folder.write("named.toml", "name = \"named\"\n");
  EXPECT_EQ(
      firstLine(
          argot::testing::run(tool(), {"build", "--file", named}, {{"XDG_CONFIG_HOME", xdg}}).out),
      "name=named loud=0 file=" + named);
  // The file under XDG_CONFIG_HOME exists in this run, so "anon" shows that it was passed over and
  // not merely absent.
  EXPECT_EQ(
      firstLine(argot::testing::run(tool(), {"build", "--file="}, {{"XDG_CONFIG_HOME", xdg}}).out),
      "name=anon loud=0 file=");
}

// --- bad input: status 1, the file named, nothing of the action --------------------

struct BadCase {
  std::string name;
  // The exact content of the file. It is a std::string so that a case can hold a NUL byte, given
  // with an explicit length.
  std::string bytes;
  std::string error;  ///< after "Error: PATH"
};

class BadFiles : public ::testing::TestWithParam<BadCase> {};

// Both the hook and the action write to the output, so an empty one shows that neither ran.
TEST_P(BadFiles, AreErrorsNamingTheFileBeforeAnyAction) {
  const Folder folder;
  const std::string path = folder.write("t.toml", GetParam().bytes);
  const RunResult result = argot::testing::run(tool(), {"--file", path, "build"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  // The usage follows the error, as after any error of a flag's value.
  const std::size_t usage = result.err.find("Usage:\n  tool build [flags]\n");
  // Without this stop a missing usage would make the substr below take the whole text and hide
  // what went wrong.
  ASSERT_NE(usage, std::string::npos) << result.err;
  // The comparison is exact up to the usage, so a suggestion that is missing, or one too many,
  // fails the case.
  EXPECT_EQ(result.err.substr(0, usage), "Error: " + path + GetParam().error + "\n");
}

// Each error starts with line and column. An unknown key is reported where its name starts, a
// refused value where the value starts, and a bad list element at that element: in sizes = [1,
// "x"] the quote before x is column 13. In [deploy.sit] it is column 9, the part that is unknown.
// NestedDeep has its brackets from column 5 on, so the thirty-third, the first over the limit of
// 32, is at column 37. The NulByte string is given its length, 13, as it would otherwise end at
// the NUL.
INSTANTIATE_TEST_SUITE_P(
    Inputs, BadFiles,
    ::testing::Values(
        BadCase{"NotToml", "name = \n",
                ":1:8: not TOML: Error while parsing key-value pair: expected value, saw '\\n'"},
        BadCase{"UnknownKey", "[build]\njobz = 3\n",
                ":2:1: unknown key \"build.jobz\"\n\nDid you mean this?\n\tbuild.jobs\n"},
        BadCase{"UnknownKeyFarAway", "[build]\nzzzzzz = 3\n", ":2:1: unknown key \"build.zzzzzz\""},
        BadCase{"CommandsFlagAtTheTop", "jobs = 3\n",
                ":1:1: unknown key \"jobs\"\n\nDid you mean this?\n\tbuild.jobs\n"},
        BadCase{"InheritedFlagUnderACommand", "[build]\nname = \"x\"\n",
                ":2:1: unknown key \"build.name\""},
        BadCase{"NoSuchCommand", "[biuld]\njobs = 3\n",
                ":1:2: unknown key \"biuld\"\n\nDid you mean this?\n\tbuild\n"},
        BadCase{"NoSuchSubcommand", "[deploy.sit]\n",
                ":1:9: unknown key \"deploy.sit\"\n\nDid you mean this?\n\tdeploy.site\n"},
        BadCase{"BuiltInFlag", "[build]\nhelp = true\n", ":2:1: unknown key \"build.help\""},
        BadCase{"TheFileFlagItself", "file = \"other.toml\"\n", ":1:1: unknown key \"file\""},
        BadCase{"NotANumber", "[build]\njobs = \"many\"\n",
                ":2:8: invalid argument \"many\" for \"-j, --jobs\" flag from key build.jobs: "
                "parseUint: parsing \"many\": invalid syntax"},
        BadCase{"NegativeForUnsigned", "[build]\njobs = -1\n",
                ":2:8: invalid argument \"-1\" for \"-j, --jobs\" flag from key build.jobs: "
                "parseUint: parsing \"-1\": invalid syntax"},
        BadCase{"Validator", "[build]\njobs = 65\n",
                ":2:8: invalid argument \"65\" for \"-j, --jobs\" flag from key build.jobs: "
                "must be between 1 and 64"},
        BadCase{"FloatForInteger", "[build]\ncount = 3.0\n",
                ":2:9: invalid argument \"3.0\" for \"--count\" flag from key build.count: "
                "parseInt: parsing \"3.0\": invalid syntax"},
        BadCase{"OutOfRange", "[build]\nsmall = 256\n",
                ":2:9: invalid argument \"256\" for \"--small\" flag from key build.small: "
                "parseUint: parsing \"256\": value out of range"},
        BadCase{"NotAChoice", "[build]\nmode = \"warp\"\n",
                ":2:8: invalid argument \"warp\" for \"--mode\" flag from key build.mode: "
                "must be one of fast, slow"},
        BadCase{"OwnType", "[build]\nversion-min = \"x\"\n",
                ":2:15: invalid argument \"x\" for \"--version-min\" flag from key "
                "build.version-min: want MAJOR.MINOR"},
        BadCase{"DurationWithoutUnit", "[build]\nwait = 90\n",
                ":2:8: invalid argument \"90\" for \"--wait\" flag from key build.wait: "
                "parseDuration: parsing \"90\": missing unit"},
        BadCase{"BadListItem", "[build]\nsizes = [1, \"x\"]\n",
                ":2:13: invalid argument \"x\" for \"--sizes\" flag from key build.sizes: "
                "parseInt: parsing \"x\": invalid syntax"},
        // An element is one item: it is not split at commas.
        BadCase{"ItemWithAComma", "[build]\nsizes = [\"1,2\"]\n",
                ":2:10: invalid argument \"1,2\" for \"--sizes\" flag from key build.sizes: "
                "parseInt: parsing \"1,2\": invalid syntax"},
        BadCase{"ArrayForOneValue", "[build]\njobs = [1, 2]\n",
                ":2:8: key \"build.jobs\": an array, but \"-j, --jobs\" takes one value"},
        BadCase{"ArrayInAnArray", "[build]\ntags = [[\"a\"]]\n",
                ":2:9: key \"build.tags\": an array in an array is not a value"},
        BadCase{"TableForAFlag", "[build.jobs]\n",
                ":1:1: key \"build.jobs\": a table is not a value of the flag \"-j, --jobs\""},
        BadCase{"ValueForACommand", "build = 3\n",
                ":1:9: key \"build\" names a command: its flags go under the table [build]"},
        BadCase{"NulByte", std::string("name = \"a\"\n\0\n", 13),
                ":2:1: not TOML: Error while parsing root table: expected keys, tables, "
                "whitespace or comments, saw '\\u0000'"},
        BadCase{"InvalidUtf8", "name = \"\xff\"\n",
                ":1:8: not TOML: Encountered invalid utf-8 sequence"},
        BadCase{"DottedKeyOfManyParts", "a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a = 1\n",
                ":1:32: a key of more than 16 parts"},
        BadCase{"NestedDeep", "x = " + std::string(40, '[') + std::string(40, ']') + "\n",
                ":1:37: values nested more than 32 deep"}),
    [](const auto& info) { return info.param.name; });

// A file checked with one command is fine for every command: each key of
// each table is checked whichever command runs, values and all.
struct OtherTableCase {
  std::string name;
  std::string bytes;
  std::string error;  ///< the first line after "Error: PATH"
};

class OtherTables : public ::testing::TestWithParam<OtherTableCase> {};

TEST_P(OtherTables, AreCheckedWhicheverCommandRuns) {
  const Folder folder;
  const std::string path = folder.write("t.toml", GetParam().bytes);
  // "deploy site" gets its required --url on the command line, so that nothing but the file can
  // make it fail.
  for (const Strings& words : {Strings{"build"}, Strings{"deploy", "site", "--url", "u"},
                               Strings{"config", "show"}}) {
    Strings args = {"--file", path};
    args.insert(args.end(), words.begin(), words.end());
    const RunResult result = argot::testing::run(tool(), args);
    // The command's first word is added to each message, since a failure inside the loop would not
    // otherwise say which run it was.
    EXPECT_EQ(result.status, 1) << words.front();
    EXPECT_EQ(result.out, "") << words.front();
    // Just the first line is compared: what follows, a suggestion or the usage, depends on the
    // case and the command.
    EXPECT_EQ(firstLine(result.err), "Error: " + path + GetParam().error) << words.front();
  }
}

// Two cases have their fault under [deploy...] and two under [build], so for each of the three
// commands there are cases where the fault lies in a table that is not its own.
INSTANTIATE_TEST_SUITE_P(
    Inputs, OtherTables,
    ::testing::Values(
        OtherTableCase{"MisspeltKey", "[build]\njobs = 2\n[deploy.site]\nurll = \"u\"\n",
                       ":4:1: unknown key \"deploy.site.urll\""},
        OtherTableCase{"RefusedValue", "[build]\njobs = 0\n[deploy.site]\nurl = \"u\"\n",
                       ":2:8: invalid argument \"0\" for \"-j, --jobs\" flag from key build.jobs: "
                       "must be between 1 and 64"},
        OtherTableCase{"RefusedListItem", "[build]\nsizes = [1, \"x\"]\n",
                       ":2:13: invalid argument \"x\" for \"--sizes\" flag from key build.sizes: "
                       "parseInt: parsing \"x\": invalid syntax"},
        OtherTableCase{"NoSuchTable", "[deploy.sight]\nurl = \"u\"\n",
                       ":1:9: unknown key \"deploy.sight\""}),
    [](const auto& info) { return info.param.name; });

// While "deploy site" runs, the values under [build] are still tried on the flags of build. They
// must not stay there: the tree from tool() is shared, so the second run would print jobs=9 and
// tags=[a] if they did. A number and a list are both in the file, as a list has items to take
// back.
TEST(ConfigFile, ATriedValueOfAnotherCommandIsPutBack) {
  const Folder folder;
  const std::string path = folder.write("t.toml", "[build]\njobs = 9\ntags = [\"a\"]\n");
  RunResult result = argot::testing::run(tool(), {"--file", path, "deploy", "site", "--url", "u"});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "name=anon loud=0 file=" + path + "\nurl=u user=\n");
  // The next run of the same tree, without the file, has the defaults.
  result = argot::testing::run(tool(), {"build"});
  EXPECT_EQ(result.out, kNames + "\n" + kBuild + "\n");
}

// Each reason has its own text: no such file, not a regular file, permission denied. The last is
// tried after the others because it depends on who runs the test.
TEST(ConfigFile, ANamedFileThatCannotBeRead) {
  const Folder folder;
  const std::string missing = folder.path() + "/missing.toml";
  RunResult result = argot::testing::run(tool(), {"--file", missing, "build"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  EXPECT_EQ(firstLine(result.err),
            "Error: " + missing + ": cannot read the configuration file: no such file");
  // The folder itself exists and could be opened as a path, but it is no regular file.
  result = argot::testing::run(tool(), {"--file", folder.path(), "build"});
  EXPECT_EQ(firstLine(result.err),
            "Error: " + folder.path() + ": cannot read the configuration file: not a regular file");
  // A directory at the default path is an error too: it is there, but no file.
  std::filesystem::create_directories(folder.path() + "/xdg/tool/config.toml");
  result = argot::testing::run(tool(), {"build"}, {{"XDG_CONFIG_HOME", folder.path() + "/xdg"}});
  EXPECT_EQ(firstLine(result.err), "Error: " + folder.path() +
                                       "/xdg/tool/config.toml: cannot read the configuration "
                                       "file: not a regular file");
  if (geteuid() != 0) {  // root reads every file
    const std::string locked = folder.write("locked.toml", "name = \"x\"\n");
    // The destructor can still remove this file, because deleting needs write permission on the
    // folder and not on the file.
    std::filesystem::permissions(locked, std::filesystem::perms::none);
    result = argot::testing::run(tool(), {"--file", locked, "build"});
    EXPECT_EQ(firstLine(result.err),
              "Error: " + locked + ": cannot read the configuration file: permission denied");
  }
}

TEST(ConfigFile, AHugeFileIsRefusedBeforeItIsRead) {
  const Folder folder;
  const std::string path = folder.write("big.toml", "");
  // resize_file only sets the length, so the test need not write 100 MiB.
  std::filesystem::resize_file(path, 100u << 20);  // 100 MiB of NUL bytes, sparse
  const RunResult result = argot::testing::run(tool(), {"--file", path, "build"});
  EXPECT_EQ(result.status, 1);
  // Were the content parsed, the NUL bytes would give a "not TOML" error with a position, as in
  // the NulByte case. This message shows that the size was checked first.
  EXPECT_EQ(firstLine(result.err),
            "Error: " + path + ": the configuration file is larger than 1 MiB");
}

TEST(ConfigFile, DeepTablesWithinTheLimitsParse) {
  // The most the bounds let through: nested inline tables of long keys.
  std::string deep = "x = ";
  // Each round opens one inline table whose key has 16 parts, the most allowed, and 31 rounds stay
  // below the limit of 32 nested values. Together that makes 31 × 16 = 496 key parts inside one
  // another, so this is about the depth the parser itself can take.
  for (int i = 0; i < 31; ++i) deep += "{a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a = ";
  deep += "1" + std::string(31, '}') + "\n";
  const Folder folder;
  const std::string path = folder.write("deep.toml", deep);
  const RunResult result = argot::testing::run(tool(), {"--file", path, "build"});
  // The complaint about x can only come after the file has been parsed, so it stands for success
  // here.
  EXPECT_EQ(firstLine(result.err), "Error: " + path + ":1:1: unknown key \"x\"");
}

// --- help, pages and completion ----------------------------------------------------

TEST(ConfigFile, HelpNamesEachFlagsKey) {
  // The flags a file can set show their full key after "config", path included. --help and --file
  // show none, and BadFiles expects both to be unknown keys in a file. The lists are sorted by
  // name, not by declaration.
  const RunResult result = argot::testing::run(tool(), {"deploy", "site", "--help"});
  EXPECT_EQ(result.out,
            "Deploy a site\n"
            "\n"
            "Usage:\n"
            "  tool deploy site [flags]\n"
            "\n"
            "Flags:\n"
            "  -h, --help              help for site\n"
            "      --password string   secret (config deploy.site.password)\n"
            "      --url string        where (config deploy.site.url) (required)\n"
            "      --user string       who (config deploy.site.user)\n"
            "\n"
            "Global Flags:\n"
            "      --file string   the configuration file\n"
            "  -l, --loud          louder (config loud)\n"
            "      --name string   who (default anon) (config name)\n");
}

TEST(ConfigFile, TheManualPageHasAFilesSection) {
  const std::string page = argot::doc::manPage(tool(), {});
  // If the page had no such section, find would give npos and substr would throw, which fails the
  // test.
  const std::string files = page.substr(page.find(".SH FILES"));
  // The section is cut out at the next heading and compared as roff source: \- is a minus sign and
  // \e prints a backslash.
  EXPECT_EQ(files.substr(0, files.find(".SH SEE ALSO")),
            ".SH FILES\n"
            ".TP\n"
            ".I $XDG_CONFIG_HOME/tool/config.toml\n"
            "The configuration file (~/.config/tool/config.toml when XDG_CONFIG_HOME is not "
            "set; %APPDATA%\\etool\\econfig.toml on Windows), unless \\-\\-file names another. "
            "Its keys are the long names of the flags: those of tool itself at the top, a "
            "command's under the table of its path, such as [build]. The command line wins over "
            "the environment, and the environment over the file.\n");
}

TEST(ConfigFile, CompletionReadsTheFileAndABrokenOneCostsNothing) {
  const Folder folder;
  const std::string good = folder.write("good.toml", "[deploy.site]\nurl = \"u\"\n");
  const std::string broken = folder.write("broken.toml", "[deploy.site]\nurl = \n");
  const std::string empty = folder.write("empty.toml", "");
  // Asks for the completions of a lone "-" after "deploy site" through the hidden __complete
  // command. The three runs differ only in the file they name.
  const auto complete = [](const std::string& file) {
    return argot::testing::run(tool(), {"__complete", "--file", file, "deploy", "site", "-"});
  };
  // An empty file is the baseline: it is readable and gives nothing.
  const RunResult without = complete(empty);
  const RunResult given = complete(good);
  const RunResult bad = complete(broken);
  // The required --url comes first only while nothing gives it.
  EXPECT_EQ(without.out.substr(0, without.out.find("--loud")), "--url\twhere\n");
  // With url given by the file, nothing is listed ahead of --loud, which shows that completion
  // counts file values as set.
  EXPECT_EQ(given.out.substr(0, given.out.find("--loud")), "");
  // A broken file changes nothing and writes nothing into the shell.
  EXPECT_EQ(bad.out, without.out);
  // Compared with the baseline rather than with an empty string, so whatever completion normally
  // writes there is allowed.
  EXPECT_EQ(bad.err, without.err);
  EXPECT_EQ(bad.status, 0);
}

// --- the helper command --------------------------------------------------------------

TEST(ConfigCommand, InitWritesEveryKeyCommentedOut) {
  // The keys follow the order of declaration, with the root's own at the top. The table headers
  // are not commented out, so a key that is uncommented lands in the right table. Each comment
  // carries the type or the choices, the default where there is one to tell, and the variable. The
  // flag that names the file is missing, because the file cannot set it.
  const RunResult result = argot::testing::run(tool(), {"config", "init", "--stdout"});
  EXPECT_EQ(result.err, "");
  // The helper's output is the file alone: the program's hooks do not run.
  EXPECT_EQ(result.out,
            R"(# tool's configuration file. Each key is the long name of a flag: tool's own
# flags here at the top, a command's under the table of its path. The command line
# wins over the environment, and the environment over this file. Remove the "# "
# before a key to set it.

# who (string, default anon)
# name = "anon"

# louder (count)
# loud = 0

[build]
# switch (bool)
# on = false

# words (string)
# text = ""

# a number (int, default 1)
# count = 1

# a byte (uint8, default 0)
# small = 0

# a float (float, default 0)
# ratio = 0

# how long (duration, default 2s, env TOOL_WAIT)
# wait = "2s"

# labels (strings, default [x])
# tags = ["x"]

# sizes (ints)
# sizes = []

# how (fast|slow, default fast)
# mode = "fast"

# lowest version (version, default 0.0)
# version-min = "0.0"

# parallel jobs (uint, default 4, env TOOL_JOBS)
# jobs = 4

# one way (bool)
# first = false

# the other way (bool)
# second = false

[deploy.site]
# where (string, required)
# url = ""

# who (string)
# user = ""

# secret (string)
# password = ""
)");
}

TEST(ConfigCommand, InitWritesTheFileThatWouldBeReadAndNeverReplacesOne) {
  const Folder folder;
  // The folder is used as XDG_CONFIG_HOME and starts empty, so init has to create "tool" as well
  // as the file.
  const Env env = {{"XDG_CONFIG_HOME", folder.path()}};
  RunResult result = argot::testing::run(tool(), {"config", "init"}, env);
  const std::string path = folder.path() + "/tool/config.toml";
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.out, "wrote " + path + "\n");
  std::ifstream in(path);
  // The extra parentheses around the first iterator keep this from being parsed as the declaration
  // of a function.
  const std::string written((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(
      written,
      argot::testing::run(tool(), {"config", "init", "--stdout"}).out);
  // What init wrote is a file the tree reads as it is.
  EXPECT_EQ(argot::testing::run(tool(), {"build"}, env).out, kNames + "\n" + kBuild + "\n");
  // The same call as before, now with the file in place: it must fail rather than overwrite what
  // the user may have edited.
  result = argot::testing::run(tool(), {"config", "init"}, env);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(firstLine(result.err),
            "Error: " + path + ": cannot write the configuration file: it exists");
}

// One run with four sources: the file gives name, jobs and tags, -l on the command line gives
// loud, TOOL_WAIT gives wait, and the rest are defaults. The text after each # says which it was.
TEST(ConfigCommand, ShowTellsEachValueAndWhereItCameFrom) {
  const Folder folder;
  const std::string path =
      folder.write("t.toml", "name = \"ann\"\n[build]\njobs = 9\ntags = [\"a\", \"b\"]\n");
  const RunResult result =
      argot::testing::run(tool(), {"--file", path, "-l", "config", "show"}, {{"TOOL_WAIT", "1s"}});
  EXPECT_EQ(result.err, "");
  // PATH stands for the file's path, known only at run time, and is replaced below.
  std::string expected = R"(name = "ann"  # PATH
loud = 1  # command line

[build]
on = false  # default
text = ""  # default
count = 1  # default
small = 0  # default
ratio = 0  # default
wait = "1s"  # env TOOL_WAIT
tags = ["a", "b"]  # PATH
sizes = []  # default
mode = "fast"  # default
version-min = "0.0"  # default
jobs = 9  # PATH
first = false  # default
second = false  # default

[deploy.site]
url = ""  # default
user = ""  # default
password = ""  # default
)";
  // Replaces the three places one at a time, 4 being the length of the word. Each search starts at
  // the beginning again, so the path itself must not contain "PATH" or the loop would not end.
  for (std::size_t at; (at = expected.find("PATH")) != std::string::npos;) {
    expected.replace(at, 4, path);
  }
  EXPECT_EQ(result.out, expected);
}

TEST(ConfigCommand, InitWritesTheFileThatFileNamesAndTakesNoWords) {
  const Folder folder;
  const std::string path = folder.path() + "/new.toml";
  // The file does not exist yet. For "build" that would be an error, but here it is the file to be
  // written.
  RunResult result = argot::testing::run(tool(), {"--file", path, "config", "init"});
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out, "wrote " + path + "\n");
  EXPECT_TRUE(std::filesystem::exists(path));
  // A word after init or show is refused, not left unread.
  for (const Strings& words : {Strings{"config", "init", "mine.toml"},
                               Strings{"config", "show", "build"}}) {
    result = argot::testing::run(tool(), words);
    EXPECT_EQ(result.status, 1);
    EXPECT_EQ(result.out, "");
    // words[1] is the subcommand and words[2] the word too many: for the first round, "tool config
    // init" and "mine.toml".
    EXPECT_EQ(firstLine(result.err), "Error: command \"tool config " + words[1] +
                                         "\" takes no arguments, received \"" + words[2] + "\"");
  }
}

TEST(ConfigFile, TheFileNameIsQuotedWhereItHoldsControls) {
  const Folder folder;
  // The name holds an escape byte, and "ESC[2J" clears a terminal. The error must show it as \x1b
  // inside quotes instead of sending it on.
  const std::string path = folder.path() + "/\x1b[2J.toml";
  const RunResult result = argot::testing::run(tool(), {"--file", path, "build"});
  EXPECT_EQ(firstLine(result.err), "Error: \"" + folder.path() +
                                       "/\\x1b[2J.toml\": cannot read the configuration file: "
                                       "no such file");
  // The same for a file that does exist: the bell character is shown as \a, and the position
  // follows the closing quote.
  const std::string bad = folder.write("\x07.toml", "[build]\njobz = 1\n");
  EXPECT_EQ(firstLine(argot::testing::run(tool(), {"--file", bad, "build"}).err),
            "Error: \"" + folder.path() + "/\\a.toml\":2:1: unknown key \"build.jobz\"");
}

// --- how a program sets files up: its mistakes are definition errors -------------------

struct SetUpCase {
  std::string name;
  // A plain function pointer, so the lambdas of the cases must not capture anything.
  void (*define)(Cmd&);
  std::string problem;  ///< as describe() writes it
  // Left empty by the case that needs a tree without configuration files.
  argot::command::Settings settings{};
};

class SetUps : public ::testing::TestWithParam<SetUpCase> {};

// Each case builds a tree of its own, as the mistake is in the definition. The same problem has to
// be found in two ways: by checkDefinitions, and by running a command.
TEST_P(SetUps, AreDefinitionErrorsOfTheCheckAndOfTheFirstRun) {
  argot::Tree tree{"kv", "A key-value client", GetParam().settings, GetParam().define};
  const auto problems = argot::command::checkDefinitions(tree.command());
  // This has to stop the test, since front() of an empty vector is undefined.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_EQ(argot::command::describe(problems.front()), GetParam().problem);
  // "get k" is a proper command line, so the failure comes from the definition alone. In the third
  // case the mistake even sits on another command, "kv config".
  const RunResult result = argot::testing::run(tree.command(), {"get", "k"});
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, "");
  // describe() writes the command's path, ": " and the message, while a run puts the path in
  // quotes. The first ": " is the split: for "kv config: the configuration helper..." it is at 9,
  // which leaves "kv config" in front.
  const std::size_t colon = GetParam().problem.find(": ");
  EXPECT_EQ(result.err, "command definition error in \"" + GetParam().problem.substr(0, colon) +
                            "\": " + GetParam().problem.substr(colon + 2) + "\n");
}

// Gives each tree something to run, so that its one mistake is the reason nothing does.
void getCommand(Cmd& c) {
  c.sub("get KEY", "Get a key", [](Cmd& c) {
    auto key = c.arg<std::string>({.name = "KEY"});
    c.run([=](Context& x) { x.out(*key + "\n"); });
  });
}

// The first two cases are about the flag that names the file: it is missing under that name, or it
// is local to the root and not persistent. The third adds the helper to a tree whose settings have
// no file as value source.
INSTANTIATE_TEST_SUITE_P(
    Programs, SetUps,
    ::testing::Values(
        SetUpCase{"AFlagOfAnotherName",
                  [](Cmd& c) {
                    (void)c.persistent<std::string>({.name = "config", .usage = "the file"});
                    getCommand(c);
                  },
                  "kv: the configuration file's flag --konfig is not defined: it must be a "
                  "persistent flag of the root",
                  {.valueSource = argot::config::file({.flag = "konfig"})}},
        SetUpCase{"ALocalFlag",
                  [](Cmd& c) {
                    (void)c.flag<std::string>({.name = "config", .usage = "the file"});
                    getCommand(c);
                  },
                  "kv: the configuration file's flag --config is a local flag of the root: it "
                  "must be a persistent flag of the root",
                  {.valueSource = argot::config::file({.flag = "config"})}},
        SetUpCase{"TheHelperWithoutFiles",
                  [](Cmd& c) {
                    getCommand(c);
                    argot::config::addCommand(c.command(), "config");
                  },
                  "kv config: the configuration helper is added to a tree without configuration "
                  "files: call argot::config::enable on the root first"}),
    [](const auto& info) { return info.param.name; });

TEST(ConfigFile, TheFilesSectionsExampleIsATableThatHoldsKeys) {
  // As the page generator does: the completion command before the program's.
  argot::Tree tree{
      "tool", "A tool", {.valueSource = argot::config::file({.flag = "file"})}, defineTool};
  // Added to a tree of this test's own, because a command added to the shared tool() would stay
  // there for later tests.
  argot::completion::addCompletionCommand(tree.command(), {});
  const std::string page = argot::doc::manPage(tree.command(), {});
  // The example has to be a table that can hold keys, so it must be build and not the completion
  // command.
  EXPECT_NE(page.find("such as [build]."), std::string::npos) << page;
}

TEST(ConfigCommand, InitLeavesDeprecatedKeysOut) {
  argot::Tree tree{"kv",
                   "A key-value client",
                   {.valueSource = argot::config::file({.flag = "config"})},
                   [](Cmd& c) {
                     (void)c.persistent<std::string>({.name = "config", .usage = "file"});
                     (void)c.persistent<bool>({.name = "latest", .usage = "newest"});
                     (void)c.persistent<bool>(
                         {.name = "newest", .usage = "newest", .deprecated = "use --latest"});
                     // The helper takes the name it is given; "settings" is used in place of
                     // "config" here.
                     argot::config::addCommand(c.command(), "settings");
                   }};
  const RunResult result = argot::testing::run(tree.command(), {"settings", "init", "--stdout"});
  EXPECT_EQ(result.err, "");
  EXPECT_NE(result.out.find("# latest = false\n"), std::string::npos) << result.out;
  // The search includes " =" because the word "newest" alone also occurs in the usage text of
  // --latest.
  EXPECT_EQ(result.out.find("newest ="), std::string::npos) << result.out;
}

TEST(ConfigFile, TheBoundsCheckReadsStringsAndComments) {
  using argot::config::detail::prescan;
  // Seventeen parts, one more than a key may have. As a key it is a fault; inside a string or
  // comment it is just text.
  const std::string many = "a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a.a";
  EXPECT_FALSE(prescan("a.b.c = 1\n"));
  EXPECT_FALSE(prescan("x = \"" + many + "\"\n"));
  EXPECT_FALSE(prescan("x = '" + many + "'\n"));
  EXPECT_FALSE(prescan("x = \"\"\"\n" + many + "\n\"\"\"\n"));
  EXPECT_FALSE(prescan("x = '''" + many + "'''\n"));
  EXPECT_FALSE(prescan("# " + many + "\n"));
  // The string starts with an escaped quote. A scan that took it for the end of the string would
  // read the rest as a key.
  EXPECT_FALSE(prescan("x = \"\\\"" + many + "\"\n"));
  // Eighteen numbers with a dot each: a count that ran on from one value to the next would pass
  // 16.
  EXPECT_FALSE(
      prescan("x = [1.5, 2.5, 3.5, 4.5, 5.5, 6.5, 7.5, 8.5, 9.5, 1.5, 2.5, 3.5, 4.5, "
              "5.5, 6.5, 7.5, 8.5, 9.5]\n"));
  EXPECT_FALSE(prescan("\"a\".\"b\".c = 1\n"));
  const auto fault = prescan(many + " = 1\n");
  ASSERT_TRUE(fault);
  EXPECT_EQ(fault->line, 1u);
  // With parts of one letter the nth dot is at column 2n, so the sixteenth, which announces a part
  // too many, is at 32.
  EXPECT_EQ(fault->column, 32u);
  const auto quoted = prescan("\"a\"." + many + " = 1\n");
  ASSERT_TRUE(quoted);
  // The quoted part and its dot take four columns, so the dots are at 4, 6, 8 and so on, and the
  // sixteenth is at 34. A quoted part counts as one like any other.
  EXPECT_EQ(quoted->column, 34u);
  const auto nested = prescan("\n  é = " + std::string(33, '{'));
  ASSERT_TRUE(nested);
  EXPECT_EQ(nested->line, 2u);
  EXPECT_EQ(nested->column, 39u);  // in code points: é is one
}

TEST(ConfigFile, KeysAreBareWhereTheyCanBe) {
  using argot::config::detail::joinKey;
  // An empty parent means the root, and no dot is put in front.
  EXPECT_EQ(joinKey("", "jobs"), "jobs");
  // A dash is allowed in a bare TOML key, so the usual long flag names need no quotes.
  EXPECT_EQ(joinKey("install", "dry-run"), "install.dry-run");
  EXPECT_EQ(joinKey("repo.add", "url"), "repo.add.url");
  // A space is not, so the part is quoted; otherwise the key shown could not be copied into a
  // file.
  EXPECT_EQ(joinKey("", "a b"), "\"a b\"");
}

}  // namespace
