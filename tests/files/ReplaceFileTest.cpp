// A player's file replaced keeping a backup: the backup's name, the replacement, and every way
// it can be refused, each leaving the original as it was and nothing of its own behind.
#include "ReplaceFile.h"
#include "FolderNames.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace tolvane::files;
namespace fs = std::filesystem;

namespace {

// A settings file as Notepad saves it, with a CR LF, a UTF-8 letter and no last line end.
const std::string original = "; Tolvane\r\nEnableHintWind = yes\r\n; caf\xC3\xA9\r\nHintDuration=5";
const std::string repaired = "; Tolvane\r\nEnableHintWind=1\r\n; caf\xC3\xA9\r\nHintDuration=5";

TEST(BackupPath, AppendsBakThenANumberFromTwo) {
    EXPECT_EQ(backupPath("Tolvane.ini", 1), fs::path("Tolvane.ini.bak"));
    EXPECT_EQ(backupPath("Tolvane.ini", 2), fs::path("Tolvane.ini.bak.2"));
    EXPECT_EQ(backupPath("Tolvane.ini", 10), fs::path("Tolvane.ini.bak.10"));
    EXPECT_EQ(backupPath(fs::path("game") / "Tolvane.ini", 3),
              fs::path("game") / "Tolvane.ini.bak.3");
}

TEST(ReplaceKeepingBackup, PutsTheReplacementInPlaceAndKeepsTheOriginalBesideIt) {
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", original);
    const fs::path file = scratch.path() / "Tolvane.ini";

    const ReplaceOutcome outcome = replaceKeepingBackup(file, original, repaired);

    ASSERT_TRUE(outcome.replaced());
    EXPECT_EQ(outcome.failure, ReplaceFailure::none);
    EXPECT_EQ(outcome.backup, scratch.path() / "Tolvane.ini.bak");
    EXPECT_EQ(scratch.read("Tolvane.ini"), repaired);
    EXPECT_EQ(scratch.read("Tolvane.ini.bak"), original);
    EXPECT_EQ(namesIn(scratch.path()),
              (std::vector<std::string>{"Tolvane.ini", "Tolvane.ini.bak"}));
}

TEST(ReplaceKeepingBackup, TakesAnyBytesAndEmptyFiles) {
    ScratchDirectory scratch;
    const std::string utf16 = std::string("\xFF\xFE"
                                          "A\0=\0"
                                          "1\0\r\0\n\0",
                                          12);
    scratch.write("Tolvane.ini", utf16);
    ASSERT_TRUE(replaceKeepingBackup("Tolvane.ini", utf16, "").replaced());
    EXPECT_EQ(scratch.read("Tolvane.ini"), "");
    EXPECT_EQ(scratch.read("Tolvane.ini.bak"), utf16);

    ASSERT_TRUE(replaceKeepingBackup("Tolvane.ini", "", utf16).replaced());
    EXPECT_EQ(scratch.read("Tolvane.ini"), utf16);
    EXPECT_EQ(scratch.read("Tolvane.ini.bak.2"), "");
}

TEST(ReplaceKeepingBackup, SaysWhereTheOriginalIsKept) {
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", original);
    scratch.write("Tolvane.ini.bak", "an older backup");
    const ReplaceOutcome outcome = replaceKeepingBackup("Tolvane.ini", original, repaired);
    EXPECT_EQ(outcome.backup, fs::path("Tolvane.ini.bak.2"));
    EXPECT_TRUE(outcome.replaced());
}

struct BackupCase {
    std::vector<std::string> existing; // backups there before
    std::string expected;              // the backup made
};

class BackupName : public ::testing::TestWithParam<BackupCase> {};

// A backup is never overwritten: the first free name is taken, the one a player is told of
// before, and every earlier backup keeps its bytes.
TEST_P(BackupName, IsTheFirstNameNotTaken) {
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", original);
    for (const std::string& name : GetParam().existing) {
        scratch.write(name, "kept: " + name);
    }
    EXPECT_EQ(nextBackupPath("Tolvane.ini"), fs::path(GetParam().expected)) << "as foretold";
    const ReplaceOutcome outcome = replaceKeepingBackup("Tolvane.ini", original, repaired);
    ASSERT_TRUE(outcome.replaced());
    EXPECT_EQ(outcome.backup, fs::path(GetParam().expected));
    EXPECT_EQ(scratch.read(GetParam().expected), original);
    for (const std::string& name : GetParam().existing) {
        EXPECT_EQ(scratch.read(name), "kept: " + name);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Taken, BackupName,
    ::testing::Values(BackupCase{{}, "Tolvane.ini.bak"},
                      BackupCase{{"Tolvane.ini.bak"}, "Tolvane.ini.bak.2"},
                      BackupCase{{"Tolvane.ini.bak", "Tolvane.ini.bak.2"}, "Tolvane.ini.bak.3"},
                      BackupCase{{"Tolvane.ini.bak.2"}, "Tolvane.ini.bak"},
                      BackupCase{{"Tolvane.ini.bak", "Tolvane.ini.bak.3"}, "Tolvane.ini.bak.2"},
                      BackupCase{{"Tolvane.ini.bak", "Tolvane.ini.bak.1"}, "Tolvane.ini.bak.2"}));

// A refused replacement leaves the folder exactly as it was: the original's bytes, no backup,
// no temporary file.
void expectUntouched(const ScratchDirectory& scratch, const std::string& bytes,
                     const std::vector<std::string>& names) {
    EXPECT_EQ(scratch.read("Tolvane.ini"), bytes);
    EXPECT_EQ(namesIn(scratch.path()), names);
}

TEST(ReplaceKeepingBackup, RefusesAFileChangedSinceItWasRead) {
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", original);
    const std::string savedMeanwhile = original + "\r\nHintWindSpeed=30\r\n";
    scratch.write("Tolvane.ini", savedMeanwhile);

    const ReplaceOutcome outcome = replaceKeepingBackup("Tolvane.ini", original, repaired);

    EXPECT_EQ(outcome.failure, ReplaceFailure::fileChanged);
    expectUntouched(scratch, savedMeanwhile, {"Tolvane.ini"});
}

TEST(ReplaceKeepingBackup, RefusesAFileThatIsGone) {
    ScratchDirectory scratch;
    const ReplaceOutcome outcome = replaceKeepingBackup("Tolvane.ini", original, repaired);
    EXPECT_EQ(outcome.failure, ReplaceFailure::fileUnreadable);
    EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{});
}

// Marked read-only as a player does it (the Properties box on Windows, chmod on Linux): the
// mark is respected, also by root, whom Linux would let write anyway.
TEST(ReplaceKeepingBackup, RefusesAReadOnlyFile) {
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", original);
    scratch.write("Tolvane.ini.bak", "an older backup");
    const fs::path file = scratch.path() / "Tolvane.ini";
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);

    const ReplaceOutcome outcome = replaceKeepingBackup("Tolvane.ini", original, repaired);

    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add); // so it can be removed
    EXPECT_EQ(outcome.failure, ReplaceFailure::fileReadOnly);
    expectUntouched(scratch, original, {"Tolvane.ini", "Tolvane.ini.bak"});
    EXPECT_EQ(scratch.read("Tolvane.ini.bak"), "an older backup");
}

#ifdef _WIN32

// The file held open by another program (the game, an editor) that lets others read it but not
// change it (`shareMode`): whether it is read or replaced, the replacement is refused as the
// file being in use, and what it made is gone.
class HeldOpen : public ::testing::TestWithParam<DWORD> {};

TEST_P(HeldOpen, IsRefusedAsInUse) {
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", original);
    const std::wstring file = (scratch.path() / "Tolvane.ini").wstring();
    const HANDLE held = CreateFileW(file.c_str(), GENERIC_READ, GetParam(), nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);

    const ReplaceOutcome outcome = replaceKeepingBackup("Tolvane.ini", original, repaired);

    CloseHandle(held);
    EXPECT_EQ(outcome.failure, ReplaceFailure::fileInUse);
    expectUntouched(scratch, original, {"Tolvane.ini"});
}

INSTANTIATE_TEST_SUITE_P(Sharing, HeldOpen,
                         ::testing::Values(DWORD{0}, DWORD{FILE_SHARE_READ},
                                           DWORD{FILE_SHARE_READ | FILE_SHARE_WRITE}));

// Windows lets any folder take new files whatever its read-only mark; only its access rights
// refuse them, and Wine, which these tests run under, does not apply those.
TEST(ReplaceKeepingBackup, RefusesAFolderThatTakesNoFile) {
    GTEST_SKIP() << "a folder that refuses new files cannot be made under Wine";
}

TEST(ReplaceKeepingBackup, RemovesItsBackupWhenTheNewContentCannotBeWritten) {
    GTEST_SKIP() << "a write cannot be made to fail under Wine";
}

#else

// Runs `replace` in a child process that first calls `prepare` (which may lower what the
// process may do, and returns false when it cannot), and returns the child's failure, or
// nothing when the child could not be prepared.
template <typename Prepare, typename Replace>
std::optional<ReplaceFailure> inChild(Prepare prepare, Replace replace) {
    const pid_t child = fork();
    if (child == 0) {
        if (!prepare()) {
            _exit(100);
        }
        _exit(static_cast<int>(replace().failure));
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) == 100) {
        return std::nullopt;
    }
    return static_cast<ReplaceFailure>(WEXITSTATUS(status));
}

// The user a child becomes to meet permissions as a player does: root meets none.
constexpr uid_t nobody = 65534;

// A folder whose permissions refuse new files. Root passes any permission, so as root the
// replacement runs in a child process that has become an ordinary user, owning the file
// (which therefore is not read-only to it) but not the folder.
TEST(ReplaceKeepingBackup, RefusesAFolderThatTakesNoFile) {
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", original);
    const fs::path file = scratch.path() / "Tolvane.ini";
    const bool root = geteuid() == 0;
    if (root) {
        ASSERT_EQ(chown(file.c_str(), nobody, nobody), 0);
    }
    fs::permissions(scratch.path(), fs::perms::owner_all | fs::perms::group_read |
                                        fs::perms::group_exec | fs::perms::others_read |
                                        fs::perms::others_exec);
    fs::permissions(scratch.path(), fs::perms::owner_write, fs::perm_options::remove);

    const auto failure =
        inChild([root] { return !root || (setgid(nobody) == 0 && setuid(nobody) == 0); },
                [&file] { return replaceKeepingBackup(file, original, repaired); });

    fs::permissions(scratch.path(), fs::perms::owner_write, fs::perm_options::add);
    if (!failure) {
        GTEST_SKIP() << "this system lets no process give up root's rights";
    }
    EXPECT_EQ(*failure, ReplaceFailure::folderNotWritable);
    expectUntouched(scratch, original, {"Tolvane.ini"});
}

// The backup is written, then writing the new content fails (here: the process may write no
// file larger than the backup): the backup made for it goes too.
TEST(ReplaceKeepingBackup, RemovesItsBackupWhenTheNewContentCannotBeWritten) {
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", original);
    const std::string larger = repaired + std::string(4096, ';');

    const auto failure = inChild(
        [] {
            std::signal(SIGXFSZ, SIG_IGN); // a write past the limit then fails with EFBIG
            const rlimit limit{static_cast<rlim_t>(original.size()),
                               static_cast<rlim_t>(original.size())};
            return setrlimit(RLIMIT_FSIZE, &limit) == 0;
        },
        [&larger] { return replaceKeepingBackup("Tolvane.ini", original, larger); });

    ASSERT_TRUE(failure.has_value());
    EXPECT_EQ(*failure, ReplaceFailure::writeFailed);
    expectUntouched(scratch, original, {"Tolvane.ini"});
}

// The replacement keeps the original's permissions (a file only its owner may read stays so),
// and so does the backup.
TEST(ReplaceKeepingBackup, KeepsTheOriginalsPermissions) {
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", original);
    const fs::perms ownerOnly = fs::perms::owner_read | fs::perms::owner_write;
    fs::permissions(scratch.path() / "Tolvane.ini", ownerOnly);
    ASSERT_TRUE(replaceKeepingBackup("Tolvane.ini", original, repaired).replaced());
    EXPECT_EQ(fs::status(scratch.path() / "Tolvane.ini").permissions(), ownerOnly);
    EXPECT_EQ(fs::status(scratch.path() / "Tolvane.ini.bak").permissions(), ownerOnly);
}

#endif

struct FailureCase {
    ReplaceStep step;
    FileError error;
    ReplaceFailure expected;
};

class FailureOf : public ::testing::TestWithParam<FailureCase> {};

TEST_P(FailureOf, NamesWhatStoppedTheReplacement) {
    EXPECT_EQ(failureOf(GetParam().step, GetParam().error), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, FailureOf,
    ::testing::Values(
        FailureCase{ReplaceStep::readOriginal, FileError::notFound, ReplaceFailure::fileUnreadable},
        FailureCase{ReplaceStep::readOriginal, FileError::accessDenied,
                    ReplaceFailure::fileUnreadable},
        FailureCase{ReplaceStep::readOriginal, FileError::inUse, ReplaceFailure::fileInUse},
        FailureCase{ReplaceStep::makeBackup, FileError::accessDenied,
                    ReplaceFailure::folderNotWritable},
        FailureCase{ReplaceStep::makeBackup, FileError::readOnlyDisk,
                    ReplaceFailure::diskReadOnly},
        FailureCase{ReplaceStep::makeTemporary, FileError::readOnlyDisk,
                    ReplaceFailure::diskReadOnly},
        FailureCase{ReplaceStep::makeBackup, FileError::noSpace, ReplaceFailure::diskFull},
        FailureCase{ReplaceStep::makeBackup, FileError::other, ReplaceFailure::writeFailed},
        FailureCase{ReplaceStep::makeTemporary, FileError::noSpace, ReplaceFailure::diskFull},
        FailureCase{ReplaceStep::makeTemporary, FileError::accessDenied,
                    ReplaceFailure::folderNotWritable},
        FailureCase{ReplaceStep::replace, FileError::accessDenied, ReplaceFailure::fileInUse},
        FailureCase{ReplaceStep::replace, FileError::inUse, ReplaceFailure::fileInUse},
        FailureCase{ReplaceStep::replace, FileError::readOnlyDisk,
                    ReplaceFailure::diskReadOnly},
        FailureCase{ReplaceStep::readOriginal, FileError::readOnlyDisk,
                    ReplaceFailure::fileUnreadable},
        FailureCase{ReplaceStep::replace, FileError::notFound, ReplaceFailure::writeFailed}));

} // namespace
