// Every case's settings file repaired as tolvane-check --fix repairs it, without and then with the
// names the checker suggests, through the functions the program calls, all in one process: under
// Wine one start for every file, where the program itself would take four for each.

#include "FileBytes.h"
#include "RepairPlan.h"
#include "ReplaceFile.h"
#include "SettingsCheck.h"
#include "TemporaryFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace tolvane::check {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> caseSettingsFiles() {
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(TOLVANE_CHECK_CASES)) {
        if (entry.path().extension() == ".ini") {
            files.push_back(entry.path());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

TEST(RepairEveryCase, BackupIsTheFileAsItWasAndTheRepairedFileNeedsNoRepair) {
    const std::vector<fs::path> cases = caseSettingsFiles();
    ASSERT_GE(cases.size(), 40u) << "the cases are missing from " << TOLVANE_CHECK_CASES;
    std::size_t repairs = 0;
    for (const fs::path& original : cases) {
        SCOPED_TRACE(original.filename().string());
        const files::TemporaryFolder folder("tolvane-repair-case");
        const fs::path file = folder.path() / "Tolvane.ini";
        folder.write("Tolvane.ini", readFileBytes(original).value());
        for (const bool withNames : {false, true}) {
            SCOPED_TRACE(withNames ? "--fix --names" : "--fix");
            const std::string before = readFileBytes(file).value();
            const RepairPlan plan = examineSettings(before).repair;
            if (!repairsAnything(plan, withNames)) {
                continue; // --fix writes nothing then
            }
            const std::string repaired = repairedBytes(plan, withNames);
            const files::ReplaceOutcome outcome =
                files::replaceKeepingBackup(file, before, repaired);
            ASSERT_TRUE(outcome.replaced());
            ++repairs;
            EXPECT_EQ(readFileBytes(outcome.backup), before);
            EXPECT_EQ(readFileBytes(file), repaired);
            EXPECT_FALSE(repairsAnything(examineSettings(repaired).repair, withNames))
                << "the repaired file needs repairing again";
        }
    }
    EXPECT_GE(repairs, 20u) << "too few of the cases had anything to repair";
}

} // namespace
} // namespace tolvane::check
