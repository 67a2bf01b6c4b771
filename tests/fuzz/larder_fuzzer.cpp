// larder's tree in memory: every value type it binds (unsigned, sized and
// floating-point numbers, a duration, lists of texts and of numbers, a
// counter, choices, the program's own version type), an environment
// default, a required flag, the three kinds of flag group and commands of
// exact and minimum argument counts.
//
// Input: the first byte picks the mode, the rest are fields separated by NUL
// bytes. A field that begins with byte 0x01 sets LARDER_JOBS to the rest of
// it; every other field is an argument.
//   even -> the arguments are one invocation
//   odd  -> the last argument is the word being completed after the others
//
// Properties of an invocation: status 0 or 2 (larder's actions cannot fail,
// so every error is a usage error); one the rules reject (status 2)
// writes nothing to standard output, so it ran no action, and its
// standard error begins with "Error: "; the same input answers the same the
// next time; after an action ran, its flags written back as
// "--name=value" words, then "--" and its positional words (those that
// stood before a "--" before the flags), run the same action with the
// same output.
// Properties of a completion: the answer ends in its directive line; no
// candidate it offers makes the invocation fail on that word where it did
// not fail so before: not a value outside a flag's choices, not an
// argument past what the command's check accepts, not a flag whose
// exclusive partner was given, not an unknown flag or command.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include <argot/command/detail/scopes.hpp>
#include <argot/command/pipeline.hpp>
#include <argot/command/resolution.hpp>
#include <argot/completion/completion_command.hpp>
#include <argot/completion/request.hpp>
#include <argot/testing/fake_system.hpp>
#include "../../examples/larder/larder.hpp"
#include "fuzz_support.hpp"

namespace {

using argot::command::Words;
using argot::fuzz::fail;
using argot::fuzz::startsWith;

using Env = std::vector<std::pair<std::string, std::string>>;

struct Answer {
  int status = 0;
  std::string out, err;
  std::string canonical;  // the action's flags and words, when one ran
  Words canonicalWords;
};

/// One invocation; after an action ran, also the words that state reads
/// back from.
Answer invoke(const Words& words, const Env& env) {
  argot::testing::FakeSystem system;
  system.env = env;
  argot::command::Command& root = larder::root();
  const argot::command::InvocationResult result =
      argot::command::runInvocation(root, system, words, argot::completion::builtIns());
  Answer answer;
  answer.status = system.exitStatus ? *system.exitStatus : argot::command::exitStatus(result);
  answer.out = system.out.text;
  answer.err = system.err.text;
  if (answer.status != 0 || !startsWith(answer.out, "larder: ")) return answer;
  argot::command::Command& reached = *result.reached;
  // The path, then every flag that was set, in its canonical text.
  std::vector<std::string> path;
  for (argot::command::Command* c = &reached; c->parent() != nullptr; c = c->parent())
    path.emplace(path.begin(), c->name());
  // The root's own flags that stand before the command word come first.
  for (const auto& flag : reached.root().flagTable().definitions()) {
    if (flag->changed && argot::command::standsBeforeCommand(*flag))
      answer.canonicalWords.push_back("--" + flag->name + "=" + flag->value->text());
  }
  answer.canonicalWords.insert(answer.canonicalWords.end(), path.begin(), path.end());
  // The positional words that stood before a "--" stay before it (right
  // after the path, where no flag can take them as its value): the action
  // tells them apart from those after it.
  const Words& positional = reached.flagTable().positional();
  const std::size_t after = reached.flagTable().positionalAfterTerminator();
  answer.canonicalWords.insert(answer.canonicalWords.end(), positional.begin(),
                               positional.end() - static_cast<std::ptrdiff_t>(after));
  for (const auto& flag : argot::command::mergedFlags(reached).definitions()) {
    if (!flag->changed) continue;
    const std::string text = flag->value->text();
    const bool list = flag->value->repeatable() && flag->value->typeName() != "count";
    if (flag->takesSeveral()) {
      // "--mirror URL WEIGHT ...": the flag once for each group of its
      // values. An item that held a comma would read back as two: such an
      // invocation has no canonical form to compare.
      if (std::any_of(words.begin(), words.end(),
                      [](const std::string& w) { return w.find(',') != std::string::npos; })) {
        answer.canonicalWords.clear();
        return answer;
      }
      std::vector<std::string> items;
      for (std::string_view item : argot::flags::detail::splitList(text.substr(1, text.size() - 2)))
        items.emplace_back(item);
      for (std::size_t i = 0; i < items.size(); i += flag->valueNames.size()) {
        answer.canonicalWords.push_back("--" + flag->name);
        for (std::size_t j = i; j < items.size() && j < i + flag->valueNames.size(); ++j)
          answer.canonicalWords.push_back(items[j]);
      }
      continue;
    }
    if (flag->negatable && text == "false") {
      answer.canonicalWords.push_back("--no-" + flag->name);
      continue;
    }
    std::string word = "--" + flag->name + "=";
    if (list) {
      // "[a,b]": the items joined by commas read back as the same items.
      word += text.substr(1, text.size() - 2);
    } else {
      word += text;
    }
    answer.canonicalWords.push_back(std::move(word));
  }
  answer.canonicalWords.emplace_back("--");
  answer.canonicalWords.insert(answer.canonicalWords.end(),
                               positional.end() - static_cast<std::ptrdiff_t>(after),
                               positional.end());
  return answer;
}

std::string describe(const Words& words, const Env& env, const Answer& a) {
  std::string text = "args:";
  for (const std::string& w : words) text += " [" + w + "]";
  text += "\nenv:";
  for (const auto& [k, v] : env) text += " " + k + "=[" + v + "]";
  return text + "\nstatus: " + std::to_string(a.status) + "\n--- stdout\n" + a.out +
         "--- stderr\n" + a.err;
}

void checkInvocation(const Words& words, const Env& env) {
  const Answer first = invoke(words, env);
  const std::string detail = describe(words, env, first);
  if (first.status != 0 && first.status != 2) fail("exit status 0 or 2", detail);
  if (first.status == 2) {
    if (!first.out.empty()) fail("a rejected invocation writes nothing to stdout", detail);
    // Deprecation warnings of the words used come before the error.
    std::string_view err = first.err;
    while (!startsWith(err, "Error: ")) {
      const std::size_t end = err.find('\n');
      if (end == std::string_view::npos || err.substr(0, end).find(" has been deprecated") ==
                                               std::string_view::npos) {
        break;
      }
      err.remove_prefix(end + 1);
    }
    if (!startsWith(err, "Error: ")) fail("a rejected invocation says Error:", detail);
  }
  const Answer second = invoke(words, env);
  if (second.status != first.status || second.out != first.out || second.err != first.err)
    fail("the same input answers the same",
         detail + "\n=== again\n" + describe(words, env, second));
  if (first.canonicalWords.empty()) return;
  const Answer canonical = invoke(first.canonicalWords, env);
  if (canonical.status != 0 || canonical.out != first.out) {
    fail("the action's state written back runs the same",
         detail + "\n=== canonical\n" + describe(first.canonicalWords, env, canonical));
  }
}

/// Whether a failure is one that a word offered by completion must never
/// cause.
bool blamesTheWord(const Answer& a) {
  if (a.status == 0) return false;
  // A variable's value is the environment's mistake, whatever was typed.
  if (a.err.find(" flag from environment variable ") != std::string::npos) return false;
  // "accepts 1 arg(s), received 0" is a word missing, not one too many.
  unsigned long most = 0, received = 0;
  if (std::sscanf(a.err.c_str(), "Error: accepts %lu arg(s), received %lu", &most, &received) ==
          2 ||
      std::sscanf(a.err.c_str(), "Error: accepts between %*u and %lu arg(s), received %lu", &most,
                  &received) == 2 ||
      std::sscanf(a.err.c_str(), "Error: accepts at most %lu arg(s), received %lu", &most,
                  &received) == 2) {
    return received > most;
  }
  for (std::string_view kind :
       {"Error: invalid argument", "Error: flags cannot be used together", "Error: unknown flag",
        "Error: unknown shorthand", "Error: unknown command", "Error: unknown help topic"}) {
    if (startsWith(a.err, kind)) return true;
  }
  return false;
}

void checkCompletion(Words words, const Env& env) {
  const std::string toComplete = words.empty() ? std::string() : words.back();
  if (!words.empty()) words.pop_back();
  Words request{std::string(argot::completion::kRequestCommand)};
  request.insert(request.end(), words.begin(), words.end());
  request.push_back(toComplete);
  const Answer answer = invoke(request, env);
  const std::string detail = describe(request, env, answer);
  if (answer.status != 0) fail("a request answers with status 0", detail);
  const std::vector<std::string_view> lines = argot::fuzz::lines(answer.out);
  if (lines.empty() || !argot::fuzz::isDirectiveLine(lines.back()))
    fail("the answer ends with its directive line", detail);
  const unsigned long directive = std::stoul(std::string(lines.back().substr(1)));
  // An error offers nothing; extensions and folders are the shell's to list.
  if ((directive & (argot::ShellCompDirectiveError | argot::ShellCompDirectiveFilterFileExt |
                    argot::ShellCompDirectiveFilterDirs)) != 0)
    return;
  // "--name=va" is answered with values: the word taken is "--name=" and one.
  std::string valuePrefix;
  if (startsWith(toComplete, "-") && toComplete.find('=') != std::string::npos)
    valuePrefix = toComplete.substr(0, toComplete.find('=') + 1);
  // The words themselves may fail already: only what the offer adds counts.
  const Answer before = invoke(words, env);
  if (blamesTheWord(before)) return;
  std::size_t tried = 0;
  for (std::size_t i = 0; i + 1 < lines.size() && tried < 6; ++i) {
    std::string candidate(lines[i].substr(0, lines[i].find('\t')));
    // Help lines and the like are not words to take.
    if (candidate.empty() || candidate == "_activeHelp_" || startsWith(candidate, "_activeHelp_ "))
      continue;
    // A response file offered is a file of the folder: its words are
    // whatever it holds, which no completion answers for.
    if (startsWith(candidate, "@")) continue;
    ++tried;
    Words taken = words;
    taken.push_back(valuePrefix + candidate);
    Answer after = invoke(taken, env);
    if (blamesTheWord(after)) {
      fail("an offered word is accepted",
           detail + "\n=== taking [" + candidate + "]\n" + describe(taken, env, after));
    }
    // A flag that wants a value: given one that any text flag takes, it
    // may still not clash with a flag given before.
    if (startsWith(candidate, "--") && startsWith(after.err, "Error: flag needs an argument")) {
      taken.back() += "=1.0.0";
      after = invoke(taken, env);
      if (startsWith(after.err, "Error: flags cannot be used together"))
        fail("an offered flag has no exclusive partner given",
             detail + "\n=== taking [" + taken.back() + "]\n" + describe(taken, env, after));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool complete = (data[0] & 1U) != 0;
  Words words;
  Env env;
  for (std::string& field : argot::fuzz::splitFields(data + 1, size - 1, 40)) {
    if (!field.empty() && field[0] == '\x01') {
      env.emplace_back("LARDER_JOBS", field.substr(1));
    } else {
      words.push_back(std::move(field));
    }
  }
  if (complete) {
    checkCompletion(std::move(words), env);
  } else {
    checkInvocation(words, env);
  }
  return 0;
}
