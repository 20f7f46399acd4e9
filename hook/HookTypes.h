#pragma once
// The types of the script hook's eight functions, exactly as the hook declares them: they
// alone decide the C++ decorated names under which ScriptHookRDR2.dll exports the functions.
// Includes nothing, so it also compiles for the MSVC target when those names are checked.

struct HINSTANCE__; // the module handle type of Windows, a pointer to this tag

namespace hook {

#ifdef _WIN32
using Dword = unsigned long; // Windows' DWORD: 32 bits there, and decorated as such
#else
using Dword = unsigned int;
#endif
using Word = unsigned short;
using Byte = unsigned char;
using Bool = int;
using Uint64 = unsigned long long;

static_assert(sizeof(Dword) == 4 && sizeof(Word) == 2 && sizeof(Byte) == 1);
static_assert(sizeof(Bool) == 4 && sizeof(Uint64) == 8);

using ModuleHandle = HINSTANCE__*;

// The plugin's script: run by the hook in a script context of its own.
using ScriptFunction = void();

// Called for each keyboard event: key code, repeat count, scan code, then is-extended,
// with-Alt, was-down-before and is-up-now.
using KeyboardHandlerFunction = void(Dword key, Word repeats, Byte scanCode, Bool isExtended,
                                     Bool isWithAlt, Bool wasDownBefore, Bool isUpNow);

using ScriptRegisterFunction = void(ModuleHandle module, ScriptFunction* script);
using ScriptUnregisterFunction = void(ModuleHandle module);
using ScriptWaitFunction = void(Dword milliseconds);
using KeyboardHandlerRegisterFunction = void(KeyboardHandlerFunction* handler);
using KeyboardHandlerUnregisterFunction = void(KeyboardHandlerFunction* handler);
using NativeInitFunction = void(Uint64 hash);
using NativePush64Function = void(Uint64 argument);
using NativeCallFunction = Uint64*();

} // namespace hook
