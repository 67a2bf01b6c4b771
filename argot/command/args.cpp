#include <argot/command/args.hpp>

#include <string>

#include <argot/core/text.hpp>

namespace argot::command {

namespace {
std::string count(std::size_t n) { return std::to_string(n); }
}  // namespace

Status noArguments(Command& command, const Words& args) {
  if (args.empty()) return {};
  return Error{"unknown command " + core::quote(args.front()) + " for " +
               core::quote(command.commandPath())};
}

ArgumentCheck minimumArguments(std::size_t n) {
  return [n](Command&, const Words& args) -> Status {
    if (args.size() >= n) return {};
    return Error{"requires at least " + count(n) + " arg(s), only received " + count(args.size())};
  };
}

ArgumentCheck maximumArguments(std::size_t n) {
  return [n](Command&, const Words& args) -> Status {
    if (args.size() <= n) return {};
    return Error{"accepts at most " + count(n) + " arg(s), received " + count(args.size())};
  };
}

ArgumentCheck exactArguments(std::size_t n) {
  return [n](Command&, const Words& args) -> Status {
    if (args.size() == n) return {};
    return Error{"accepts " + count(n) + " arg(s), received " + count(args.size())};
  };
}

ArgumentCheck rangeArguments(std::size_t min, std::size_t max) {
  return [min, max](Command&, const Words& args) -> Status {
    if (args.size() >= min && args.size() <= max) return {};
    return Error{"accepts between " + count(min) + " and " + count(max) + " arg(s), received " +
                 count(args.size())};
  };
}

}  // namespace argot::command
