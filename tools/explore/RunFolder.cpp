/*
 * Records which folders are missing before creating them, so the destructor removes none that
 * stood there earlier.
 */
#include "RunFolder.h"

#include "SimRun.h"

namespace tolvane::explore {

namespace fs = std::filesystem;

RunFolder::RunFolder(const fs::path& folder) : folder_(folder) {
    // With only "out" present, "out/job-0/work" records itself, then "out/job-0".
    for (fs::path above = folder; !above.empty() && !fs::exists(above);
         above = above.parent_path()) {
        made_.push_back(above);
        // A root is its own parent; a missing one would repeat forever.
        if (above == above.parent_path()) {
            break;
        }
    }
    fs::create_directories(folder);
}

RunFolder::~RunFolder() {
    std::error_code ignored;
    // Only a real folder: through a link the files would be another folder's.
    if (!fs::is_directory(fs::symlink_status(folder_, ignored))) {
        return;
    }
    for (const char* name : run::runFiles) {
        fs::remove(folder_ / name, ignored);
    }
    // A folder that stays keeps its parents non-empty, so the first such ends the tidying.
    for (const fs::path& made : made_) {
        if (!fs::is_directory(fs::symlink_status(made, ignored)) || !fs::is_empty(made, ignored) ||
            ignored) {
            return;
        }
        fs::remove(made, ignored);
    }
}

} // namespace tolvane::explore
