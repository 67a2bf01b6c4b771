#include <argot/command/args.hpp>

#include <argot/core/detail/messages.hpp>

namespace argot::command {

namespace messages = core::messages;

Status noArguments(Command& command, const Words& args) {
  if (args.empty()) return {};
  return Error{messages::unknownCommand(args.front(), command.commandPath())};
}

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
  if (const Plain* plain = function_.target<Plain>(); plain != nullptr && *plain == &noArguments) {
    most_ = 0;
  }
}

}  // namespace argot::command
