#pragma once
// Why the plugin rejects a line of the settings file, in the words that fit the mistake.

#include "SettingsLine.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvane::check {

// Everything wrong with a line the plugin rejects as `reading` says, in one sentence: with its
// value (a number rejection) or with its shape. `number` is the line's, 1 for the first.
std::string rejectionReasons(const SettingsLineReading& reading, std::string_view line,
                             std::size_t number);

} // namespace tolvane::check
