// What a DLL's headers say, and whether a folder takes files, tried in the file system.
#include "DllHeader.h"
#include "LogFiles.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

using namespace tolvane::check;

namespace {

// The headers of tests/check/dlls/: x64.dll, x86.dll, x64-program.exe and text.dll.
std::string fixture(const std::string& name) {
    // Binary mode keeps every byte as stored, with no line-end translation. A file that cannot be
    // opened gives an empty string instead of an error, so a wrong TOLVANE_CHECK_DLLS shows up as
    // a size of 0 in the check of x64.dll below.
    std::ifstream in(std::filesystem::path(TOLVANE_CHECK_DLLS) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct DllCase {
    const char* what;
    std::string bytes;
    DllCondition condition;
};

} // namespace

TEST(DllHeaderTest, TellsWhatWindowsWouldMakeOfTheFile) {
    const std::string x64 = fixture("x64.dll");
    // The edits below index into these 88 bytes, so a fixture of another size must stop the test
    // before they run.
    ASSERT_EQ(x64.size(), 88u);
    std::string pointsFar = x64;
    // The offset is a little-endian number whose low byte is at 0x3C. With 0x40 there, setting the
    // next byte to 0x7F makes it 0x7F40, or 32576, far past 88.
    pointsFar[0x3D] = '\x7F'; // the PE header's offset beyond the file
    std::string noPe = x64;
    noPe[0x40] = 'N';
    // The signature stands at byte 0x40, or 64, so the cut to 70 bytes keeps "MZ" and a valid
    // offset but only 6 bytes of the PE header.
    const DllCase cases[] = {
        {"a 64-bit DLL", x64, DllCondition::Fine},
        {"with more after its headers", x64 + std::string(4096, '\0'), DllCondition::Fine},
        {"0 bytes", "", DllCondition::Empty},
        {"a 32-bit DLL", fixture("x86.dll"), DllCondition::Not64Bit},
        {"a program", fixture("x64-program.exe"), DllCondition::NotALibrary},
        {"a web page", fixture("text.dll"), DllCondition::NotWindows},
        {"MZ alone", "MZ", DllCondition::NotWindows},
        {"cut in its PE header", x64.substr(0, 70), DllCondition::NotWindows},
        {"a PE header beyond the file", pointsFar, DllCondition::NotWindows},
        {"no PE where it points", noPe, DllCondition::NotWindows},
    };
    const ScratchDirectory folder;
    for (const DllCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The same name is written for each case, so the write has to replace the whole file: the
        // second case leaves 4184 bytes, and the next one expects 0.
        folder.write("Tolvane.asi", c.bytes);
        EXPECT_EQ(dllCondition("Tolvane.asi"), c.condition);
    }
}

TEST(DllHeaderTest, AFolderOrNothingUnderTheNameCannotBeRead) {
    const ScratchDirectory folder;
    std::filesystem::create_directory("Tolvane.asi");
    EXPECT_EQ(dllCondition("Tolvane.asi"), DllCondition::Unreadable);
    EXPECT_EQ(dllCondition("nothing.dll"), DllCondition::Unreadable);
}

TEST(DllHeaderTest, AFolderTakesFilesWhenOneCanBeMadeThereAndLeavesNone) {
    const ScratchDirectory folder;
    EXPECT_TRUE(folderTakesFiles(folder.path()));
    // The answer comes from making a file, so the probe must be gone again afterwards.
    EXPECT_TRUE(std::filesystem::is_empty(folder.path()));
    EXPECT_FALSE(folderTakesFiles(folder.path() / "no such folder"));
#ifndef _WIN32
    // No one, not even the administrator, makes files there.
    EXPECT_FALSE(folderTakesFiles("/proc"));
#endif
}

TEST(DllHeaderTest, ALogIsReadAsARegularFileOnly) {
    const ScratchDirectory folder;
    EXPECT_EQ(readPluginLogFile("Tolvane.log").state, FileState::Missing);
    std::filesystem::create_directory("Tolvane.log");
    const PluginLogFile asFolder = readPluginLogFile("Tolvane.log");
    EXPECT_EQ(asFolder.state, FileState::Unreadable);
    EXPECT_EQ(asFolder.why, Unreadable::Folder);
    folder.write("asiloader.log", "ASI: Loading \"Tolvane.asi\"\n\"Tolvane.asi\" => 1\n");
    const LoaderLogFile loader = readLoaderLogFile("asiloader.log");
    EXPECT_EQ(loader.state, FileState::Read);
    EXPECT_EQ(loader.summary.outcome, LoaderOutcome::Loaded);
    // Tolvane.log is still a folder here, which counts as a log that is present but unreadable,
    // and no Tolvane.asi was written, so the plugin's facts stay empty.
    const GameFolderEvidence evidence = readGameFolderEvidence(folder.path(), std::nullopt);
    EXPECT_EQ(evidence.log.why, Unreadable::Folder);
    EXPECT_TRUE(evidence.folderTakesFiles) << "tried only when there is no log";
    EXPECT_FALSE(evidence.plugin.has_value());
}
