#pragma once

namespace tolvane {

// The plugin's work: loads the settings, then, pass after pass, aims the wind along the way to
// the target point while the gates allow it and runs the hint cycle. Returns only when the
// setting "Enabled" is off.
void WindHintController();

} // namespace tolvane
