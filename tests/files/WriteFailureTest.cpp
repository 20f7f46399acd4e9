// Why a file could not be written, in plain words, and a failed write that leaves no cut file
// and never removes what is not a file of ours.
#include "WriteFailure.h"
#include "ScratchDirectory.h"
#include "WriteFile.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

using namespace tolvane::files;
namespace fs = std::filesystem;

namespace {

struct ReasonCase {
    std::error_code error;
    std::string reason;
};

class WriteFailureReason : public ::testing::TestWithParam<ReasonCase> {};

TEST_P(WriteFailureReason, IsSaidInPlainWords) {
    EXPECT_EQ(writeFailureReason(GetParam().error), GetParam().reason);
}

INSTANTIATE_TEST_SUITE_P(
    Errors, WriteFailureReason,
    ::testing::Values(
        ReasonCase{std::make_error_code(std::errc::no_space_on_device),
                   "no space left on the device"},
        ReasonCase{std::make_error_code(std::errc::read_only_file_system),
                   "the disk takes no writes (it is read-only)"},
        ReasonCase{std::make_error_code(std::errc::permission_denied),
                   "you have no permission to write there"},
        ReasonCase{std::make_error_code(std::errc::no_such_file_or_directory),
                   "its folder is missing"},
        ReasonCase{std::make_error_code(std::errc::is_a_directory), "a folder has that name"}));

#ifdef EDQUOT
TEST(WriteFailureReasonOfAQuota, IsAFullDisk) {
    EXPECT_EQ(writeFailureReason(std::error_code(EDQUOT, std::generic_category())),
              "no space left on the device");
}
#endif

TEST(WriteFileBytes, TellsAMissingFolderAndLeavesNothing) {
    ScratchDirectory scratch;
    try {
        writeFileBytes(fs::path("no-such-folder") / "wind.svg", "<svg/>");
        FAIL() << "written";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.code(), std::errc::no_such_file_or_directory);
    }
    EXPECT_TRUE(fs::is_empty(scratch.path()));
}

// Only a regular file is removed: never a device or a folder that came to bear the name.
TEST(RemovePartialFile, RemovesOnlyARegularFile) {
    ScratchDirectory scratch;
    scratch.write("trace.csv", "time_s,");
    fs::create_directory("folder");
    removePartialFile("trace.csv");
    removePartialFile("folder");
    removePartialFile("missing.csv");
    EXPECT_FALSE(fs::exists("trace.csv"));
    EXPECT_TRUE(fs::is_directory("folder"));
}

#ifndef _WIN32

// /dev/full takes no byte, as a full disk: the failure is named as a full disk, and the device,
// which is not a file of ours, stays.
TEST(WriteFileBytes, TellsAFullDiskAndRemovesNoDevice) {
    try {
        writeFileBytes("/dev/full", std::string(1 << 17, 'x'));
        FAIL() << "written";
    } catch (const fs::filesystem_error& error) {
        EXPECT_EQ(error.code(), std::errc::no_space_on_device);
        EXPECT_EQ(writeFailureReason(error.code()), "no space left on the device");
    }
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    removePartialFile("/dev/full");
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
}

#endif

} // namespace
