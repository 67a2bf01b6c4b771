// The flag definition errors of the process, for the command layer to report.
#pragma once

#include <string>

namespace argot::flags::detail {

/// The line of the first definition error that a living table holds
/// ("flag definition error in table ...\n"), or null when there is none.
const std::string* firstDefinitionError();

}  // namespace argot::flags::detail
