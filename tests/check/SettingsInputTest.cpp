// A settings file that cannot be read, told as what it is in the player's language: a device or
// a pipe is never read nor waited on, a huge file is refused by its size, and the plugin's own
// conclusion is added only where the plugin, too, would find no file to open.
#include "SettingsInput.h"
#include "InputFile.h"
#include "ScratchDirectory.h"
#include "SettingsCheck.h"
#include "TerminalReport.h"
#include "Translation.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#ifndef _WIN32
#include <sys/stat.h>
#endif

using namespace tolvane;
using namespace tolvane::check;
using files::InputRefusal;
namespace fs = std::filesystem;

namespace {

// Kept by hand: a reason added to InputRefusal is tested below only after it is added here too.
constexpr InputRefusal everyRefusal[] = {InputRefusal::missing,      InputRefusal::folder,
                                         InputRefusal::noPermission, InputRefusal::device,
                                         InputRefusal::pipe,         InputRefusal::tooLarge,
                                         InputRefusal::nameTooLong,  InputRefusal::badName,
                                         InputRefusal::inUse,        InputRefusal::readFailed};

// The checker's words are the files library's, translated: one wording of each reason.
TEST(SettingsInput, SaysEachReasonInTheWordsOfTheFilesLibrary) {
    for (const InputRefusal refusal : everyRefusal) {
        EXPECT_EQ(refusalWords(refusal),
                  files::refusalReason(refusal, files::settingsFileMaxBytes));
    }
    // The loop compares two functions with each other and would pass if both changed alike. This
    // line fixes the actual words and the size they give.
    EXPECT_EQ(refusalWords(InputRefusal::tooLarge), "it is larger than 64 MB");
}

TEST(SettingsInput, SaysEachReasonInThePlayersLanguage) {
    // The language is state shared by the whole process. The texts are fetched first and English
    // is restored before anything is compared, so the tests that follow find the language they
    // expect.
    language::useLanguage(language::Language::German);
    const std::string device = refusalWords(InputRefusal::device);
    const std::string large = refusalWords(InputRefusal::tooLarge);
    language::useLanguage(language::Language::English);
    EXPECT_EQ(device, "es ist ein Gerät, keine Datei");
    EXPECT_EQ(large, "die Datei ist größer als 64 MB");
}

// The name becomes part of the test's name, so it must be unique and consist of letters, digits or
// underscores. The path is relative to the scratch directory, except for the device.
struct Unreadable {
    std::string name;
    std::string path;
    std::string error; // the line on standard error
};

class UnreadableSettings : public ::testing::TestWithParam<Unreadable> {};

TEST_P(UnreadableSettings, AreRefusedWithTheirReason) {
    ScratchDirectory scratch;
    // Sets up the files of all the cases each time, whichever one the parameter picks.
    fs::create_directory("folder.ini");
    scratch.write("huge.ini", "");
    // One byte above the limit, the smallest size that must be refused. Resizing sets the size
    // without the test writing the content.
    fs::resize_file("huge.ini", files::settingsFileMaxBytes + 1);
#ifndef _WIN32
    // Nobody writes to this pipe, so a checker that opened it for reading in the usual way would
    // hang. If it cannot be made, the test stops, as its case would otherwise meet a missing file.
    ASSERT_EQ(mkfifo("pipe.ini", 0600), 0);
#endif
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(checkSettingsFile(GetParam().path, out, err), checkNotChecked);
    EXPECT_EQ(err.str(), GetParam().error + "\n");
    EXPECT_EQ(out.str(), "");
}

// Added to the cases of a missing file, a folder and a name that is too long. The huge file, the
// device and the pipe are expected without it.
const std::string pluginUsesBuiltIns =
    " (the plugin would log \"Unable to load from data file, please make sure it exists.\" and "
    "use the built-in settings)";

std::vector<Unreadable> unreadableCases() {
    // The name of 300 characters exceeds the 255 that common file systems allow for one name, so
    // the system itself turns it down.
    std::vector<Unreadable> cases{
        {"missing", "none.ini",
         "cannot read the settings file none.ini: there is no such file" + pluginUsesBuiltIns},
        {"folder", "folder.ini",
         "cannot read the settings file folder.ini: it is a folder, not a file" +
             pluginUsesBuiltIns},
        {"huge", "huge.ini", "cannot read the settings file huge.ini: it is larger than 64 MB"},
        {"nameTooLong", std::string(300, 'n'),
         "cannot read the settings file " + std::string(300, 'n') +
             ": its name is too long for the system" + pluginUsesBuiltIns}};
#ifdef _WIN32
    cases.push_back(
        {"device", "NUL", "cannot read the settings file NUL: it is a device, not a file"});
#else
    // This device yields zeros without end; reading it to its end would not finish.
    cases.push_back({"device", "/dev/zero",
                     "cannot read the settings file /dev/zero: it is a device, not a file"});
    // Belongs to the branch where the test creates pipe.ini; both conditions must stay in step.
    cases.push_back(
        {"pipe", "pipe.ini", "cannot read the settings file pipe.ini: it is a pipe, not a file"});
#endif
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableSettings, ::testing::ValuesIn(unreadableCases()),
                         [](const ::testing::TestParamInfo<Unreadable>& info) {
                             // Names the instances after their case, such as
                             // Kinds/UnreadableSettings.AreRefusedWithTheirReason/huge, instead of
                             // by number.
                             return info.param.name;
                         });

} // namespace
