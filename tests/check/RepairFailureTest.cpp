// Why a repair was not written, as the checker tells the player each failure of the file's
// replacement.
#include "RepairFailure.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

using namespace tolvane;
using namespace tolvane::check;
using files::ReplaceFailure;

namespace {

// Every refusal tells the player, in one sentence naming the file, that it was left as it was.
TEST(RepairFailure, EachRefusalNamesTheFileAndSaysItWasLeftAsItWas) {
    for (const ReplaceFailure failure :
         {ReplaceFailure::fileUnreadable, ReplaceFailure::fileChanged, ReplaceFailure::fileReadOnly,
          ReplaceFailure::fileInUse, ReplaceFailure::folderNotWritable,
          ReplaceFailure::diskReadOnly, ReplaceFailure::diskFull, ReplaceFailure::noBackupName,
          ReplaceFailure::writeFailed}) {
        const std::string text = replaceFailureText(failure, "Tolvane.ini");
        EXPECT_TRUE(text.starts_with("Tolvane.ini was left as it was: ")) << text;
        EXPECT_TRUE(text.ends_with(".")) << text;
        EXPECT_EQ(text.find('{'), std::string::npos) << text;
    }
    EXPECT_EQ(replaceFailureText(ReplaceFailure::none, "Tolvane.ini"), "");
}

TEST(RepairFailure, SaysWhatToDoAndNamesTheBackupsInTheWay) {
    EXPECT_EQ(replaceFailureText(ReplaceFailure::diskFull, "Tolvane.ini"),
              "Tolvane.ini was left as it was: the disk is full. Free some space and try again.");
    EXPECT_EQ(replaceFailureText(ReplaceFailure::diskReadOnly, "Tolvane.ini"),
              "Tolvane.ini was left as it was: the disk it is on takes no changes (a read-only "
              "disk, share or memory card).");
    EXPECT_EQ(replaceFailureText(ReplaceFailure::fileReadOnly, "Tolvane.ini"),
              "Tolvane.ini was left as it was: it is marked read-only. Untick \"Read-only\" in "
              "its Properties and try again.");
    EXPECT_EQ(replaceFailureText(ReplaceFailure::noBackupName, "Tolvane.ini"),
              "Tolvane.ini was left as it was: there are already 999 copies of it beside it "
              "(Tolvane.ini.bak, Tolvane.ini.bak.2, ...). Move the old ones away and try again.");
}

// A folder's name beyond ASCII (a player's "Spiele/Übung") is named in UTF-8 on every system.
TEST(RepairFailure, NamesAFileBeyondAsciiInUtf8) {
    const std::filesystem::path file(u8"\u00DCbung/Tolvane.ini");
    EXPECT_EQ(replaceFailureText(ReplaceFailure::fileInUse, file),
              "\xC3\x9C"
              "bung/Tolvane.ini was left as it was: another program has it open. Close that "
              "program and try again.");
}

} // namespace
