// A player's file as other programs touch it while the checker replaces it: an edit saved in the
// last moment, another checker repairing it at once, links of every kind, and the temporary
// files a killed run left behind.
#include "FileIdentity.h"
#include "ReplaceFile.h"
#include "FolderNames.h"
#include "ScratchDirectory.h"
#include "TemporaryFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace tolvane::files;
namespace fs = std::filesystem;

namespace {

const std::string settings = "; Tolvane\r\nEnableHintWind = yes\r\nHintDuration=5\r\n";
const std::string fixed = "; Tolvane\r\nEnableHintWind=1\r\nHintDuration=5\r\n";
const std::string edited = "; Tolvane\r\nEnableHintWind=0\r\nHintDuration=9\r\n";

// Writes the whole file in place, as an editor that saves into the file itself does; false
// when the system refuses it.
bool writeInPlace(const fs::path& file, const std::string& bytes) {
    std::ofstream stream(file, std::ios::binary | std::ios::in | std::ios::out | std::ios::trunc);
    return stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size())).flush().good();
}

// Saves as an editor that writes a file of its own and renames it over the settings does; false
// when the system refuses the rename.
bool saveByRename(const fs::path& file, const std::string& bytes) {
    const fs::path own = file.parent_path() / "editor-save.tmp";
    std::ofstream(own, std::ios::binary) << bytes;
    std::error_code refused;
    fs::rename(own, file, refused);
    if (refused) {
        fs::remove(own);
    }
    return !refused;
}

// What another program does to the file at the last moment.
struct Edit {
    const char* name;
    bool (*save)(const fs::path&, const std::string&);
};

class EditInTheLastMoment : public ::testing::TestWithParam<Edit> {};

// An edit another program saves between the checker's last look and its replacement is never
// lost: the system refuses it while the checker holds the file (Windows: no writing; a rename
// over an open file), or the replacement is undone and told as a file changed (Linux, which
// swaps the files and compares what it took out).
TEST_P(EditInTheLastMoment, IsKeptOrRefusedByTheSystem) {
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", settings);
    const fs::path file = scratch.path() / "Tolvane.ini";
    bool saved = false;

    const ReplaceOutcome outcome = replaceKeepingBackup(
        file, settings, fixed, [&] { saved = GetParam().save(file, edited); });

#ifdef _WIN32
    EXPECT_FALSE(saved) << "the held file let another program change it";
#else
    EXPECT_TRUE(saved);
#endif
    if (saved) {
        EXPECT_EQ(outcome.failure, ReplaceFailure::fileChanged);
        EXPECT_EQ(scratch.read("Tolvane.ini"), edited);
        EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"Tolvane.ini"});
    } else {
        ASSERT_TRUE(outcome.replaced());
        EXPECT_EQ(scratch.read("Tolvane.ini"), fixed);
        EXPECT_EQ(scratch.read("Tolvane.ini.bak"), settings);
        EXPECT_EQ(namesIn(scratch.path()),
                  (std::vector<std::string>{"Tolvane.ini", "Tolvane.ini.bak"}));
    }
}

INSTANTIATE_TEST_SUITE_P(Saves, EditInTheLastMoment,
                         ::testing::Values(Edit{"inPlace", writeInPlace},
                                           Edit{"byRename", saveByRename}),
                         [](const auto& info) { return std::string(info.param.name); });

// Two checkers repairing one file at once take turns: the first keeps the settings as .bak and
// repairs it, the second finds it changed and leaves it, keeping no backup of its own.
TEST(TwoRepairsAtOnce, KeepOneBackupNamedBak) {
    ScratchDirectory scratch;
    const fs::path file = scratch.path() / "Tolvane.ini";
    for (int round = 0; round < 100; ++round) {
        for (const std::string& name : namesIn(scratch.path())) {
            fs::remove(scratch.path() / name);
        }
        scratch.write("Tolvane.ini", settings);
        std::vector<ReplaceOutcome> outcomes(2);
        {
            std::vector<std::jthread> checkers;
            for (ReplaceOutcome& outcome : outcomes) {
                checkers.emplace_back(
                    [&file, &outcome] { outcome = replaceKeepingBackup(file, settings, fixed); });
            }
        }
        const auto replaced = std::ranges::count_if(
            outcomes, [](const ReplaceOutcome& outcome) { return outcome.replaced(); });
        ASSERT_EQ(replaced, 1) << "round " << round;
        ASSERT_EQ(namesIn(scratch.path()),
                  (std::vector<std::string>{"Tolvane.ini", "Tolvane.ini.bak"}))
            << "round " << round;
        ASSERT_EQ(scratch.read("Tolvane.ini.bak"), settings);
        ASSERT_EQ(scratch.read("Tolvane.ini"), fixed);
    }
}

// A file with two names (a hard link, as mod managers deploy files) keeps both: it is written in
// place, so the other name shows the repair too, and its backup is the settings.
TEST(HardLinkedFile, IsRepairedInPlaceKeepingItsOtherName) {
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", settings);
    fs::create_directory(scratch.path() / "mods");
    fs::create_hard_link(scratch.path() / "Tolvane.ini", scratch.path() / "mods" / "Tolvane.ini");

    const ReplaceOutcome outcome = replaceKeepingBackup("Tolvane.ini", settings, fixed);

    ASSERT_TRUE(outcome.replaced());
    EXPECT_TRUE(outcome.inPlace);
    EXPECT_EQ(outcome.repaired, fs::path("Tolvane.ini"));
    EXPECT_EQ(scratch.read("Tolvane.ini"), fixed);
    EXPECT_EQ(scratch.read("mods/Tolvane.ini"), fixed);
    EXPECT_TRUE(sameFile(scratch.path() / "Tolvane.ini", scratch.path() / "mods" / "Tolvane.ini"));
    EXPECT_EQ(scratch.read("Tolvane.ini.bak"), settings);
    EXPECT_EQ(linkCount("Tolvane.ini.bak"), 1u);
    EXPECT_EQ(namesIn(scratch.path()),
              (std::vector<std::string>{"Tolvane.ini", "Tolvane.ini.bak", "mods"}));
}

// Edited in place at the last moment: the last look, just before the write, finds it (Linux),
// or the system refuses the edit while the checker holds the file (Windows).
TEST(HardLinkedFile, EditedInTheLastMomentIsKeptOrRefused) {
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", settings);
    fs::create_hard_link(scratch.path() / "Tolvane.ini", scratch.path() / "other.ini");
    bool saved = false;

    const ReplaceOutcome outcome = replaceKeepingBackup(
        "Tolvane.ini", settings, fixed,
        [&] { saved = writeInPlace(scratch.path() / "other.ini", edited); });

    if (saved) {
        EXPECT_EQ(outcome.failure, ReplaceFailure::fileChanged);
        EXPECT_EQ(scratch.read("Tolvane.ini"), edited);
        EXPECT_EQ(namesIn(scratch.path()), (std::vector<std::string>{"Tolvane.ini", "other.ini"}));
    } else {
        ASSERT_TRUE(outcome.replaced());
        EXPECT_EQ(scratch.read("other.ini"), fixed);
    }
}

// A symbolic link as the file could not be made (Wine's CreateSymbolicLinkW does nothing).
bool madeSymbolicLink(const fs::path& target, const fs::path& link) {
    std::error_code failed;
    fs::create_symlink(target, link, failed);
    return !failed && entryKindOf(link) == EntryKind::symbolicLink;
}

// A settings file that is a symbolic link stays one: the file it names is fixed, its backup
// beside it, and the outcome says which file that was.
TEST(SymbolicLink, StaysALinkAndTheFileItNamesIsRepaired) {
    ScratchDirectory scratch;
    fs::create_directory(scratch.path() / "profile");
    scratch.write("profile/Tolvane.ini", settings);
    if (!madeSymbolicLink(fs::path("profile") / "Tolvane.ini", scratch.path() / "Tolvane.ini")) {
        GTEST_SKIP() << "this system makes no symbolic links";
    }

    const ReplaceOutcome outcome = replaceKeepingBackup("Tolvane.ini", settings, fixed);

    ASSERT_TRUE(outcome.replaced());
    EXPECT_EQ(entryKindOf("Tolvane.ini"), EntryKind::symbolicLink);
    EXPECT_EQ(scratch.read("profile/Tolvane.ini"), fixed);
    EXPECT_EQ(scratch.read("profile/Tolvane.ini.bak"), settings);
    EXPECT_TRUE(sameFile(outcome.repaired, scratch.path() / "profile" / "Tolvane.ini"));
    EXPECT_TRUE(sameFile(outcome.backup, scratch.path() / "profile" / "Tolvane.ini.bak"));
    EXPECT_EQ(namesIn(scratch.path()), (std::vector<std::string>{"Tolvane.ini", "profile"}));
}

// A name of the backup sequence taken by a dangling link is taken: the backup goes to the next
// name, the one the player is told before and after, and the link is left as it was.
TEST(SymbolicLink, DanglingInTheBackupSequenceTakesItsName) {
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", settings);
    if (!madeSymbolicLink("nowhere", scratch.path() / "Tolvane.ini.bak")) {
        GTEST_SKIP() << "this system makes no symbolic links";
    }

    EXPECT_EQ(nextBackupPath("Tolvane.ini"), fs::path("Tolvane.ini.bak.2"));
    const ReplaceOutcome outcome = replaceKeepingBackup("Tolvane.ini", settings, fixed);

    ASSERT_TRUE(outcome.replaced());
    EXPECT_EQ(outcome.backup, fs::path("Tolvane.ini.bak.2"));
    EXPECT_EQ(scratch.read("Tolvane.ini.bak.2"), settings);
    EXPECT_EQ(fs::read_symlink(scratch.path() / "Tolvane.ini.bak"), fs::path("nowhere"));
}

#ifndef _WIN32

// The fixed file and its backup keep the settings's permissions and, run as root, its owner.
TEST(ReplaceKeepingBackup, KeepsTheOwnerWhenRunAsRoot) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", settings);
    constexpr uid_t player = 65534;
    ASSERT_EQ(chown("Tolvane.ini", player, player), 0);
    ASSERT_EQ(chmod("Tolvane.ini", 0640), 0);

    ASSERT_TRUE(replaceKeepingBackup("Tolvane.ini", settings, fixed).replaced());

    for (const char* name : {"Tolvane.ini", "Tolvane.ini.bak"}) {
        struct stat status {};
        ASSERT_EQ(stat(name, &status), 0);
        EXPECT_EQ(status.st_uid, player) << name;
        EXPECT_EQ(status.st_gid, player) << name;
        EXPECT_EQ(status.st_mode & 07777, 0640u) << name;
    }
}

#endif

struct TemporaryNameCase {
    const char* name;
    bool isTemporary;
};

class TemporaryName : public ::testing::TestWithParam<TemporaryNameCase> {};

TEST_P(TemporaryName, IsTheToolsOwnPatternOnly) {
    EXPECT_EQ(isTemporaryName("Tolvane.ini", GetParam().name), GetParam().isTemporary)
        << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(
    Names, TemporaryName,
    ::testing::Values(TemporaryNameCase{"Tolvane.ini.0123456789abcdef.tmp", true},
                      TemporaryNameCase{"Tolvane.ini.3f.tmp", true},
                      TemporaryNameCase{"Tolvane.ini.0123456789abcdef0.tmp", false},
                      TemporaryNameCase{"Tolvane.ini.0123456789ABCDEF.tmp", false},
                      TemporaryNameCase{"Tolvane.ini..tmp", false},
                      TemporaryNameCase{"Tolvane.ini.notes.tmp", false},
                      TemporaryNameCase{"Tolvane.ini.3f.tmp.txt", false},
                      TemporaryNameCase{"Tolvane.ini.bak", false},
                      TemporaryNameCase{"Other.ini.3f.tmp", false},
                      TemporaryNameCase{"xTolvane.ini.3f.tmp", false}));

TEST(TemporaryPath, IsSixteenDigitsBesideTheFile) {
    EXPECT_EQ(temporaryPath(fs::path("game") / "Tolvane.ini", 0x3f),
              fs::path("game") / "Tolvane.ini.000000000000003f.tmp");
    EXPECT_TRUE(isTemporaryName("Tolvane.ini", temporaryPath("Tolvane.ini", ~0ull).filename()));
}

// Makes the file of this name in the folder, last written `age` ago.
void makeAged(const ScratchDirectory& scratch, const std::string& name,
              std::chrono::seconds age) {
    scratch.write(name, "left by " + name);
    fs::last_write_time(scratch.path() / name, fs::file_time_type::clock::now() - age);
}

// A run killed at the wrong moment leaves its temporary file; a later run removes it, and only
// it: a temporary file younger than a minute (another run at work), any other name, a folder of
// that name and a file with other names stay.
TEST(Leftovers, OnlyTheToolsOwnOlderThanAMinuteAreRemoved) {
    using std::chrono::seconds;
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", settings);
    makeAged(scratch, "Tolvane.ini.00000000deadbeef.tmp", seconds(3600));
    makeAged(scratch, "Tolvane.ini.3f.tmp", seconds(61 + 60));
    makeAged(scratch, "Tolvane.ini.00000000cafe0001.tmp", seconds(10));
    makeAged(scratch, "Tolvane.ini.notes.tmp", seconds(3600));
    makeAged(scratch, "Other.ini.00000000deadbeef.tmp", seconds(3600));
    makeAged(scratch, "Tolvane.ini.bak", seconds(3600));
    makeAged(scratch, "shared.txt", seconds(3600));
    fs::create_hard_link(scratch.path() / "shared.txt",
                         scratch.path() / "Tolvane.ini.00000000000000aa.tmp");
    fs::create_directory(scratch.path() / "Tolvane.ini.00000000000000bb.tmp");
    std::error_code notUnderWine; // which sets no folder's time
    fs::last_write_time(scratch.path() / "Tolvane.ini.00000000000000bb.tmp",
                        fs::file_time_type::clock::now() - seconds(3600), notUnderWine);

    EXPECT_EQ(removeLeftovers("Tolvane.ini"), 2);

    EXPECT_EQ(namesIn(scratch.path()),
              (std::vector<std::string>{"Other.ini.00000000deadbeef.tmp", "Tolvane.ini",
                                        "Tolvane.ini.00000000000000aa.tmp",
                                        "Tolvane.ini.00000000000000bb.tmp",
                                        "Tolvane.ini.00000000cafe0001.tmp", "Tolvane.ini.bak",
                                        "Tolvane.ini.notes.tmp", "shared.txt"}));
}

// A repair removes what an earlier one left beside the file it repairs.
TEST(Leftovers, ARepairRemovesThoseOfEarlierRuns) {
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", settings);
    makeAged(scratch, "Tolvane.ini.0123456789abcdef.tmp", std::chrono::seconds(600));
    ASSERT_TRUE(replaceKeepingBackup("Tolvane.ini", settings, fixed).replaced());
    EXPECT_EQ(namesIn(scratch.path()),
              (std::vector<std::string>{"Tolvane.ini", "Tolvane.ini.bak"}));
}

} // namespace
