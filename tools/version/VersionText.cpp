/*
 * Joins a program's name with the release version and commit, which macros fix at compile time,
 * into two lines that each end in LF.
 */
#include "VersionText.h"

// Written at every build (cmake/WriteProvenance.cmake).
#include "Provenance.h"

namespace tolvane::version {

std::string_view releaseVersion() {
    return TOLVANE_RELEASE_VERSION;
}

std::string_view sourceCommit() {
    return TOLVANE_SOURCE_COMMIT;
}

std::string versionText(std::string_view program) {
    return std::string(program) + " " + std::string(releaseVersion()) + "\ncommit " +
           std::string(sourceCommit()) + "\n";
}

} // namespace tolvane::version
