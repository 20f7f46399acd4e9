// An input file read whole, or refused with its reason: what a player or a modder may give as a
// settings file or a scenario (a folder, a device, a pipe, a huge file, a name the system
// refuses), each told as what it is, none read without end and none waited on.
#include "InputFile.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

using namespace tolvane::files;
namespace fs = std::filesystem;

namespace {

constexpr std::uintmax_t bound = 10;

std::optional<InputRefusal> refusalReading(const fs::path& file, std::uintmax_t maxBytes = bound) {
    const InputFile read = readInputFile(file, maxBytes);
    if (read.refusal) {
        EXPECT_EQ(read.bytes, "") << "a refused file gives no bytes";
    }
    return read.refusal;
}

TEST(ReadInputFile, ReadsEveryByteOfARegularFileUpToItsBound) {
    ScratchDirectory scratch;
    const std::string bytes("A=1\r\n\0\x1A\xFF\n", 9);
    scratch.write("Tolvane.ini", bytes);
    scratch.write("empty.ini", "");
    scratch.write("full.ini", std::string(bound, 'x'));

    EXPECT_EQ(readInputFile("Tolvane.ini", bound).bytes, bytes);
    EXPECT_EQ(readInputFile("Tolvane.ini", bound).refusal, std::nullopt);
    EXPECT_EQ(readInputFile("empty.ini", bound).bytes, "");
    EXPECT_EQ(readInputFile("empty.ini", bound).refusal, std::nullopt);
    EXPECT_EQ(readInputFile("full.ini", bound).bytes, std::string(bound, 'x'));
}

TEST(ReadInputFile, ReadsMoreThanOneBlock) {
    ScratchDirectory scratch;
    std::string bytes;
    for (int line = 0; line < 20000; ++line) {
        bytes += "Line" + std::to_string(line) + "=1\n";
    }
    scratch.write("Tolvane.ini", bytes);
    EXPECT_EQ(readInputFile("Tolvane.ini", settingsFileMaxBytes).bytes, bytes);
}

TEST(ReadInputFile, RefusesAFileOneByteOverItsBound) {
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", std::string(bound + 1, 'x'));
    EXPECT_EQ(refusalReading("Tolvane.ini"), InputRefusal::tooLarge);
}

// By its size, before reading: a file of 64 MB and one byte that holds no data costs nothing.
TEST(ReadInputFile, RefusesAHugeSettingsFileByItsSize) {
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", "");
    fs::resize_file("Tolvane.ini", settingsFileMaxBytes + 1);
    EXPECT_EQ(refusalReading("Tolvane.ini", settingsFileMaxBytes), InputRefusal::tooLarge);
}

TEST(ReadInputFile, TellsAMissingFileAndAFolder) {
    ScratchDirectory scratch;
    scratch.write("file.ini", "A=1");
    fs::create_directory("Tolvane.ini");
    EXPECT_EQ(refusalReading("no-such.ini"), InputRefusal::missing);
    EXPECT_EQ(refusalReading(fs::path("no-such-folder") / "Tolvane.ini"), InputRefusal::missing);
    EXPECT_EQ(refusalReading("Tolvane.ini"), InputRefusal::folder);
    EXPECT_EQ(refusalReading("."), InputRefusal::folder);
}

TEST(ReadInputFile, TellsANameTooLongForTheSystem) {
    ScratchDirectory scratch;
    EXPECT_EQ(refusalReading(std::string(300, 'a') + ".ini"), InputRefusal::nameTooLong);
}

TEST(ReadInputFile, NamesItsBoundInWholeMegabytesOrBytes) {
    EXPECT_EQ(sizeBoundText(settingsFileMaxBytes), "64 MB");
    EXPECT_EQ(sizeBoundText(std::uintmax_t{3} * 1024 * 1024), "3 MB");
    EXPECT_EQ(sizeBoundText(1536 * 1024), "1572864 bytes");
    EXPECT_EQ(sizeBoundText(10), "10 bytes");
    EXPECT_EQ(sizeBoundText(1), "1 byte");
    EXPECT_EQ(refusalReason(InputRefusal::tooLarge, settingsFileMaxBytes),
              "it is larger than 64 MB");
}

TEST(ReadInputFile, GivesEveryRefusalAReasonOfItsOwn) {
    const InputRefusal all[] = {InputRefusal::missing,      InputRefusal::folder,
                                InputRefusal::noPermission, InputRefusal::device,
                                InputRefusal::pipe,         InputRefusal::tooLarge,
                                InputRefusal::nameTooLong,  InputRefusal::badName,
                                InputRefusal::inUse,        InputRefusal::readFailed};
    std::set<std::string> reasons;
    for (const InputRefusal refusal : all) {
        const std::string reason = refusalReason(refusal, bound);
        EXPECT_FALSE(reason.empty());
        EXPECT_EQ(reason.find("Input/output"), std::string::npos) << reason;
        reasons.insert(reason);
    }
    EXPECT_EQ(reasons.size(), std::size(all));
}

#ifdef _WIN32

TEST(ReadInputFile, RefusesTheSystemsDevices) {
    EXPECT_EQ(refusalReading("NUL"), InputRefusal::device);
    // COM1 is a device where the machine has a serial port, and missing where it has none.
    const std::optional<InputRefusal> com1 = refusalReading("COM1");
    EXPECT_TRUE(com1 == InputRefusal::device || com1 == InputRefusal::missing)
        << static_cast<int>(com1.value_or(InputRefusal::readFailed));
    // Under Wine, the Linux system's own devices and pipes are files of drive Z:.
    if (fs::exists("Z:/dev/zero")) {
        EXPECT_EQ(refusalReading("Z:/dev/zero"), InputRefusal::device);
        EXPECT_EQ(refusalReading("Z:/dev/urandom"), InputRefusal::device);
    }
}

// A named pipe whose server waits for a reader that never comes is refused at once.
TEST(ReadInputFile, RefusesAPipeWithoutWaitingForItsWriter) {
    const wchar_t* name = L"\\\\.\\pipe\\tolvane-input-file-test";
    const HANDLE server =
        CreateNamedPipeW(name, PIPE_ACCESS_OUTBOUND, PIPE_TYPE_BYTE, 1, 4096, 4096, 0, nullptr);
    ASSERT_NE(server, INVALID_HANDLE_VALUE);
    const std::optional<InputRefusal> refusal = refusalReading(name);
    CloseHandle(server);
    EXPECT_EQ(refusal, InputRefusal::pipe);
}

TEST(ReadInputFile, TellsANameTheSystemTakesNot) {
    ScratchDirectory scratch;
    EXPECT_EQ(refusalReading("Tolvane?.ini"), InputRefusal::badName);
}

TEST(ReadInputFile, TellsAFileAnotherProgramHoldsWithoutSharingIt) {
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", "A=1");
    const HANDLE held = CreateFileW((scratch.path() / "Tolvane.ini").c_str(), GENERIC_READ, 0,
                                    nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const std::optional<InputRefusal> refusal = refusalReading("Tolvane.ini");
    CloseHandle(held);
    EXPECT_EQ(refusal, InputRefusal::inUse);
}

#else

TEST(ReadInputFile, RefusesDevicesThatGiveBytesWithoutEnd) {
    EXPECT_EQ(refusalReading("/dev/zero"), InputRefusal::device);
    EXPECT_EQ(refusalReading("/dev/urandom"), InputRefusal::device);
    EXPECT_EQ(refusalReading("/dev/null"), InputRefusal::device);
}

// A pipe with no writer would hold a blocking open for ever; one with a writer that never ends
// would be read for ever. Both are refused at once.
TEST(ReadInputFile, RefusesAPipeWithoutWaitingForItsWriter) {
    ScratchDirectory scratch;
    ASSERT_EQ(mkfifo("Tolvane.ini", 0600), 0);
    EXPECT_EQ(refusalReading("Tolvane.ini"), InputRefusal::pipe);

    const int reader = ::open("Tolvane.ini", O_RDONLY | O_NONBLOCK);
    const int writer = ::open("Tolvane.ini", O_WRONLY | O_NONBLOCK);
    ASSERT_GE(writer, 0);
    ASSERT_EQ(::write(writer, "A=1\n", 4), 4);
    EXPECT_EQ(refusalReading("Tolvane.ini"), InputRefusal::pipe);
    ::close(writer);
    ::close(reader);
}

TEST(ReadInputFile, FollowsLinksToWhatTheyName) {
    ScratchDirectory scratch;
    scratch.write("real.ini", "A=1");
    fs::create_symlink("real.ini", "Tolvane.ini");
    fs::create_symlink("/dev/zero", "zero.ini");
    fs::create_symlink("gone.ini", "dangling.ini");
    fs::create_symlink("loop-b.ini", "loop-a.ini");
    fs::create_symlink("loop-a.ini", "loop-b.ini");
    EXPECT_EQ(readInputFile("Tolvane.ini", bound).bytes, "A=1");
    EXPECT_EQ(refusalReading("zero.ini"), InputRefusal::device);
    EXPECT_EQ(refusalReading("dangling.ini"), InputRefusal::missing);
    EXPECT_EQ(refusalReading("loop-a.ini"), InputRefusal::badName);
    EXPECT_EQ(refusalReading(fs::path("real.ini") / "Tolvane.ini"), InputRefusal::missing);
}

// A file the system says is empty but that gives bytes (as /proc's do) is held to its bound
// while it is read, not only by its size.
TEST(ReadInputFile, HoldsAFileToItsBoundWhileReadingIt) {
    ASSERT_EQ(fs::file_size("/proc/self/status"), 0u);
    EXPECT_EQ(refusalReading("/proc/self/status"), InputRefusal::tooLarge);
    EXPECT_FALSE(readInputFile("/proc/self/status", settingsFileMaxBytes).bytes.empty());
}

// Root reads any file whatever its permissions, so the reading runs in a child process that has
// become an ordinary user.
TEST(ReadInputFile, TellsAFileThisUserMayNotRead) {
    ScratchDirectory scratch;
    scratch.write("Tolvane.ini", "A=1");
    fs::permissions("Tolvane.ini", fs::perms::owner_write);
    fs::permissions(scratch.path(), fs::perms::others_exec, fs::perm_options::add);
    const fs::path file = scratch.path() / "Tolvane.ini";
    const pid_t child = fork();
    if (child == 0) {
        constexpr uid_t nobody = 65534;
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) {
            _exit(100);
        }
        _exit(readInputFile(file, bound).refusal == InputRefusal::noPermission ? 0 : 1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    if (WEXITSTATUS(status) == 100) {
        GTEST_SKIP() << "this system lets no process give up root's rights";
    }
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

#endif

} // namespace
