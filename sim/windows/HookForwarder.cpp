// The stand-in ScriptHookRDR2.dll: the eight hook functions a plugin imports, each passing the
// call on to the simulator that loaded this library and connected its own host. Nothing of the
// simulation lives here, so the simulator has one host and one set of writers either way.
#include "HookTable.h"

namespace {

HookTable connected{};

} // namespace

extern "C" {

void tolvaneConnectHook(const HookTable* table) {
    connected = table == nullptr ? HookTable{} : *table;
}

// A call before the simulator connected would mean the plugin was loaded by something else;
// such a call does nothing, and nativeCall gives slots of zeros.
void forwardScriptRegister(hook::ModuleHandle module, hook::ScriptFunction* script) {
    if (connected.scriptRegister != nullptr) {
        connected.scriptRegister(module, script);
    }
}

void forwardScriptUnregister(hook::ModuleHandle module) {
    if (connected.scriptUnregister != nullptr) {
        connected.scriptUnregister(module);
    }
}

void forwardScriptWait(hook::Dword milliseconds) {
    if (connected.scriptWait != nullptr) {
        connected.scriptWait(milliseconds);
    }
}

void forwardKeyboardHandlerRegister(hook::KeyboardHandlerFunction* handler) {
    if (connected.keyboardHandlerRegister != nullptr) {
        connected.keyboardHandlerRegister(handler);
    }
}

void forwardKeyboardHandlerUnregister(hook::KeyboardHandlerFunction* handler) {
    if (connected.keyboardHandlerUnregister != nullptr) {
        connected.keyboardHandlerUnregister(handler);
    }
}

void forwardNativeInit(hook::Uint64 hash) {
    if (connected.nativeInit != nullptr) {
        connected.nativeInit(hash);
    }
}

void forwardNativePush64(hook::Uint64 argument) {
    if (connected.nativePush64 != nullptr) {
        connected.nativePush64(argument);
    }
}

hook::Uint64* forwardNativeCall() {
    static hook::Uint64 nothing[3] = {};
    return connected.nativeCall != nullptr ? connected.nativeCall() : nothing;
}
}
