// The library entry of Tolvane.asi. It only registers the script and the keyboard handler with
// the hook on load and removes them on unload; everything else waits until the hook runs the
// script.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "KeyboardHandler.h"
#include "ScriptHook.h"
#include "ScriptMain.h"

namespace {

void registerWithHook(HINSTANCE module) {
    scriptRegister(module, tolvane::ScriptMain);
    keyboardHandlerRegister(tolvane::KeyboardHandler);
}

// Same order as registration, script first: the hook expects no mirror image.
void removeFromHook(HINSTANCE module) {
    scriptUnregister(module);
    keyboardHandlerUnregister(tolvane::KeyboardHandler);
}

} // namespace

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        registerWithHook(module);
        break;
    case DLL_PROCESS_DETACH:
        removeFromHook(module);
        break;
    default:
        break; // thread attach and detach change nothing
    }
    return TRUE;
}
