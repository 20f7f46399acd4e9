/*
 * Undoes on detach what attach registered: the script is identified by its module, the keyboard
 * handler by its function address.
 */
#include "PluginLifecycle.h"

#include "KeyboardHandler.h"
#include "ScriptHook.h"
#include "ScriptMain.h"

namespace tolvane {

void attachPlugin(hook::ModuleHandle module) {
    scriptRegister(module, ScriptMain);
    keyboardHandlerRegister(KeyboardHandler);
}

void detachPlugin(hook::ModuleHandle module) {
    scriptUnregister(module);
    keyboardHandlerUnregister(KeyboardHandler);
}

} // namespace tolvane
