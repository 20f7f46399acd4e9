#pragma once
// The whole boundary between Tolvane and the script hook, ScriptHookRDR2.dll.
//
// On our side each hook function is a plain extern "C" symbol of the type in HookTypes.h. On
// Windows the import library made from ScriptHookRDR2.def maps each one to the hook's
// decorated export; on Linux the stand-in host in sim/ defines them.

#include "HookTypes.h"

extern "C" {
// Registers the plugin's script; the hook runs it later in a script context of its own.
hook::ScriptRegisterFunction scriptRegister;
// Stops running the script of this module.
hook::ScriptUnregisterFunction scriptUnregister;
// Gives control back to the game; returns when the hook resumes the script, at least this late.
hook::ScriptWaitFunction scriptWait;
// Starts and stops delivery of keyboard events to the handler.
hook::KeyboardHandlerRegisterFunction keyboardHandlerRegister;
hook::KeyboardHandlerUnregisterFunction keyboardHandlerUnregister;
// One native call: nativeInit with the hash, nativePush64 per argument, then nativeCall,
// whose result slots stay readable until the next hook call.
hook::NativeInitFunction nativeInit;
hook::NativePush64Function nativePush64;
hook::NativeCallFunction nativeCall;
}
