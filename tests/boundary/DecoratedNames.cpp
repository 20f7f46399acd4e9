// Declares the hook's eight functions with C++ linkage and the types of HookTypes.h, so that a
// compiler for the MSVC target decorates them exactly as ScriptHookRDR2.dll exports them.
#include "HookTypes.h"

hook::ScriptRegisterFunction scriptRegister;
hook::ScriptUnregisterFunction scriptUnregister;
hook::ScriptWaitFunction scriptWait;
hook::KeyboardHandlerRegisterFunction keyboardHandlerRegister;
hook::KeyboardHandlerUnregisterFunction keyboardHandlerUnregister;
hook::NativeInitFunction nativeInit;
hook::NativePush64Function nativePush64;
hook::NativeCallFunction nativeCall;

// Taking every address makes each one an undefined symbol of the object file.
extern void* const hookFunctionAddresses[8];
void* const hookFunctionAddresses[8] = {
    reinterpret_cast<void*>(&scriptRegister),
    reinterpret_cast<void*>(&scriptUnregister),
    reinterpret_cast<void*>(&scriptWait),
    reinterpret_cast<void*>(&keyboardHandlerRegister),
    reinterpret_cast<void*>(&keyboardHandlerUnregister),
    reinterpret_cast<void*>(&nativeInit),
    reinterpret_cast<void*>(&nativePush64),
    reinterpret_cast<void*>(&nativeCall),
};
