#pragma once
// What a helper asks of the DLLs in a game folder: each file's size, SHA-256 and version, and
// which files a loader would load.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::check {

// Files larger than this are not read whole for their digest: no plugin is that large.
inline constexpr std::uint64_t largestDllRead = 256ULL * 1024 * 1024;

struct DllFacts {
    std::uint64_t size = 0;
    std::string sha256;                 // 64 hexadecimal digits; empty when not read
    std::optional<std::string> version; // the version resource's file version, "1.2.0.0"
};

// The facts of the file at this path; none when it is no regular file that can be read.
std::optional<DllFacts> dllFacts(const std::filesystem::path& file);

// The version resource's file version in a DLL's bytes, as "major.minor.patch.build".
std::optional<std::string> versionResource(std::string_view bytes);

// A file of the folder by its name and size.
struct FolderFile {
    std::string name;
    std::uint64_t size = 0;
};

// The files of the folder that the script hook and its loader deal in: every .asi,
// ScriptHookRDR2.dll and dinput8.dll (in any case), sorted by name.
std::vector<FolderFile> loaderFiles(const std::filesystem::path& folder);

} // namespace tolvane::check
