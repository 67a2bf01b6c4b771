/*
 * Backs the rule templates of the header with ordinary functions: the failure texts come from
 * core::messages and the path questions go to the System passed in. The templates call these, so
 * the header itself need not include the messages.
 */
#include <argot/command/validators.hpp>

#include <argot/core/detail/messages.hpp>

namespace argot::command::detail {

namespace messages = core::messages;

std::string mustBeAtLeast(std::string_view bound) { return messages::mustBeAtLeast(bound); }
std::string mustBeAtMost(std::string_view bound) { return messages::mustBeAtMost(bound); }
std::string mustBeBetween(std::string_view low, std::string_view high) {
  return messages::mustBeBetween(low, high);
}
std::string mustBeOneOf(const std::vector<std::string>& values) {
  // The views point into the caller's strings, which outlive the call.
  std::vector<std::string_view> views(values.begin(), values.end());
  return messages::notOneOf(views);
}
std::string boundOutsideType(std::string_view bound, std::string_view typeName) {
  return messages::boundOutsideType(bound, typeName);
}
std::string setItemNotOfType(std::string_view item, std::string_view typeName,
                             std::string_view failure) {
  return messages::setItemNotOfType(item, typeName, failure);
}
std::string mustBeFile() { return messages::mustNameFile(); }
std::string mustBeDirectory() { return messages::mustNameDirectory(); }
// Only the kind File passes; a directory gives false, and existingFile() then fails with
// mustBeFile().
bool pathIsFile(platform::System& system, const std::string& path) {
  return system.pathKind(path) == platform::PathKind::File;
}
bool pathIsDirectory(platform::System& system, const std::string& path) {
  return system.pathKind(path) == platform::PathKind::Directory;
}

}  // namespace argot::command::detail
