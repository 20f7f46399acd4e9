// What a game folder holds, as the checker reports it.
#include "Installation.h"
#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace tolvane;
using namespace tolvane::check;

namespace {

// The tests lay out a game folder, run checkInstallation on it and compare what it found, the DLL
// conditions and the opening words of the reported problems with what is expected. Files and
// directories are created by relative name and the check is given current_path(), so the tests
// rely on ScratchDirectory making its folder the working directory while it lives. contentFor
// supplies loadable headers for DLL names, which keeps the cases about missing files apart from
// those about broken ones. The last test needs no scratch folder, as it asks about a path that
// does not exist.
struct Case {
    const char* what;
    std::vector<std::string> files;
    bool plugin;
    bool hook;
    bool settings;
    std::vector<std::string> problemStarts; // how each problem's sentence begins, in order
};

// The bytes of a file of tests/check/dlls/.
std::string dllFixture(const std::string& name) {
    // Binary mode keeps Windows from translating line ends inside the DLL's bytes. A file that
    // cannot be opened gives an empty string rather than an error, so a wrong TOLVANE_CHECK_DLLS
    // shows itself through failed expectations about the DLLs.
    std::ifstream in(std::filesystem::path(TOLVANE_CHECK_DLLS) / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What a test puts in the folder under this name: a 64-bit DLL's headers for a DLL, nothing
// for any other file.
std::string contentFor(const std::string& name) {
    // Lower-cased first, so that "TOLVANE.ASI" and "scripthookrdr2.DLL" get DLL headers like the
    // usual spellings.
    const std::string lower = [&] {
        std::string text = name;
        for (char& c : text) {
            // The cast to unsigned char matters where char is signed: std::tolower is undefined
            // for negative values other than EOF.
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return text;
    }();
    // The end of the name decides, so "Tolvane.asi.bak" and "ScriptHookRDR2.dl" get no content.
    return lower.ends_with(".asi") || lower.ends_with(".dll") ? dllFixture("x64.dll") : "";
}

} // namespace

// The number of problems is not the number of missing files: when both DLLs are absent one
// sentence covers them, so the empty folder lacks three files and expects two problems.
TEST(InstallationTest, NamesEachMissingFileWithItsConsequence) {
    const Case cases[] = {
        {"complete", {"Tolvane.asi", "ScriptHookRDR2.dll", "Tolvane.ini"}, true, true, true, {}},
        {"empty folder",
         {},
         false,
         false,
         false,
         {"Neither Tolvane.asi nor the script hook", "Tolvane.ini is not here"}},
        {"no script hook",
         {"Tolvane.asi", "Tolvane.ini"},
         true,
         false,
         true,
         {"Tolvane.asi is here but the script hook ScriptHookRDR2.dll is not"}},
        {"no plugin",
         {"ScriptHookRDR2.dll", "Tolvane.ini"},
         false,
         true,
         true,
         {"The script hook ScriptHookRDR2.dll is here but Tolvane.asi is not"}},
        {"no settings",
         {"Tolvane.asi", "ScriptHookRDR2.dll"},
         true,
         true,
         false,
         {"Tolvane.ini is not here, so the plugin uses its built-in settings"}},
        {"extension hidden by Windows",
         {"Tolvane.asi", "ScriptHookRDR2.dll", "Tolvane.ini.txt"},
         true,
         true,
         false,
         {"There is no Tolvane.ini here, but there is a Tolvane.ini.txt"}},
        {"names in other cases",
         {"TOLVANE.ASI", "scripthookrdr2.DLL", "tolvane.ini"},
         true,
         true,
         true,
         {}},
        {"near misses",
         {"Tolvane.asi.bak", "ScriptHookRDR2.dl", "Tolvane.ini~"},
         false,
         false,
         false,
         {"Neither", "Tolvane.ini is not here"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Made anew inside the loop, so that files of one case cannot be found by the next.
        const ScratchDirectory folder;
        for (const std::string& name : c.files) {
            folder.write(name, contentFor(name));
        }
        const Installation found = checkInstallation(std::filesystem::current_path());
        EXPECT_EQ(found.plugin.present, c.plugin);
        EXPECT_EQ(found.hook.present, c.hook);
        EXPECT_EQ(found.settings.present, c.settings);
        // Derived from the two DLL columns alone. Missing settings are a problem but do not stop
        // the plugin: the "no settings" row expects one problem and false here.
        EXPECT_EQ(found.pluginCannotLoad(), !c.plugin || !c.hook);
        // An assertion, because the loop below indexes found.problems by the expected count and
        // would run past the end of a shorter list.
        ASSERT_EQ(found.problems.size(), c.problemStarts.size());
        for (std::size_t i = 0; i < c.problemStarts.size(); ++i) {
            EXPECT_TRUE(found.problems[i].starts_with(c.problemStarts[i])) << found.problems[i];
        }
    }
}

// Being present and being loadable are separate answers: both DLLs are found in these cases, yet
// pluginCannotLoad() is true. One of the two is sound in each row, which is why exactly one
// problem is expected.
TEST(InstallationTest, ADllWindowsCannotLoadIsNoneThatIsHere) {
    struct DllCase {
        const char* what;
        std::string plugin;
        std::string hook;
        DllCondition pluginCondition;
        DllCondition hookCondition;
        std::string problemStart;
    };
    const std::string x64 = dllFixture("x64.dll");
    const DllCase cases[] = {
        {"an empty plugin", "", x64, DllCondition::Empty, DllCondition::Fine,
         "Tolvane.asi is 0 bytes"},
        {"a 32-bit hook", x64, dllFixture("x86.dll"), DllCondition::Fine, DllCondition::Not64Bit,
         "ScriptHookRDR2.dll is a Windows DLL for another kind of processor"},
        {"a page saved as the plugin", dllFixture("text.dll"), x64, DllCondition::NotWindows,
         DllCondition::Fine, "Tolvane.asi is not a Windows DLL"},
        {"a program as the plugin", dllFixture("x64-program.exe"), x64, DllCondition::NotALibrary,
         DllCondition::Fine, "Tolvane.asi is a Windows program"},
    };
    for (const DllCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ScratchDirectory folder;
        folder.write("Tolvane.asi", c.plugin);
        folder.write("ScriptHookRDR2.dll", c.hook);
        // An empty settings file is enough to keep the sentence about a missing Tolvane.ini out of
        // the list, which would otherwise make two problems.
        folder.write("Tolvane.ini", "");
        const Installation found = checkInstallation(std::filesystem::current_path());
        EXPECT_TRUE(found.plugin.present && found.hook.present);
        EXPECT_EQ(found.plugin.condition, c.pluginCondition);
        EXPECT_EQ(found.hook.condition, c.hookCondition);
        EXPECT_TRUE(found.pluginCannotLoad());
        ASSERT_EQ(found.problems.size(), 1u);
        EXPECT_TRUE(found.problems[0].starts_with(c.problemStart)) << found.problems[0];
        // Picks the DLL the row spoils. In "a 32-bit hook" the plugin is Fine, so the hook is
        // taken.
        const InstalledFile& broken =
            c.pluginCondition != DllCondition::Fine ? found.plugin : found.hook;
        // The settings file is simply there, so its word stands for a file in order; a broken DLL
        // has to be described by a different one.
        EXPECT_NE(presenceWord(broken), presenceWord(found.settings));
    }
}

TEST(InstallationTest, KeepsTheNameAFileHasAndTakesNoFolderForAFile) {
    const ScratchDirectory folder;
    folder.write("tolvane.ASI", "");
    // A directory with the hook's exact name must not count as the hook, unlike the settings
    // file's name in the next test.
    std::filesystem::create_directory("ScriptHookRDR2.dll");
    const Installation found = checkInstallation(std::filesystem::current_path());
    // foundAs holds the spelling on disk, not the name that was looked for.
    EXPECT_EQ(found.plugin.foundAs, "tolvane.ASI");
    EXPECT_FALSE(found.hook.present);
}

// Whatever bears the settings file's name is what the plugin opens: found, so that the check
// tells what it is (a folder here) rather than to copy a file into a name that is taken.
TEST(InstallationTest, FindsWhateverBearsTheSettingsFilesName) {
    const ScratchDirectory folder;
    std::filesystem::create_directory("tolvane.INI");
    const Installation found = checkInstallation(std::filesystem::current_path());
    EXPECT_TRUE(found.settings.present);
    EXPECT_EQ(found.settings.foundAs, "tolvane.INI");
    for (const std::string& problem : found.problems) {
        EXPECT_FALSE(problem.starts_with("Tolvane.ini is not here")) << problem;
    }
}

TEST(InstallationTest, AFolderThatIsNotThereHoldsNothing) {
    // The check has to return normally here; an exception for the missing directory would fail the
    // test.
    const Installation found = checkInstallation("no/such/folder");
    EXPECT_FALSE(found.plugin.present || found.hook.present || found.settings.present);
}
