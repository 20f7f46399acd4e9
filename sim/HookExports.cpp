// The eight functions of the script hook, as the stand-in host provides them. They are kept in
// this one file so that the same definitions can make up a stand-in hook library.
#include "ScriptHook.h"
#include "StandInHost.h"

using tolvane::sim::StandInHost;

extern "C" {

void scriptRegister(hook::ModuleHandle module, hook::ScriptFunction* script) {
    StandInHost::instance().registerScript(module, script);
}

void scriptUnregister(hook::ModuleHandle module) {
    StandInHost::instance().unregisterScript(module);
}

void scriptWait(hook::Dword milliseconds) {
    StandInHost::instance().wait(milliseconds);
}

void keyboardHandlerRegister(hook::KeyboardHandlerFunction* handler) {
    StandInHost::instance().registerKeyboardHandler(handler);
}

void keyboardHandlerUnregister(hook::KeyboardHandlerFunction* handler) {
    StandInHost::instance().unregisterKeyboardHandler(handler);
}

void nativeInit(hook::Uint64 hash) {
    StandInHost::instance().beginNative(hash);
}

void nativePush64(hook::Uint64 argument) {
    StandInHost::instance().pushArgument(argument);
}

hook::Uint64* nativeCall() {
    return StandInHost::instance().callNative();
}
}
