// The flag definition errors of the process, for the command layer to report.
#pragma once

#include <string>
#include <vector>

namespace argot::flags {
class FlagTable;
}  // namespace argot::flags

namespace argot::flags::detail {

/// The living tables that hold a definition error, in the order met.
const std::vector<const FlagTable*>& definitionErrorTables();

}  // namespace argot::flags::detail
