// The whole invocation of the program, in memory: an argument list and a few
// environment variables decoded from the input, the two streams and the
// debug file captured. An input that makes writes fail runs twice, without
// and with the failures: the failures may only cut what they hit.
//
// Input: fields separated by NUL bytes. A field that begins with byte 0x01
// sets an environment variable (the next byte picks which, the rest is the
// value); one that begins with byte 0x03 makes a write fail (see
// WriteFaults); every other field is one argument.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <argot/command/help.hpp>
#include <argot/completion/request.hpp>
#include "fuzz_support.hpp"
#include "program_tree.hpp"

namespace {

using argot::fuzz::fail;

constexpr std::array<std::string_view, 6> kVariables = {"BASH_COMP_DEBUG_FILE",
                                                        "KELVANE_CLI_COMPLETION_DESCRIPTIONS",
                                                        "ARGOT_COMPLETION_DESCRIPTIONS",
                                                        "KELVANE_CLI_ACTIVE_HELP",
                                                        "ARGOT_ACTIVE_HELP",
                                                        "KELVANE_CLI_UNRELATED"};

struct Input {
  argot::command::Words args;
  std::vector<std::pair<std::string, std::string>> env;
  argot::fuzz::WriteFaults faults;
};

Input decode(const std::uint8_t* data, std::size_t size) {
  Input input;
  for (std::string& field : argot::fuzz::splitFields(data, size, 200)) {
    if (input.faults.take(field)) continue;
    if (field.size() >= 2 && field[0] == '\x01') {
      const auto which = static_cast<unsigned char>(field[1]) % kVariables.size();
      input.env.emplace_back(std::string(kVariables[which]), field.substr(2));
    } else {
      input.args.push_back(std::move(field));
    }
  }
  return input;
}

struct Run {
  int status = 0;
  std::string out, err;
  std::vector<std::pair<std::string, std::string>> files;
  bool request = false;  // reached the completion-request command
  std::string reachedName;
  std::string helpFirst, helpSecond, usageFirst, usageSecond;
};

Run runOnce(const Input& input, bool asTable = false, bool withFaults = false) {
  argot::fuzz::ProgramTree tree(asTable);
  tree.system.env = input.env;
  if (withFaults) input.faults.apply(tree.system);
  const argot::command::InvocationResult result = tree.invoke(input.args);
  Run run;
  run.status = tree.exitStatus(result);
  run.out = tree.system.out.text;
  run.err = tree.system.err.text;
  run.files = tree.system.files;
  argot::command::Command& reached = *result.reached;
  run.reachedName = std::string(reached.name());
  run.request = run.status == 0 && reached.name() == argot::completion::kRequestCommand;
  // Rendering reads the tree only: twice in a row gives the same text.
  run.helpFirst = argot::command::renderHelp(reached);
  run.helpSecond = argot::command::renderHelp(reached);
  run.usageFirst = argot::command::renderUsage(reached);
  run.usageSecond = argot::command::renderUsage(reached);
  return run;
}

std::string describe(const Input& input, const Run& run) {
  std::string text = "args:";
  for (const std::string& a : input.args) text += " [" + a + "]";
  text += "\nenv:";
  for (const auto& [k, v] : input.env) text += " " + k + "=[" + v + "]";
  text += "\nstatus: " + std::to_string(run.status) + "\n--- stdout\n" + run.out + "--- stderr\n" +
          run.err;
  return text;
}

std::optional<std::string> lastValue(const Input& input, std::string_view name) {
  std::optional<std::string> value;
  for (const auto& [k, v] : input.env) {
    if (k == name) value = v;
  }
  return value;
}

void checkRequest(const Input& input, const Run& run) {
  const std::string detail = describe(input, run);
  // The answer: candidate lines, then exactly one directive line, last.
  const std::vector<std::string_view> out = argot::fuzz::lines(run.out);
  if (out.empty() || !argot::fuzz::isDirectiveLine(out.back()))
    fail("answer ends with a directive line", detail);
  const std::string_view directiveText = out.back().substr(1);
  if (directiveText != "0" && directiveText != "4") fail("this program answers 0 or 4", detail);
  for (std::size_t i = 0; i + 1 < out.size(); ++i) {
    const std::string_view line = out[i];
    // No name of this program begins with ':', so no candidate line can be
    // mistaken for the directive.
    if (line.empty() || line[0] == ':') fail("candidate line is a name", detail);
    if (line.front() == ' ' || line.back() == ' ' || line.back() == '\t')
      fail("candidate trimmed", detail);
    if (argot::fuzz::startsWith(line, "__complete")) fail("hidden command offered", detail);
  }
  // Standard error: at most one error line, then always the closing line.
  const unsigned directive = directiveText == "0" ? 0U : 4U;
  const std::string closing =
      "Completion ended with directive: " + argot::completion::directiveNames(directive) + "\n";
  if (!argot::fuzz::endsWith(run.err, closing)) fail("closing line last on stderr", detail);
  const std::string errorPart = run.err.substr(0, run.err.size() - closing.size());
  if (!errorPart.empty()) {
    if (!argot::fuzz::startsWith(errorPart, "[Debug] [Error] ")) fail("error line form", detail);
    if (directive != 0) fail("an error answers directive 0", detail);
  }
  // The debug file gets the error line and nothing else.
  const std::optional<std::string> debug = lastValue(input, "BASH_COMP_DEBUG_FILE");
  if (debug && !debug->empty() && !errorPart.empty()) {
    if (run.files.size() != 1 || run.files[0].first != *debug || run.files[0].second != errorPart) {
      fail("debug file holds the error line", detail);
    }
  } else if (!run.files.empty()) {
    fail("no debug file without an error", detail);
  }
}

/// The same input with its write failures against the run without them.
void checkFaulted(const Input& input, const Run& clean) {
  const argot::fuzz::WriteFaults& faults = input.faults;
  const Run run = runOnce(input, false, true);
  const std::string detail = describe(input, clean) + "\n=== with failing writes\n" +
                             describe(input, run);
  if (run.status != 0 && run.status != 1) fail("faults: exit status 0 or 1", detail);
  if (!argot::fuzz::startsWith(clean.out, run.out)) fail("faults: stdout is cut, never changed", detail);
  if (!faults.out) {
    // Whatever else fails, the answer (and every other output) is whole.
    if (run.out != clean.out) fail("faults: stdout whole while it works", detail);
    if (run.status != clean.status) fail("faults: status kept while stdout works", detail);
  }
  if (faults.err && run.err.size() > faults.err->afterBytes) fail("faults: stderr cut", detail);
  if (!faults.err) {
    argot::fuzz::checkLines("faults: stderr framing", run.err, true);
    if ((run.status == 1) != argot::fuzz::startsWith(run.err, "Error: "))
      fail("faults: exit status 1 exactly when an error is reported", detail);
  }
  if (faults.out || faults.err || !faults.file) return;
  // Only the debug file fails: a cut error line, the failure told on
  // standard error after it, and the rest as without the failure.
  if (clean.files.empty()) {
    if (run.err != clean.err || !run.files.empty()) fail("faults: no file, no change", detail);
    return;
  }
  const std::string& line = clean.files[0].second;
  if (run.files.size() != 1 || run.files[0].first != clean.files[0].first ||
      !argot::fuzz::startsWith(line, run.files[0].second)) {
    fail("faults: the debug file is cut, never changed", detail);
  }
  if (line.size() <= faults.file->afterBytes) {
    if (run.err != clean.err || run.files != clean.files) fail("faults: a write that fits", detail);
    return;
  }
  const std::string closing = clean.err.substr(line.size());
  if (run.err.size() < line.size() + closing.size()) fail("faults: stderr keeps its lines", detail);
  const std::string told = run.err.substr(line.size(), run.err.size() - line.size() - closing.size());
  if (!argot::fuzz::startsWith(run.err, line) || !argot::fuzz::endsWith(run.err, closing) ||
      !argot::fuzz::startsWith(told, "Error: cannot write the debug file ") ||
      !argot::fuzz::endsWith(told, ": " + faults.file->message + "\n") ||
      std::count(told.begin(), told.end(), '\n') != 1) {
    fail("faults: a failed debug write is told on stderr between the error and closing lines",
         detail);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Input input = decode(data, size);
  const Run run = runOnce(input);
  const std::string detail = describe(input, run);

  bool carriageReturn = argot::fuzz::anyContains(input.args, '\r');
  for (const auto& [k, v] : input.env)
    carriageReturn = carriageReturn || argot::fuzz::contains(v, '\r');

  if (run.status != 0 && run.status != 1) fail("exit status 0 or 1", detail);
  argot::fuzz::checkLines("stdout framing", run.out, carriageReturn);
  argot::fuzz::checkLines("stderr framing", run.err, carriageReturn);
  for (const auto& [path, content] : run.files)
    argot::fuzz::checkLines("debug file framing", content, carriageReturn);

  // A failure is reported on standard error, beginning with "Error: ", and
  // writes nothing to standard output; a success never begins so.
  const bool reportedError = argot::fuzz::startsWith(run.err, "Error: ");
  if ((run.status == 1) != reportedError)
    fail("exit status 1 exactly when an error is reported", detail);
  if (run.status == 1 && !run.out.empty()) fail("nothing on stdout after an error", detail);

  if (run.helpFirst != run.helpSecond) fail("help rendered twice is the same", detail);
  if (run.usageFirst != run.usageSecond) fail("usage rendered twice is the same", detail);
  if (run.helpFirst.empty() || run.helpFirst.back() != '\n')
    fail("help ends with a line feed", detail);

  // The four confirmation commands write their line, or their help.
  for (std::string_view name : {"log", "login", "pull", "push"}) {
    if (run.reachedName == name && run.status == 0 && run.out != std::string(name) + " called\n" &&
        run.out != run.helpFirst) {
      fail("a subcommand confirms or shows its help", detail);
    }
  }
  if (run.request) checkRequest(input, run);

  // Nothing survives an invocation: a second fresh tree answers the same,
  // and so does one whose subcommands are a table.
  for (const bool asTable : {false, true}) {
    const Run again = runOnce(input, asTable);
    if (again.status != run.status || again.out != run.out || again.err != run.err ||
        again.files != run.files || again.reachedName != run.reachedName) {
      fail(asTable ? "a tree with a table answers as the tree given whole"
                   : "the same input gives the same outputs",
           detail + "\n=== second run\n" + describe(input, again));
    }
  }

  // No candidate of this program carries the active-help marker, so the
  // active-help variables never change an answer.
  if (run.request) {
    Input plain = input;
    std::erase_if(plain.env, [](const auto& kv) {
      return kv.first == "KELVANE_CLI_ACTIVE_HELP" || kv.first == "ARGOT_ACTIVE_HELP";
    });
    if (plain.env.size() != input.env.size()) {
      const Run other = runOnce(plain);
      if (other.out != run.out) fail("active-help variables leave the answer alone", detail);
    }
  }
  if (input.faults.any()) checkFaulted(input, run);
  return 0;
}
