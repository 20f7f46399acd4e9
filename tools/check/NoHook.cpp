// The three native-call functions of the script hook, for a program that links the settings
// loader without ever running in the game. Nothing in the checker calls the game, so any call
// is a bug and ends the program at once.
#include "ScriptHook.h"

#include <cstdlib>

extern "C" {

void nativeInit(hook::Uint64) {
    std::abort();
}

void nativePush64(hook::Uint64) {
    std::abort();
}

hook::Uint64* nativeCall() {
    std::abort();
}
}
