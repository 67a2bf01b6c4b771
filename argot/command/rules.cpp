#include <argot/command/rules.hpp>

namespace argot::command {

Status applyEnvironmentDefaults(Command&) { return {}; }

Status checkFlagRules(Command&) { return {}; }

}  // namespace argot::command
