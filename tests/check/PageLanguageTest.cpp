// The report page says which language it is written in, so that a browser reads it aloud,
// hyphenates and translates it as that language.
#include "CheckOutcome.h"
#include "HtmlText.h"
#include "Language.h"
#include "ReportLimits.h"
#include "ReportPage.h"
#include "ReportWords.h"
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
        EXPECT_TRUE(
            page.starts_with("<!DOCTYPE html>\n<html lang=\"" + std::string(info.code) + "\">\n"))
            << page.substr(0, 40);
    }
}

// A long line is cut with the checker's own mark, in the language in use: its words and its
// way of writing numbers, not the text library's.
TEST_F(PageLanguage, ACutLineEndsWithTheMarkOfTheLanguageInUse) {
    EXPECT_EQ(cutMark(1), "[... 1 more byte]");
    EXPECT_EQ(cutMark(17'000), "[... 17,000 more bytes]");
    const std::string line = std::string(17'000, 'x') + "=1";
    CheckOutcome outcome;
    outcome.settingsName = "Tolvane.ini";
    outcome.settingsRead = true;
    outcome.settings = examineSettings(line + "\r\n");
    for (const language::Language language :
         {language::Language::English, language::Language::German, language::Language::Polish}) {
        language::useLanguage(language);
        const std::string mark = cutMark(line.size() - shownLineWidth);
        EXPECT_NE(mark.find(language::groupedNumber(line.size() - shownLineWidth)),
                  std::string::npos)
            << mark;
        const std::string page = reportPage(outcome, {std::nullopt, "not needed here"});
        EXPECT_NE(page.find("<span class=\"cut\">" + text::htmlMessage(mark) + "</span>"),
                  std::string::npos);
    }
}

} // namespace
