#pragma once

namespace tolvane {

// The plugin's one script, run by the hook in its script context: runs the wind hint
// controller, and returns only if the controller does (when "Enabled" is off).
void ScriptMain();

} // namespace tolvane
