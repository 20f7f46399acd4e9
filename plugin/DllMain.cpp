// The library entry of Tolvane.asi. It only registers the script and the keyboard handler with
// the hook on load and removes them on unload; everything else waits until the hook runs the
// script.
#define WIN32_LEAN_AND_MEAN
#include <windows.h>

#include "PluginLifecycle.h"

extern "C" BOOL WINAPI DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    switch (reason) {
    case DLL_PROCESS_ATTACH:
        tolvane::attachPlugin(module);
        break;
    case DLL_PROCESS_DETACH:
        tolvane::detachPlugin(module);
        break;
    default:
        break; // thread attach and detach change nothing
    }
    return TRUE;
}
