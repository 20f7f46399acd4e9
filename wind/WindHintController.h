#pragma once

#include <string_view>

namespace tolvane {

// What a pass logs when it catches a failure, and after it when the failure carries no message
// of a standard exception.
inline constexpr std::string_view passFailureMessage = "Something wrong happened";
inline constexpr std::string_view noExceptionMessage = "No exception captured.";

// The plugin's work: loads the settings, then, pass after pass, aims the wind along the way to
// the target point while the gates allow it and runs the hint cycle. Returns only when the
// setting "Enabled" is off.
void WindHintController();

} // namespace tolvane
