// Prompts for missing values, hidden input and confirmations, each run as an
// invocation of a small tree against a system whose standard input is a
// terminal with lines typed at it (or not a terminal at all).
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <argot/argot.hpp>

#include "fake_run.hpp"

namespace {

using argot::Cmd;
using argot::Context;
using argot::command::Command;
using Strings = std::vector<std::string>;

using argot_tests::Answer;
using argot_tests::firstLine;

// Each call builds its own FakeSystem, so the typed lines, the terminal flag and the environment
// of one run cannot leak into the next, while root may be shared between runs. typed holds the
// lines in the order they are read: an empty string is a bare Enter, and a list that has run out
// is the end of the input.
Answer runTyped(Command& root, Strings words, Strings typed, bool terminal = true,
                std::vector<std::pair<std::string, std::string>> env = {}) {
  argot::testing::FakeSystem system;
  system.inputTerminal = terminal;
  system.typed = std::move(typed);
  system.env = std::move(env);
  return argot_tests::runOn(root, system, words);
}

// A client whose connect command asks for what is missing.
Command& client() {
  // The tree is static because the returned Command belongs to it and would dangle after the
  // return. It is built once and shared by the tests that call client(), so every run must start
  // from fresh flag values.
  static argot::Tree tree{"cli", "A client", [](Cmd& c) {
                            c.sub("connect", "Connect", [](Cmd& c) {
                              // A value from the words or from CLI_SERVER saves the question. With
                              // no default to fall back on, an empty answer is refused and the
                              // question put again.
                              auto server = c.flag<std::string>(
                                  {.name = "server", .env = "CLI_SERVER", .required = true,
                                   .prompt = "Server"});
                              // The default stands in the question as "Port [8080]: " and a bare
                              // Enter takes it. A typed answer goes through the same parsing and
                              // check as a word would, so "0" and "x" are both refused.
                              auto port = c.flag<int>({.name = "port",
                                                       .defaultValue = 8080,
                                                       .check = argot::between(1, 65535),
                                                       .prompt = "Port"});
                              // The rule counts characters: "abc" has 3 and is asked again, "abcd"
                              // has 4 and passes. Because the input is hidden, the error leaves
                              // the refused text out.
                              auto password = c.flag<std::string>(
                                  {.name = "password",
                                   .check = argot::satisfies(
                                       [](const std::string& p) { return p.size() >= 4; },
                                       "must have 4 characters at least"),
                                   .prompt = "Password",
                                   .hideInput = true});
                              auto passwordFile = c.flag<std::string>({.name = "password-file"});
                              // The two groups together demand exactly one of the flags.
                              // password-file has no prompt, so when neither is given it is the
                              // password that is asked for, and the answer satisfies the group.
                              c.oneRequired(password, passwordFile);
                              c.exclusive(password, passwordFile);
                              // The handles are captured by copy because the locals of the
                              // definition are gone when the action runs. A password-file that was
                              // not given reads as an empty string, hence "file=" at the end of
                              // the expected lines.
                              c.run([=](Context& x) {
                                x.out("server=" + *server + " port=" + port.text() +
                                      " password=" + *password + " file=" + *passwordFile);
                              });
                            });
                          }};
  return tree.command();
}

TEST(Prompts, AskForWhatIsMissingOnATerminal) {
  struct Case {
    const char* name;
    Strings words;
    Strings typed;
    std::string out;  // empty: the run fails
    std::string err;  // all of it, or the first line when the run fails
    // One entry for each question put, in order, true where the typing was hidden. A question
    // asked again adds another entry, and so does one that meets the end of the input.
    std::vector<bool> hidden;
  };
  // In the case of the rejected port, "0" is a number outside the range, "x" is no number, and
  // "443" passes: three questions, two errors with different reasons, and three false entries in
  // hidden. In the last case hidden has a single entry, which shows that the password was not
  // asked after the input ended at the server.
  const std::vector<Case> cases = {
      {"everything asked, the default taken",
       {"connect"},
       {"db", "", "hunter2"},
       "server=db port=8080 password=hunter2 file=\n",
       "Server: Port [8080]: Password: ",
       {false, false, true}},
      {"given words are not asked",
       {"connect", "--server", "db", "--port", "1", "--password", "pass"},
       {},
       "server=db port=1 password=pass file=\n",
       "",
       {}},
      {"a partner given: the group's flag is not asked",
       {"connect", "--server", "db", "--port", "2", "--password-file", "p"},
       {},
       "server=db port=2 password= file=p\n",
       "",
       {}},
      {"an empty answer to a required flag is asked again",
       {"connect", "--port", "2", "--password", "pass"},
       {"", "", "db"},
       "server=db port=2 password=pass file=\n",
       "Server: Server: Server: ",
       {false, false, false}},
      {"a rejected answer is asked again, the flag's rule said",
       {"connect", "--server", "db", "--password", "pass"},
       {"0", "x", "443"},
       "server=db port=443 password=pass file=\n",
       "Port [8080]: Error: invalid argument \"0\" for \"--port\" flag: must be between 1 and 65535\n"
       "Port [8080]: Error: invalid argument \"x\" for \"--port\" flag: parseInt: parsing \"x\": "
       "invalid syntax\nPort [8080]: ",
       {false, false, false}},
      {"a rejected hidden answer is not shown",
       {"connect", "--server", "db", "--port", "2"},
       {"abc", "abcd"},
       "server=db port=2 password=abcd file=\n",
       "Password: Error: invalid argument for \"--password\" flag: must have 4 characters at "
       "least\nPassword: ",
       {true, true}},
      {"the end of the input: the usual error, nothing more asked",
       {"connect", "--port", "2"},
       {},
       "",
       "Server: ",
       {false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Answer answer = runTyped(client(), c.words, c.typed);
    EXPECT_EQ(answer.out, c.out);
    EXPECT_EQ(answer.hidden, c.hidden);
    // A failed run is compared by the start of its error output alone; the error that follows the
    // prompt at the end of the input has its own test below.
    if (c.out.empty()) {
      EXPECT_EQ(answer.status, 1);
      EXPECT_EQ(answer.err.substr(0, c.err.size()), c.err);
    } else {
      EXPECT_EQ(answer.status, 0);
      EXPECT_EQ(answer.err, c.err);
    }
  }
}

TEST(Prompts, EndOfInputGivesTheUsualError) {
  const Answer answer = runTyped(client(), {"connect", "--port", "2"}, {});
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(firstLine(answer.err), "Server: ");
  // The 39 characters are the length of the expected line with its line break, and the + 1 steps
  // over the break that ends the prompt's line.
  EXPECT_EQ(answer.err.substr(answer.err.find('\n') + 1, 39),
            "Error: required flag not set: --server\n");
}

TEST(Prompts, NothingIsAskedWithoutATerminal) {
  // The line "db" is ready and would answer the question, so the failure shows that it is not read
  // when standard input is no terminal.
  const Answer answer = runTyped(client(), {"connect", "--port", "2"}, {"db"}, false);
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.out, "");
  EXPECT_EQ(firstLine(answer.err), "Error: required flag not set: --server");
  EXPECT_TRUE(answer.hidden.empty());
}

TEST(Prompts, TheEnvironmentGivesTheValue) {
  // No line is typed, so a question for the server would meet the end of the input and fail the
  // run. The variable has to be read before the prompts.
  const Answer answer = runTyped(client(), {"connect", "--port", "2", "--password", "pass"}, {},
                                 true, {{"CLI_SERVER", "envdb"}});
  EXPECT_EQ(answer.out, "server=envdb port=2 password=pass file=\n");
  EXPECT_TRUE(answer.hidden.empty());
}

TEST(Prompts, CompletionAsksNothing) {
  // The required server is missing and an answer is waiting on a terminal, yet the output holds
  // nothing but the candidate and the closing line: a shell asking for completions must not be met
  // with a question.
  const Answer answer = runTyped(client(), {"__complete", "connect", "--po"}, {"db"});
  EXPECT_EQ(answer.out, "--port\n:4\n");
  EXPECT_TRUE(answer.hidden.empty());
}

// Arguments: a trailing one that is missing is asked for.
Command& greeter() {
  static argot::Tree tree{"greet", "Greets", [](Cmd& c) {
                            // Without a prompt a missing GREETING cannot be filled in, and then
                            // NAME is not asked for either: the run ends with the usual count
                            // error, 2 expected and 0 received.
                            auto greeting = c.arg<std::string>({.name = "GREETING"});
                            auto name = c.arg<std::string>(
                                {.name = "NAME",
                                 .check = argot::oneOf({"ann", "bob"}),
                                 .prompt = "Name"});
                            c.run([=](Context& x) { x.out(*greeting + " " + *name); });
                          }};
  return tree.command();
}

TEST(Prompts, AMissingArgumentIsAsked) {
  struct Case {
    Strings words;
    Strings typed;
    std::string out;
    std::string err;  // the first line when the run fails
  };
  const std::vector<Case> cases = {
      {{"hi", "ann"}, {}, "hi ann\n", ""},
      {{"hi"}, {"bob"}, "hi bob\n", "Name: "},
      {{"hi"},
       {"eve", "ann"},
       "hi ann\n",
       "Name: Error: invalid argument \"eve\" for NAME: must be one of ann, bob\nName: "},
      // The first argument has no prompt: nothing is asked.
      {{}, {"bob"}, "", "Error: accepts 2 arg(s), received 0"},
      {{"hi"}, {}, "", "Name: "},
  };
  for (const Case& c : cases) {
    // front() on an empty list is undefined, hence the test for it. The number of typed lines
    // tells apart runs with the same words, such as "hi1" and "hi2".
    SCOPED_TRACE(c.words.empty() ? "" : c.words.front() + std::to_string(c.typed.size()));
    const Answer answer = runTyped(greeter(), c.words, c.typed);
    EXPECT_EQ(answer.out, c.out);
    if (c.out.empty()) {
      EXPECT_EQ(firstLine(answer.err), c.err);
      EXPECT_EQ(answer.status, 1);
    } else {
      EXPECT_EQ(answer.err, c.err);
    }
  }
}

// A confirmation that --yes answers, asked before any hook or action.
Command& store() {
  static argot::Tree tree{"kv", "A store", [](Cmd& c) {
                            // The hook prints, so an empty output after a refused confirmation
                            // proves that neither the hook nor the action ran.
                            c.before([](Context& x) { x.out("before"); });
                            c.sub("delete", "Delete keys", [](Cmd& c) {
                              auto keys = c.arg<Strings>({.name = "KEY", .min = 1});
                              auto yes = c.flag<bool>({.name = "yes", .shorthand = 'y'});
                              // The question is made by a callable because the number of keys is
                              // known only once the words are parsed. It returns the bare
                              // question; " [y/N]: " is added to it.
                              c.confirm(yes, [=](Context&) {
                                return "Delete " + std::to_string(keys->size()) + " keys?";
                              });
                              c.run([=](Context& x) { x.out("deleted " + std::to_string(keys->size())); });
                            });
                          }};
  return tree.command();
}

TEST(Confirmations, AskBeforeTheHooksAndTheAction) {
  struct Case {
    Strings words;
    Strings typed;
    bool terminal;
    std::string out;
    std::string err;
    int status;
  };
  // An empty answer counts as no, while "maybe" is neither and brings the question back. At the
  // end of the input no Enter has ended the prompt's line, so a line break comes before the error.
  // "--yes=false" still asks: the flag's value decides, not its presence.
  const std::string question = "Delete 3 keys? [y/N]: ";
  const std::vector<Case> cases = {
      {{"delete", "a", "b", "c"}, {"y"}, true, "before\ndeleted 3\n", question, 0},
      {{"delete", "a", "b", "c"}, {"YES"}, true, "before\ndeleted 3\n", question, 0},
      {{"delete", "a", "b", "c"}, {"n"}, true, "", question + "Error: aborted\n", 1},
      {{"delete", "a", "b", "c"}, {""}, true, "", question + "Error: aborted\n", 1},
      {{"delete", "a", "b", "c"}, {}, true, "", question + "\nError: aborted\n", 1},
      {{"delete", "a", "b", "c"},
       {"maybe", "y"},
       true,
       "before\ndeleted 3\n",
       question + "Error: answer y or n\n" + question,
       0},
      {{"delete", "a", "b", "c", "--yes"}, {}, true, "before\ndeleted 3\n", "", 0},
      {{"delete", "-y", "a"}, {}, false, "before\ndeleted 1\n", "", 0},
      {{"delete", "--yes=false", "a"}, {"y"}, true, "before\ndeleted 1\n",
       "Delete 1 keys? [y/N]: ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.words) + testing::PrintToString(c.typed));
    const Answer answer = runTyped(store(), c.words, c.typed, c.terminal);
    EXPECT_EQ(answer.out, c.out);
    EXPECT_EQ(answer.err, c.err);
    EXPECT_EQ(answer.status, c.status);
  }
}

TEST(Confirmations, WithoutATerminalTheFlagIsNamed) {
  const Answer answer = runTyped(store(), {"delete", "a"}, {"y"}, false);
  EXPECT_EQ(answer.status, 1);
  EXPECT_EQ(answer.out, "");
  // The message names the flag that answers the question, which is what a script without a
  // terminal needs. The waiting "y" is not taken as an answer.
  EXPECT_EQ(firstLine(answer.err),
            "Error: cannot ask for confirmation: standard input is not a terminal (give --yes)");
  EXPECT_TRUE(answer.hidden.empty());
}

}  // namespace
