// A file written whole in one step (the report page): in place of a regular file or of nothing,
// never through a link, and nothing of it left when it fails.
#include "FileIdentity.h"
#include "OneStepWrite.h"
#include "FolderNames.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#ifndef _WIN32
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace tolvane::files;
namespace fs = std::filesystem;

namespace {

const std::string page = "<!DOCTYPE html>\n<title>report</title>\n";

TEST(WriteInOneStep, MakesTheFileOrTakesTheRegularFilesPlace) {
    ScratchDirectory scratch;
    ASSERT_EQ(writeInOneStep("page.html", page), OneStepFailure::none);
    EXPECT_EQ(scratch.read("page.html"), page);
    ASSERT_EQ(writeInOneStep("page.html", "again"), OneStepFailure::none);
    EXPECT_EQ(scratch.read("page.html"), "again");
    EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"page.html"});
}

// A hard link at the page's name: the name takes the new page, the other file keeps its bytes.
TEST(WriteInOneStep, TakesTheNameOfAHardLinkLeavingTheOtherFile) {
    ScratchDirectory scratch;
    scratch.write("notes.txt", "the player's notes");
    fs::create_hard_link(scratch.path() / "notes.txt", scratch.path() / "page.html");
    ASSERT_EQ(writeInOneStep("page.html", page), OneStepFailure::none);
    EXPECT_EQ(scratch.read("page.html"), page);
    EXPECT_EQ(scratch.read("notes.txt"), "the player's notes");
}

TEST(WriteInOneStep, RefusesAFolder) {
    ScratchDirectory scratch;
    fs::create_directory(scratch.path() / "page.html");
    EXPECT_EQ(writeInOneStep("page.html", page), OneStepFailure::notAFile);
    EXPECT_TRUE(fs::is_directory(scratch.path() / "page.html"));
    EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"page.html"});
}

// A link named as the page, to a file out of the folder: refused, the link and its file left.
TEST(WriteInOneStep, RefusesASymbolicLinkAndLeavesWhatItNames) {
    ScratchDirectory scratch;
    fs::create_directory(scratch.path() / "game");
    scratch.write("elsewhere.txt", "not a page");
    std::error_code failed;
    fs::create_symlink(fs::path("..") / "elsewhere.txt", scratch.path() / "game" / "page.html",
                       failed);
    if (failed || entryKindOf(scratch.path() / "game" / "page.html") != EntryKind::symbolicLink) {
        GTEST_SKIP() << "this system makes no symbolic links";
    }
    EXPECT_EQ(writeInOneStep(fs::path("game") / "page.html", page), OneStepFailure::isLink);
    EXPECT_EQ(scratch.read("elsewhere.txt"), "not a page");
    EXPECT_EQ(entryKindOf(scratch.path() / "game" / "page.html"), EntryKind::symbolicLink);
    EXPECT_EQ(namesIn(scratch.path() / "game"), std::vector<std::string>{"page.html"});
}

#ifndef _WIN32

// The write fails half way (here: the process may write no file larger than 8 bytes, as on a
// full disk): the page there before keeps its bytes and nothing else is left.
TEST(WriteInOneStep, AFailedWriteLeavesTheOldPageAndNoPart) {
    ScratchDirectory scratch;
    scratch.write("page.html", "old");
    const pid_t child = fork();
    if (child == 0) {
        std::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8, 8};
        setrlimit(RLIMIT_FSIZE, &limit);
        _exit(static_cast<int>(writeInOneStep("page.html", page)));
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(static_cast<OneStepFailure>(WEXITSTATUS(status)), OneStepFailure::writeFailed);
    EXPECT_EQ(scratch.read("page.html"), "old");
    EXPECT_EQ(namesIn(scratch.path()), std::vector<std::string>{"page.html"});
}

#endif

} // namespace
