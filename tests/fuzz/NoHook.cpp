// The hook's native-call functions for programs that link the settings reader without a game:
// GameOps refers to them, but reading a settings file never makes a game call, so reaching one
// is a fault of the program.
#include "ScriptHook.h"

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void noGame(const char* function) {
    std::fprintf(stderr, "%s called, but there is no game in this program\n", function);
    std::abort();
}

} // namespace

extern "C" {

void nativeInit(hook::Uint64) {
    noGame("nativeInit");
}

void nativePush64(hook::Uint64) {
    noGame("nativePush64");
}

hook::Uint64* nativeCall() {
    noGame("nativeCall");
}
}
