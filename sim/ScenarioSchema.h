#pragma once
// The one description of a scenario file: each field's name, what it expects, how it is read
// and written, what its absence means and what is warned about it. The reader, the writer, the
// warnings, the allowed keys and the help text all come from these tables.

#include "FieldTable.h"
#include "Scenario.h"

#include <vector>

namespace tolvane::sim {

// The top level's fields, in the order they are read, written and described.
const std::vector<Field<Scenario>>& scenarioFields();

} // namespace tolvane::sim
