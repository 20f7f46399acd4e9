#pragma once
// The release version and the commit a program was built from.

#include <string>
#include <string_view>

namespace tolvane::version {

// The release version, as the project's CMake file sets it ("1.0.0").
std::string_view releaseVersion();

// The commit the build was made from: git's full hash, followed by "-dirty" when the checkout
// had changes, or "unknown" for sources that were not a checkout.
std::string_view sourceCommit();

// What "PROGRAM --version" prints: the program, its version and, on a line of its own, the
// commit.
std::string versionText(std::string_view program);

} // namespace tolvane::version
