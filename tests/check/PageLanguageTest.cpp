// The report page says which language it is written in, so that a browser reads it aloud,
// hyphenates and translates it as that language.
#include "CheckOutcome.h"
#include "Language.h"
#include "ReportPage.h"
#include "SettingsCheck.h"
#include "Translation.h"

#include <gtest/gtest.h>

#include <string>

using namespace tolvane;
using namespace tolvane::check;

namespace {

class PageLanguage : public ::testing::Test {
  protected:
    void TearDown() override { language::useLanguage(language::Language::English); }
};

TEST_F(PageLanguage, TheHtmlElementCarriesTheCodeOfTheLanguageInUse) {
    CheckOutcome outcome;
    outcome.settingsName = "Tolvane.ini";
    outcome.settingsRead = true;
    outcome.settings = examineSettings("Enabled=1\r\n");
    for (const language::LanguageInfo& info : language::languages()) {
        language::useLanguage(info.language);
        const std::string page = reportPage(outcome, {std::nullopt, "not needed here"});
        EXPECT_TRUE(page.starts_with("<!DOCTYPE html>\n<html lang=\"" + std::string(info.code) +
                                     "\">\n"))
            << page.substr(0, 40);
    }
}

} // namespace
