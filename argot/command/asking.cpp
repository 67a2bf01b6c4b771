#include <argot/command/detail/asking.hpp>

#include <algorithm>
#include <optional>
#include <string>

#include <argot/command/detail/invocations.hpp>
#include <argot/command/detail/rules.hpp>
#include <argot/command/detail/scopes.hpp>
#include <argot/command/help.hpp>
#include <argot/core/detail/messages.hpp>
#include <argot/core/text.hpp>

namespace argot::command::detail {

namespace messages = core::messages;

namespace {

bool given(const flags::Flag& flag) {
  return flag.changed || flag.setFromEnvironment || !flag.sourceKey.empty();
}

/// Whether a flag that was not given is asked for, and whether an empty
/// answer is asked again: a partner of an exclusive or one-required group
/// that was given leaves it alone; a required flag, or one of a
/// one-required group none of which was given, needs an answer.
struct Want {
  bool ask = true;
  bool needed = false;
};

Want wantOf(Command& command, const flags::Flag& flag) {
  Want want;
  want.needed = flag.required;
  const flags::FlagTable& table = mergedFlags(command);
  forEachFlagGroup(command, [&](const FlagGroup& group) {
    if (group.kind == FlagGroup::Kind::RequiredTogether) return;
    if (std::find(group.flags.begin(), group.flags.end(), flag.name) == group.flags.end()) return;
    bool partner = false;
    for (const std::string& name : group.flags) {
      const flags::Flag* other = table.lookup(name);
      partner = partner || (other != nullptr && other != &flag && given(*other));
    }
    if (partner) {
      want.ask = false;
    } else if (group.kind == FlagGroup::Kind::OneRequired) {
      want.needed = true;
    }
  });
  return want;
}

/// "Error: " and the message, coloured as the run's other errors are.
std::string errorLine(Command& command, std::string_view message) {
  return renderErrorLine(message, textStyleFor(command, platform::StandardStream::Error));
}

enum class Outcome { Taken, Empty, Ended };

/// Asks until accept() takes the answer (it returns the failure to show,
/// or nothing); an empty answer is asked again where one is needed.
template <class Accept>
Outcome ask(Command& command, const std::string& text, bool hidden, bool needed, Accept&& accept) {
  platform::System& system = command.system();
  platform::Output& out = command.errorOutput();
  for (;;) {
    const std::optional<std::string> line = system.readLine(text, hidden);
    if (!line) {
      // The next line starts where a line would: the input showed no line end.
      (void)out.write("\n");
      return Outcome::Ended;
    }
    if (line->empty()) {
      if (!needed) return Outcome::Empty;
      continue;
    }
    if (const std::optional<std::string> failure = accept(*line)) {
      (void)out.write(errorLine(command, *failure));
      continue;
    }
    return Outcome::Taken;
  }
}

}  // namespace

Status promptFor(Command& command, flags::Flag& flag, const Asking& asking, Settling& settling) {
  if (settling.inputEnded || given(flag) || !command.system().inputIsTerminal()) return {};
  const Want want = wantOf(command, flag);
  if (!want.ask) return {};
  // A default is taken by an empty answer, and shown unless the input is hidden.
  const bool hasDefault = flag.value->showsDefault(flag.defaultText);
  const std::string text =
      messages::prompt(asking.prompt, hasDefault && !asking.hidden ? flag.defaultText : "");
  const Outcome outcome = ask(command, text, asking.hidden, want.needed && !hasDefault,
                              [&](const std::string& answer) -> std::optional<std::string> {
                                const std::optional<std::string> failure = flag.value->set(answer);
                                if (!failure) return std::nullopt;
                                if (asking.hidden) {
                                  return messages::invalidHiddenArgument(flag.label(), *failure);
                                }
                                return messages::invalidArgument(answer, flag.label(), *failure);
                              });
  if (outcome == Outcome::Ended) settling.inputEnded = true;
  // Answered, or its default taken: given, as if typed.
  if (outcome == Outcome::Taken || (outcome == Outcome::Empty && hasDefault)) flag.changed = true;
  return {};
}

Status confirmFor(Command& command, flags::Flag& flag, const Asking& asking, Settling& settling) {
  for (const auto& [owner, question] : asking.confirmations) {
    if (owner != &command) continue;
    if (flag.value->text() == "true") return {};
    if (!settling.inputEnded && !command.system().inputIsTerminal()) {
      return Error::usage(messages::confirmationNeedsTerminal("--" + flag.name));
    }
    bool yes = false;
    if (!settling.inputEnded) {
      Context context(command, command.flagTable().positional());
      const Outcome outcome =
          ask(command, messages::confirmationPrompt(question(context)), false, false,
              [&](const std::string& answer) -> std::optional<std::string> {
                const std::string word = core::toLower(answer);
                if (word == "y" || word == "yes") {
                  yes = true;
                  return std::nullopt;
                }
                if (word == "n" || word == "no") return std::nullopt;
                return messages::confirmationAnswerInvalid();
              });
      if (outcome == Outcome::Ended) settling.inputEnded = true;
    }
    if (yes) return {};
    errorPrint(command, errorLine(command, messages::confirmationDeclined()));
    return Error::reported(messages::confirmationDeclined());
  }
  return {};
}

Words askForArguments(Command& command, const std::vector<ArgumentSlot>& slots,
                      const Words& given) {
  platform::System& system = command.system();
  if (!system.inputIsTerminal()) return {};
  Words words = given;
  bool asked = false;
  std::size_t need = 0;
  for (const ArgumentSlot& slot : slots) {
    need += slot.min;
    while (words.size() < need) {
      if (slot.prompt.empty()) return asked ? words : Words{};
      std::string taken;
      const Outcome outcome =
          ask(command, messages::prompt(slot.prompt, ""), slot.hideInput, true,
              [&](const std::string& answer) -> std::optional<std::string> {
                std::optional<ArgumentFailure> failure = slot.assign(Words{answer}, system);
                if (!failure) {
                  taken = answer;
                  return std::nullopt;
                }
                if (failure->whole) return std::move(failure->failure);
                if (slot.hideInput) return messages::invalidHiddenArgumentFor(slot.name, failure->failure);
                return messages::invalidArgumentFor(answer, slot.name, failure->failure);
              });
      if (outcome != Outcome::Taken) return asked ? words : Words{};
      words.push_back(std::move(taken));
      asked = true;
    }
  }
  return asked ? words : Words{};
}

Status settleFlags(Command& command, Settle stage, Settling& settling) {
  if (!Invocations::hasSettlers(command)) return {};
  const std::shared_ptr<Settlers>& settlers = Invocations::tree(command).settlers;
  flags::FlagTable& table = mergedFlags(command);
  for (const auto& [flag, value] : settlers->flags) {
    // A flag of another command, or one that does not reach this one, is not here.
    flags::Flag* here = table.lookup(flag->name);
    if (here != flag) continue;
    if (Status settled = value->settle(stage, *here, command, settling); settled.failed()) {
      return settled;
    }
  }
  return {};
}

}  // namespace argot::command::detail

namespace argot::command {

void Cmd::confirm(const Handle<bool>& yes, std::function<std::string(Context&)> question) {
  // Every flag of the short definitions has a checked value.
  auto& value = static_cast<detail::CheckedValue&>(*yes.flag().value);
  if (!value.asking) value.asking = std::make_unique<detail::Asking>();
  value.asking->confirmations.emplace_back(&command_, std::move(question));
  detail::addSettler(command_, yes.flag(), value);
}

}  // namespace argot::command
