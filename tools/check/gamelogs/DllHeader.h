#pragma once
// What the headers of a library file say: whether Windows could load it into the game, a 64-bit
// program, as a DLL.

#include <filesystem>
#include <string_view>

namespace tolvane::check {

// The plugin and the script hook that loads it, as the game folder names them.
inline constexpr std::string_view pluginFileName = "Tolvane.asi";
inline constexpr std::string_view hookFileName = "ScriptHookRDR2.dll";

// Whether the two names are the same file's on Windows, which matches ASCII letters in any case.
bool sameFileName(std::string_view first, std::string_view second);

// What a file that should be a 64-bit Windows DLL is.
enum class DllCondition {
    Fine,        // MZ and PE headers, the x64 machine type, marked a DLL
    Empty,       // 0 bytes
    NotWindows,  // no MZ header, or no PE header where it points
    Not64Bit,    // a Windows program for another machine (32-bit x86, ARM)
    NotALibrary, // a 64-bit Windows program, not a DLL
    Unreadable   // it cannot be opened or read
};

// Reads the headers of the file at this path, at most a few kilobytes of it.
DllCondition dllCondition(const std::filesystem::path& file);

} // namespace tolvane::check
