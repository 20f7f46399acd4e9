#pragma once
// The temporary files a tool writes beside a file before they take its place (FILE.<tag>.tmp,
// the tag up to 16 hexadecimal digits): their names, and those a run killed at the wrong moment
// left behind, which a later run removes.

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>

namespace tolvane::files {

// The name of the temporary file beside `file` made from `tag`: FILE.<16 hex digits>.tmp.
std::filesystem::path temporaryPath(const std::filesystem::path& file, std::uint64_t tag);

// How many names a temporary file tries before its writer gives up.
inline constexpr int temporaryAttempts = 16;

// Fresh names for the temporary files beside one file, from a random tag.
class TemporaryNames {
  public:
    explicit TemporaryNames(std::filesystem::path file);

    std::filesystem::path next() { return temporaryPath(file_, tags_()); }

    // A name nothing takes now (the last one tried when every one is taken).
    std::filesystem::path unused();

  private:
    std::filesystem::path file_;
    std::mt19937_64 tags_;
};

// Whether `name` (a file's name, no folder) is that of a temporary file of the file named
// `fileName`: fileName.<1 to 16 lowercase hexadecimal digits>.tmp, as the tools have made them.
bool isTemporaryName(const std::filesystem::path& fileName, const std::filesystem::path& name);

// How old a temporary file must be to be taken for a leftover: one that young may be another
// run's, at work now.
inline constexpr std::chrono::minutes leftoverAge{1};

// Removes, from the folder of `file`, the temporary files of `file` (as isTemporaryName says)
// that are regular files (a link or a folder of that name is not the tools') last written more
// than leftoverAge ago. Any failure is ignored: what stays is removed by a later run. Returns
// how many it removed.
int removeLeftovers(const std::filesystem::path& file);

} // namespace tolvane::files
