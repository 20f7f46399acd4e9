// The stand-in ScriptHookRDR2.dll: the eight hook functions a plugin imports, each passing the
// call on to the simulator that loaded this library and connected its own host. Nothing of the
// simulation lives here, so the simulator has one host and one set of writers either way.
#include "HookTable.h"

namespace {

HookTable connected{};

// Passes a call on to the connected host's function, if there is one.
template <auto function, typename... Arguments>
void forward(Arguments... arguments) {
    if (connected.*function != nullptr) {
        (connected.*function)(arguments...);
    }
}

} // namespace

extern "C" {

void tolvaneConnectHook(const HookTable* table) {
    connected = table == nullptr ? HookTable{} : *table;
}

// A call before the simulator connected would mean the plugin was loaded by something else;
// such a call does nothing, and nativeCall gives slots of zeros.
void forwardScriptRegister(hook::ModuleHandle module, hook::ScriptFunction* script) {
    forward<&HookTable::scriptRegister>(module, script);
}

void forwardScriptUnregister(hook::ModuleHandle module) {
    forward<&HookTable::scriptUnregister>(module);
}

void forwardScriptWait(hook::Dword milliseconds) {
    forward<&HookTable::scriptWait>(milliseconds);
}

void forwardKeyboardHandlerRegister(hook::KeyboardHandlerFunction* handler) {
    forward<&HookTable::keyboardHandlerRegister>(handler);
}

void forwardKeyboardHandlerUnregister(hook::KeyboardHandlerFunction* handler) {
    forward<&HookTable::keyboardHandlerUnregister>(handler);
}

void forwardNativeInit(hook::Uint64 hash) {
    forward<&HookTable::nativeInit>(hash);
}

void forwardNativePush64(hook::Uint64 argument) {
    forward<&HookTable::nativePush64>(argument);
}

hook::Uint64* forwardNativeCall() {
    static hook::Uint64 nothing[3] = {};
    return connected.nativeCall != nullptr ? connected.nativeCall() : nothing;
}
}
