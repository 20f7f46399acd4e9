#pragma once
// The eight hook functions as one table of pointers: what the simulator hands the stand-in
// ScriptHookRDR2.dll, so that a plugin DLL's hook calls reach the simulator's own host.

#include "HookTypes.h"

struct HookTable {
    hook::ScriptRegisterFunction* scriptRegister;
    hook::ScriptUnregisterFunction* scriptUnregister;
    hook::ScriptWaitFunction* scriptWait;
    hook::KeyboardHandlerRegisterFunction* keyboardHandlerRegister;
    hook::KeyboardHandlerUnregisterFunction* keyboardHandlerUnregister;
    hook::NativeInitFunction* nativeInit;
    hook::NativePush64Function* nativePush64;
    hook::NativeCallFunction* nativeCall;
};

// The stand-in hook's one export besides the eight: from now on its hook functions call these.
using ConnectHookFunction = void(const HookTable* table);
inline constexpr const char* connectHookName = "tolvaneConnectHook";
