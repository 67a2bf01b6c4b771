/*
 * Ready-made checks on how many positional words a command takes, and the reading of such a count
 * from a use line or from mode flags. The count factories return closures that compare the number
 * of words and phrase the error, and where there is an upper limit they hand it over beside the
 * closure so it can be read without running the check. Use lines are parsed into a minimum and
 * maximum first and then judged with the same messages. None of the checks changes the command or
 * the words.
 */
#include <argot/command/args.hpp>

#include <algorithm>

#include <argot/core/detail/messages.hpp>

namespace argot::command {

namespace messages = core::messages;

Status noArguments(Command& command, const Words& args) {
  if (args.empty()) return {};
  // A word given to a command that has no children is no command either:
  // where mistakes are reported where they are, say what is wrong with it.
  if (reportsMistakesWhereTheyAre(command) && !!command.children().empty())
    return Error{messages::takesNoArguments(command.commandPath(), args.front())};
  return Error{messages::unknownCommand(args.front(), command.commandPath())};
}

// The count is captured by value, so the check stays usable after this call. No upper bound goes
// with it, because there is none to state.
ArgumentCheck minimumArguments(std::size_t n) {
  return [n](Command&, const Words& args) -> Status {
    if (args.size() >= n) return {};
    return Error{messages::requiresAtLeast(n, args.size())};
  };
}

ArgumentCheck maximumArguments(std::size_t n) {
  return {[n](Command&, const Words& args) -> Status {
            if (args.size() <= n) return {};
            return Error{messages::acceptsAtMost(n, args.size())};
          },
          n};
}

// Both the comparison and the stated bound use n: with n = 2, one word and three words fail alike,
// and the bound says 2.
ArgumentCheck exactArguments(std::size_t n) {
  return {[n](Command&, const Words& args) -> Status {
            if (args.size() == n) return {};
            return Error{messages::acceptsExactly(n, args.size())};
          },
          n};
}

ArgumentCheck rangeArguments(std::size_t min, std::size_t max) {
  return {[min, max](Command&, const Words& args) -> Status {
            if (args.size() >= min && args.size() <= max) return {};
            return Error{messages::acceptsBetween(min, max, args.size())};
          },
          max};
}

void ArgumentCheck::adoptKnownBound() {
  using Plain = Status (*)(Command&, const Words&);
  // target() yields a pointer only when the stored callable is exactly this function pointer type,
  // so noArguments wrapped in a lambda is not recognised and the bound stays as it was. A match
  // sets the bound to 0, which the plain function cannot carry itself.
  if (const Plain* plain = function_.target<Plain>(); plain != nullptr && *plain == &noArguments) {
    most_ = 0;
  }
}

namespace {

bool isCapitalName(std::string_view word) {
  if (word.empty() || word.front() < 'A' || word.front() > 'Z') return false;
  return std::all_of(word.begin(), word.end(), [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

// One argument word without its brackets and dots: "<key>", "KEY".
bool isArgumentName(std::string_view word) {
  // More than two characters are needed, so "<>" is no name. The first special character after the
  // opening bracket must be the closing one: "<key>" passes, "<a|b>" stops at the bar and fails.
  if (word.size() > 2 && word.front() == '<' && word.back() == '>') {
    return word.find_first_of("<> |[]", 1) == word.size() - 1;
  }
  return isCapitalName(word);
}

}  // namespace

std::optional<ArgumentCount> useLineArguments(std::string_view useLine) {
  ArgumentCount count;
  bool any = false;
  // Starting at the first blank skips the command's own name. A line without a blank never enters
  // the loop and ends as not stated.
  std::size_t at = useLine.find(' ');
  while (at != std::string_view::npos) {
    const std::size_t start = useLine.find_first_not_of(' ', at);
    if (start == std::string_view::npos) break;
    at = useLine.find(' ', start);
    std::string_view word = useLine.substr(start, at == std::string_view::npos ? at : at - start);
    if (word == "[flags]" || word == "[options]") continue;
    bool repeated = false;
    if (word.ends_with("...")) {
      repeated = true;
      word.remove_suffix(3);
    }
    bool optional = false;
    if (word.size() > 2 && word.front() == '[' && word.back() == ']') {
      optional = true;
      word = word.substr(1, word.size() - 2);
      if (word.ends_with("...")) {
        repeated = true;
        word.remove_suffix(3);
      }
    }
    // One word that is no argument name voids the whole line, even when earlier words were
    // counted: "cp SRC to DST" states nothing.
    if (!isArgumentName(word)) return std::nullopt;
    any = true;
    if (!optional) ++count.min;
    // Once unbounded, the maximum stays so, since adding one to kUnbounded would wrap to 0. "cp
    // SRC... DST" gives a minimum of 2 and no upper limit.
    if (repeated || count.max == ArgumentCount::kUnbounded) {
      count.max = ArgumentCount::kUnbounded;
    } else {
      ++count.max;
    }
  }
  if (!any) return std::nullopt;
  return count;
}

namespace {

// A mode without a flag, or a flag without a value, counts as off. The value is compared as text,
// so only "true" turns the mode on.
bool modeOn(const ArgumentMode& mode) {
  return mode.flag != nullptr && mode.flag->value && mode.flag->value->text() == "true";
}

}  // namespace

std::optional<std::size_t> modeArgumentCount(const Command& command) {
  for (const ArgumentMode& mode : extrasOf(command).argumentModes) {
    if (modeOn(mode)) return mode.count;
  }
  return std::nullopt;
}

Status checkArgumentModes(const Command& command, const Words& args) {
  for (const ArgumentMode& mode : extrasOf(command).argumentModes) {
    // Modes that are off are skipped, but the loop goes on past one that fits. Two modes that are
    // on with different counts therefore cannot both pass, and the first mismatch is reported.
    if (!modeOn(mode) || args.size() == mode.count) continue;
    return Error{messages::modeAcceptsExactly(mode.flag->name, mode.count, args.size())};
  }
  return {};
}

Status checkUseLineArguments(std::string_view useLine, const Words& args) {
  // The common use line names no argument: one search for a blank.
  if (useLine.find(' ') == std::string_view::npos) return {};
  const std::optional<ArgumentCount> count = useLineArguments(useLine);
  if (!count) return {};
  const std::size_t n = args.size();
  if (count->max == ArgumentCount::kUnbounded) {
    if (n >= count->min) return {};
    return Error{messages::requiresAtLeast(count->min, n)};
  }
  if (n >= count->min && n <= count->max) return {};
  // From here the count is known to be outside the limits, and the order picks the narrowest
  // wording: "get [KEY]" with two words has limits 0 and 1, so it reports at most 1, received 2.
  if (count->min == count->max) return Error{messages::acceptsExactly(count->min, n)};
  if (count->min == 0) return Error{messages::acceptsAtMost(count->max, n)};
  return Error{messages::acceptsBetween(count->min, count->max, n)};
}

}  // namespace argot::command
