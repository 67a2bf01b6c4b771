// Which errors are usage errors: those of the stages before the action.
#pragma once

#include <utility>

#include <argot/core/error.hpp>

namespace argot::command::detail {

/// The one place that makes the errors of the stages before the action
/// usage errors: how the program was called is what failed there. Help
/// requests stay what they are.
inline Status markedAsUsage(Status status) {
  if (!status.failed() || status.error().isHelpRequested() || status.error().isUsage() ||
      status.error().isOutputFailure()) {
    return status;
  }
  Error error = status.error();
  return std::move(error).asUsage();
}

}  // namespace argot::command::detail
