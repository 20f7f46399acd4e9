#pragma once

#include "HookTypes.h"

namespace tolvane {

// Registers the script, then the keyboard handler, with the hook: all the library does on load.
void attachPlugin(hook::ModuleHandle module);

// Removes the script, then the keyboard handler (the same order, not its mirror image).
void detachPlugin(hook::ModuleHandle module);

} // namespace tolvane
