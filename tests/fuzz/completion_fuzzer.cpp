// The completion computation, directly and as a request through the
// pipeline, on the program's tree or on a richer tree whose candidate
// functions return texts taken from the input.
//
// Input: byte 0 holds switches (bit 0 the richer tree, bit 1 descriptions
// off, bit 2 active help off, bit 3 the richer tree reports mistakes where
// they are: its run command's count and its list flag), byte 1 the directive the richer tree's
// candidate functions return; then fields separated by NUL bytes: the
// request words, and, after a field that is the single byte 0x02, the texts
// those candidate functions return. A field that begins with byte 0x03
// makes a write of the pipeline's run fail (see WriteFaults); a failing
// debug file also names one, so that an error line is written to it.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <argot/command/args.hpp>
#include <argot/command/detail/invocations.hpp>
#include <argot/command/help.hpp>
#include <argot/completion/detail/names.hpp>
#include <argot/completion/request.hpp>
#include <argot/core/text.hpp>
#include <argot/testing/fake_system.hpp>
#include "fuzz_support.hpp"
#include "program_tree.hpp"

namespace {

using argot::Completions;
using argot::command::Command;
using argot::command::Words;
using argot::fuzz::fail;

struct Input {
  bool rich = false;
  bool descriptions = true;
  bool activeHelp = true;
  unsigned directive = 0;
  Words words;
  std::vector<std::string> texts;
  argot::fuzz::WriteFaults faults;
  bool precise = false;
};

/// The debug file named when the input makes file writes fail.
constexpr std::string_view kDebugFile = "/fuzz/debug.log";

Input decode(const std::uint8_t* data, std::size_t size) {
  Input input;
  if (size >= 1) {
    input.rich = (data[0] & 1) != 0;
    input.descriptions = (data[0] & 2) == 0;
    input.activeHelp = (data[0] & 4) == 0;
    input.precise = (data[0] & 8) != 0;
  }
  if (size >= 2) input.directive = data[1];
  const std::size_t skip = size < 2 ? size : 2;
  bool candidates = false;
  for (std::string& field : argot::fuzz::splitFields(data + skip, size - skip, 128)) {
    if (input.faults.take(field)) continue;
    if (!candidates && field == "\x02") {
      candidates = true;
    } else if (candidates) {
      input.texts.push_back(std::move(field));
    } else {
      input.words.push_back(std::move(field));
    }
  }
  if (input.words.empty()) input.words.emplace_back();
  return input;
}

/// A tree with what the program's own lacks: persistent flags, text flags,
/// a hidden flag, an alias, a hidden command and candidate functions.
struct RichTree {
  argot::command::Root root{"app", "An app", "The app."};
  Command run{"run [thing]", "Run it", "", [](Command&, const Words&) {}};
  Command group{"group", "A group"};
  Command leaf{"leaf", "A leaf", "", [](Command&, const Words&) {}};
  Command secret{"secret", "Hidden", "", [](Command&, const Words&) {}};
  bool debug = false, hiddenFlag = false;
  std::string config, output, name;
  std::vector<std::string> tags;
  long long level = 0;
  argot::testing::FakeSystem system;

  RichTree(const Input& input) {
    secret.hidden = true;
    run.aliases = {"r"};
    argot::command::addChild(root, {&run, &group, &secret});
    argot::command::addChild(group, leaf);
    root.persistentTable().defineBool(&debug, "debug", "d", false, "debug output");
    root.persistentTable().defineString(&config, "config", "C", "", "the config file");
    root.flagTable().defineString(&output, "output", "o", "", "where to write");
    root.flagTable().defineBool(&hiddenFlag, "secret-flag", "", false, "hidden").hidden = true;
    run.flagTable().defineInt(&level, "level", "l", 0, "the level");
    argot::flags::Flag& nameFlag = run.flagTable().defineString(&name, "name", "n", "", "the name");
    const auto texts = input.texts;
    const auto directive = static_cast<argot::CompletionDirective>(input.directive);
    auto function = [texts, directive](Command&, const Words&, std::string_view) {
      return Completions{texts, directive};
    };
    run.candidates = function;
    run.registerFlagCandidates(nameFlag, function);
    if (input.precise) {
      root.settings().preciseErrors = true;
      run.argumentCheck = argot::command::maximumArguments(1);
      argot::flags::Flag& tagsFlag =
          run.flagTable().define(&tags, "tags", "t", std::vector<std::string>{}, "the tags");
      run.registerFlagCandidates(tagsFlag, function);
    }
  }
};

/// The answer as the wire format says, written independently of the code.
std::string referenceAnswer(const Completions& completions, bool descriptions, bool activeHelp) {
  std::string out;
  for (std::string_view line : completions.candidates) {
    if (!activeHelp && argot::fuzz::startsWith(line, "_activeHelp_ ")) continue;
    if (!descriptions) line = line.substr(0, line.find('\t'));
    line = line.substr(0, line.find('\n'));
    // Trim White_Space characters from both ends, decoding from the front.
    std::size_t begin = 0, stop = 0, pos = 0;
    bool seen = false;
    while (pos < line.size()) {
      const argot::core::Decoded d = argot::core::decodeUtf8(line, pos);
      const bool space = d.valid && argot::core::isWhiteSpace(d.codePoint);
      if (!space) {
        if (!seen) begin = pos;
        seen = true;
        stop = pos + d.length;
      }
      pos += d.length;
    }
    line = seen ? line.substr(begin, stop - begin) : std::string_view{};
    out.append(line);
    out += '\n';
  }
  return out + ":" + std::to_string(static_cast<unsigned>(completions.directive)) + "\n";
}

/// The tree set up as the pipeline sets it up for a request, in an
/// invocation of its own (the next one undoes what this one changes).
void prepare(Command& root, argot::testing::FakeSystem& system, const Words& request) {
  argot::command::detail::Invocations::begin(root);
  setSystem(root, &system);
  Command& help = argot::command::helpCommandOf(root);
  argot::command::removeChild(root, {&help});
  argot::command::addChild(root, help);
  // Running the request command gives it the help flag, as every command run.
  argot::command::addHelpFlag(*argot::completion::attachRequestCommand(root));
  argot::completion::addCompletionCommand(root, request);
}

Command& requestOf(Command& root) {
  for (Command* child : root.children()) {
    if (child->name() == argot::completion::kRequestCommand) return *child;
  }
  fail("the request command is attached");
}

struct Outcome {
  argot::completion::Answer answer;
  std::string out, err;
  std::vector<std::pair<std::string, std::string>> files;
  int status = 0;
};

template <class Tree>
Outcome compute(Tree& tree, const Input& input) {
  Words request{std::string(argot::completion::kRequestCommand)};
  request.insert(request.end(), input.words.begin(), input.words.end());
  prepare(tree.root, tree.system, request);
  Outcome outcome;
  outcome.answer = argot::completion::computeCompletions(requestOf(tree.root), input.words);
  argot::command::detail::Invocations::end(tree.root);
  return outcome;
}

template <class Tree>
Outcome throughPipeline(Tree& tree, const Input& input) {
  Words request{std::string(argot::completion::kRequestCommand)};
  request.insert(request.end(), input.words.begin(), input.words.end());
  const std::string program(tree.root.name());
  if (!input.descriptions) {
    tree.system.env.emplace_back(
        argot::completion::programEnvName(program, "COMPLETION_DESCRIPTIONS"), "false");
  }
  if (!input.activeHelp) {
    tree.system.env.emplace_back(argot::completion::programEnvName(program, "ACTIVE_HELP"), "0");
  }
  input.faults.apply(tree.system);
  if (input.faults.file) tree.system.env.emplace_back("BASH_COMP_DEBUG_FILE", kDebugFile);
  const argot::command::InvocationResult result =
      argot::command::runInvocation(tree.root, tree.system, request, argot::completion::builtIns());
  Outcome outcome;
  outcome.out = tree.system.out.text;
  outcome.err = tree.system.err.text;
  outcome.files = tree.system.files;
  outcome.status =
      tree.system.exitStatus ? *tree.system.exitStatus : argot::command::exitStatus(result);
  return outcome;
}

std::string describe(const Input& input, const argot::completion::Answer& answer) {
  std::string text = "words:";
  for (const std::string& w : input.words) text += " [" + w + "]";
  text += "\ncandidates:";
  for (const std::string& c : answer.completions.candidates) text += " [" + c + "]";
  text += "\ndirective: " + std::to_string(static_cast<unsigned>(answer.completions.directive));
  return text + "\nerror: " + answer.error + "\n";
}

template <class Tree, class... Args>
void check(const Input& input, Args&&... args) {
  Tree first(args...);
  const Outcome direct = compute(first, input);
  const argot::completion::Answer& answer = direct.answer;
  const std::string detail = describe(input, answer);

  // A tree that reports mistakes where they are offers no file names either
  // (directive 4): the run would refuse the word all the same.
  const unsigned errorDirective = static_cast<unsigned>(answer.completions.directive);
  if (!answer.error.empty() && (!answer.completions.candidates.empty() ||
                                (errorDirective != 0 && !(input.precise && errorDirective == 4)))) {
    fail("an error answers no candidates and directive 0 (4 where mistakes are precise)", detail);
  }

  const std::string rendered =
      argot::completion::renderAnswer(answer.completions, input.descriptions, input.activeHelp);
  if (rendered != referenceAnswer(answer.completions, input.descriptions, input.activeHelp)) {
    fail("the answer has the wire format", detail + rendered);
  }
  // Whatever the candidates hold, the answer's last line is the directive
  // and every candidate takes exactly one line before it.
  const std::vector<std::string_view> lines = argot::fuzz::lines(rendered);
  if (lines.empty() || !argot::fuzz::isDirectiveLine(lines.back()) || rendered.back() != '\n') {
    fail("the directive line is last", detail + rendered);
  }

  Tree second(args...);
  const Outcome piped = throughPipeline(second, input);
  // Failing writes change neither the status nor what still gets through.
  const argot::fuzz::WriteFaults& faults = input.faults;
  if (piped.status != 0) fail("a request succeeds", detail + piped.err);
  if (!faults.out && piped.out != rendered)
    fail("the pipeline writes the computed answer", detail + piped.out);
  if (faults.out && !argot::fuzz::startsWith(rendered, piped.out))
    fail("a failing stdout cuts the answer", detail + piped.out);
  std::string expectedErr;
  std::string line;
  if (!answer.error.empty()) line = "[Debug] [Error] " + answer.error + "\n";
  expectedErr = line;
  if (faults.file && !line.empty() && line.size() > faults.file->afterBytes) {
    expectedErr += "Error: cannot write the debug file \"" + std::string(kDebugFile) +
                   "\": " + faults.file->message + "\n";
  }
  expectedErr += "Completion ended with directive: " +
                 argot::completion::directiveNames(answer.completions.directive) + "\n";
  if (!faults.err && piped.err != expectedErr)
    fail("stderr: the error line, a debug failure, then the closing line", detail + piped.err);
  if (faults.err && !argot::fuzz::startsWith(expectedErr, piped.err))
    fail("a failing stderr cuts its lines", detail + piped.err);
  if (faults.file) {
    const bool written = !line.empty();
    if (piped.files.size() != (written ? 1U : 0U) ||
        (written && (piped.files[0].first != kDebugFile ||
                     piped.files[0].second != line.substr(0, faults.file->afterBytes)))) {
      fail("the debug file holds the error line, cut where it fails", detail);
    }
  }

  Tree third(args...);
  const Outcome repeated = compute(third, input);
  if (repeated.answer.completions.candidates != answer.completions.candidates ||
      repeated.answer.completions.directive != answer.completions.directive ||
      repeated.answer.error != answer.error) {
    fail("the same words give the same answer", detail);
  }
}

struct ProgramTreeFromInput : argot::fuzz::ProgramTree {
  explicit ProgramTreeFromInput(const Input&) {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const Input input = decode(data, size);
  if (input.rich) {
    check<RichTree>(input, input);
    return 0;
  }
  check<ProgramTreeFromInput>(input, input);
  // The program's own candidates all begin with the word being completed,
  // and its answers are 0 or 4.
  ProgramTreeFromInput tree(input);
  const Outcome direct = compute(tree, input);
  const std::string& word = input.words.back();
  for (const std::string& candidate : direct.answer.completions.candidates) {
    if (!argot::fuzz::startsWith(candidate, word))
      fail("a candidate begins with the word", describe(input, direct.answer));
  }
  const unsigned directive = direct.answer.completions.directive;
  if (directive != 0 && directive != 4)
    fail("this program answers 0 or 4", describe(input, direct.answer));
  return 0;
}
