// The log file on disk: appended, stamped, opened and closed around every line, and silent
// about a file that cannot be written.
#include "LogFile.h"
#include "LocalTime.h"
#include "LogLine.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

using namespace tolvane;

namespace {

const std::string logFile = "Tolvane.log";

// The file's bytes with every stamp replaced by "[stamp] ".
std::string withStampsMarked(const std::string& bytes) {
    static const std::regex stamp(R"(\[\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{1,2}:\d{1,2}\] )");
    return std::regex_replace(bytes, stamp, "[stamp] ");
}

} // namespace

TEST(LogFileTest, FirstMessageCreatesTheFileWithOneLineStampedWithTheLocalTimeOfTheCall) {
    ScratchDirectory scratch;
    const std::tm before = localTimeNow().value();
    logMessage("loading settings file: Tolvane.ini");
    const std::tm after = localTimeNow().value();

    const std::string written = scratch.read(logFile);
    const std::string message = "loading settings file: Tolvane.ini";
    EXPECT_TRUE(written == composeLogLine(before, message) ||
                written == composeLogLine(after, message))
        << written;
}

TEST(LogFileTest, AppendsAfterExistingBytesAndNeverTruncates) {
    ScratchDirectory scratch;
    scratch.write(logFile, "[1/1/2026 0:0:0] from an earlier run\r\nno line end");
    logMessage("first");
    logMessage(std::string{"two\nlines"});
    logMessage("");
    logMessage(std::string{"last"});

    EXPECT_EQ(withStampsMarked(scratch.read(logFile)), "[stamp] from an earlier run\r\n"
                                                       "no line end[stamp] first\r\n"
                                                       "[stamp] two\r\nlines\r\n"
                                                       "[stamp] \r\n"
                                                       "[stamp] last\r\n");
}

TEST(LogFileTest, FileIsClosedAfterEveryLine) {
    ScratchDirectory scratch;
    logMessage("before removal");
    // Removing fails on Windows while the file is open; a stream held open would also keep
    // writing into the removed file.
    ASSERT_TRUE(std::filesystem::remove(logFile));
    logMessage("after removal");
    EXPECT_EQ(withStampsMarked(scratch.read(logFile)), "[stamp] after removal\r\n");
}

TEST(LogFileTest, UnwritableFileLosesTheMessageSilentlyAndTheNextCallTriesAgain) {
    ScratchDirectory scratch;
    std::filesystem::create_directory(logFile);
    EXPECT_NO_THROW(logMessage("lost"));
    EXPECT_NO_THROW(logMessage(std::string{"lost too"}));
    EXPECT_TRUE(std::filesystem::is_empty(logFile));

    std::filesystem::remove(logFile);
    logMessage("written again");
    EXPECT_EQ(withStampsMarked(scratch.read(logFile)), "[stamp] written again\r\n");
}
