// The translations of the players' README.txt beside it: the same sections, and everything a
// player types or finds in a file (setting names, commands, options, file names, the plugin's
// log lines) exactly as README.txt has it; README.txt itself plain ASCII naming each one.
#include "LogFiles.h"
#include "PlayersReadme.h"
#include "SettingsDefaults.h"
#include "VisibleText.h"

#include <gtest/gtest.h>

#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace tolvane::docs_test;

namespace {

const PlayersReadme& english() {
    return playersReadmes.front();
}

std::vector<PlayersReadme> translations() {
    return {playersReadmes.begin() + 1, playersReadmes.end()};
}

std::string translationBytes(const PlayersReadme& readme) {
    return fileBytes(std::string(TOLVANE_RELEASE_DIR) + "/" + readme.file);
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The command lines: each line whose first word is the checker's name, up to the two blanks
// that part it from its explanation; and each quoted text that begins with a program's name.
std::set<std::string> commands(const std::vector<std::string>& text) {
    std::set<std::string> result;
    const std::regex quoted(R"re("((tolvane-check|certutil) [^"]*)")re");
    for (const std::string& line : text) {
        const std::string command = trimmed(line);
        if (command.starts_with("tolvane-check ") || command == "tolvane-check") {
            result.insert(command.substr(0, command.find("  ")));
        }
        for (std::sregex_iterator match(line.begin(), line.end(), quoted), end; match != end;
             ++match) {
            result.insert((*match)[1]);
        }
    }
    return result;
}

// The plugin's log lines as the section on the log quotes them: its lines indented by exactly
// two blanks (a message too long for one line goes on in the next such line).
std::set<std::string> logLines(const std::vector<std::string>& text) {
    std::set<std::string> result;
    bool inLogSection = false;
    for (std::size_t index = 0; index + 1 < text.size(); ++index) {
        const std::string& line = text[index];
        if (text[index + 1].starts_with("---")) {
            inLogSection = line.find("(Tolvane.log)") != std::string::npos;
            continue;
        }
        if (inLogSection && line.starts_with("  ") && line.size() > 2 && line[2] != ' ') {
            result.insert(line.substr(2));
        }
    }
    return result;
}

// Every match of `pattern` in the text.
std::set<std::string> matches(const std::vector<std::string>& text, const std::regex& pattern) {
    std::set<std::string> result;
    for (const std::string& line : text) {
        for (std::sregex_iterator match(line.begin(), line.end(), pattern), end; match != end;
             ++match) {
            result.insert(match->str());
        }
    }
    return result;
}

// The text in parentheses at the end of a heading, such as "(Tolvane.ini)"; empty if none.
std::string headingFile(const std::string& heading) {
    const std::size_t open = heading.rfind('(');
    return open == std::string::npos || !heading.ends_with(")") ? "" : heading.substr(open);
}

} // namespace

TEST(TranslatedReadmeTest, ReadmeTxtIsAsciiAndNamesEachTranslationNearItsTop) {
    const std::string readme = translationBytes(english());
    for (std::size_t index = 0; index < readme.size(); ++index) {
        ASSERT_LT(static_cast<unsigned char>(readme[index]), 0x80) << "byte " << index;
    }
    const std::size_t firstSection = readme.find("\n---");
    for (const PlayersReadme& translation : translations()) {
        EXPECT_LT(readme.find(translation.file), firstSection) << translation.file;
    }
}

TEST(TranslatedReadmeTest, EachTranslationIsUtf8WithAByteOrderMarkThatEveryNotepadShows) {
    for (const PlayersReadme& translation : translations()) {
        SCOPED_TRACE(translation.file);
        const std::string bytes = translationBytes(translation);
        ASSERT_TRUE(bytes.starts_with(byteOrderMark));
        std::string_view text(bytes);
        text.remove_prefix(byteOrderMark.size());
        for (std::size_t at = 0; at < text.size();) {
            const tolvane::text::LeadingCharacter character =
                tolvane::text::leadingCharacter(text.substr(at));
            const bool lineEnd = text[at] == '\n' || text[at] == '\r';
            ASSERT_TRUE(character.visible || lineEnd)
                << "byte " << at << " of the text: " << tolvane::text::upperHex(character.code, 4);
            at += character.length;
        }
    }
}

TEST(TranslatedReadmeTest, EachTranslationHasTheSectionsOfReadmeTxtInItsOrder) {
    const std::vector<Section> original = sections(readmeLines(english().file));
    ASSERT_EQ(original.size(), 9U);
    for (const PlayersReadme& readme : playersReadmes) {
        SCOPED_TRACE(readme.file);
        const std::vector<Section> translated = sections(readmeLines(readme.file));
        ASSERT_EQ(translated.size(), original.size());
        for (std::size_t index = 0; index < original.size(); ++index) {
            const Section& section = translated[index];
            EXPECT_EQ(characterCount(section.underline), characterCount(section.heading))
                << section.heading;
            EXPECT_TRUE(section.heading.find(headingFile(original[index].heading)) !=
                        std::string::npos)
                << section.heading << " in place of " << original[index].heading;
        }
    }
}

TEST(TranslatedReadmeTest, WhatAPlayerTypesOrFindsInAFileIsInEachTranslationVerbatim) {
    const std::vector<std::string> original = readmeLines(english().file);
    std::set<std::string> verbatim = commands(original);
    ASSERT_GE(verbatim.size(), 10U);
    const std::set<std::string> logged = logLines(original);
    ASSERT_EQ(logged.size(), 8U);
    verbatim.insert(logged.begin(), logged.end());
    for (const tolvane::DefaultSetting& setting : tolvane::SettingsDefaults) {
        verbatim.insert(std::string(setting.name));
    }
    for (const std::string& option : matches(original, std::regex("--[a-z][a-z-]*"))) {
        verbatim.insert(option);
    }
    const std::regex fileName(
        R"([A-Za-z][A-Za-z0-9_.-]*\.(asi|bak|dll|exe|html|ini|log|md|txt)\b)");
    for (const std::string& file : matches(original, fileName)) {
        verbatim.insert(file);
    }
    verbatim.insert("echo %ERRORLEVEL%");
    for (const PlayersReadme& translation : translations()) {
        SCOPED_TRACE(translation.file);
        const std::string text = translationBytes(translation);
        for (const std::string& expected : verbatim) {
            EXPECT_TRUE(text.find(expected) != std::string::npos) << "missing: " << expected;
        }
    }
}

// The question a README shows ends with the choice the checker shows in its language, and the
// README says which words answer yes: "[j/N]" and "ja" in German.
TEST(TranslatedReadmeTest, EachReadmeShowsTheQuestionWithItsLanguagesChoice) {
    for (const PlayersReadme& readme : playersReadmes) {
        SCOPED_TRACE(readme.file);
        const std::string text = translationBytes(readme);
        EXPECT_NE(text.find(tolvane::language::yesNoChoiceIn(readme.language)), std::string::npos);
        const auto& yes = tolvane::language::languageInfo(readme.language).yesWords;
        for (const std::string_view word : yes) {
            if (!word.empty() && word != "si") {
                EXPECT_NE(text.find(word), std::string::npos) << word;
            }
        }
    }
}

// A number said of a setting named just after it in parentheses, as "every 40 seconds
// (AutomaticTriggersInterval)", is that setting's built-in value, in every README.
TEST(TranslatedReadmeTest, AFigureSaidOfASettingIsItsBuiltInValue) {
    std::size_t figures = 0;
    for (const PlayersReadme& readme : playersReadmes) {
        SCOPED_TRACE(readme.file);
        const std::vector<std::string> lines = readmeLines(readme.file);
        std::string text;
        for (const std::string& line : lines) {
            text += line + " ";
        }
        for (const tolvane::DefaultSetting& setting : tolvane::SettingsDefaults) {
            const std::regex said("([0-9]+)[^0-9()=]{1,40}\\(" + std::string(setting.name) + "\\)");
            for (std::sregex_iterator match(text.begin(), text.end(), said), end; match != end;
                 ++match) {
                ++figures;
                EXPECT_EQ((*match)[1].str(), std::to_string(setting.value))
                    << setting.name << " in \"" << match->str() << "\"";
            }
        }
    }
    EXPECT_GE(figures, playersReadmes.size());
}

TEST(TranslatedReadmeTest, TheSizeOfALargeLogIsTheCheckersOwn) {
    // "10 MB", "10 Mo", "10 МБ": the size from which the checker names Tolvane.log.
    const std::regex megabytes(R"((\d+) (MB|Mo|МБ))");
    for (const PlayersReadme& readme : playersReadmes) {
        SCOPED_TRACE(readme.file);
        const std::string text = fileBytes(std::string(TOLVANE_RELEASE_DIR) + "/" + readme.file);
        std::size_t found = 0;
        for (std::sregex_iterator match(text.begin(), text.end(), megabytes), end; match != end;
             ++match, ++found) {
            EXPECT_EQ((*match)[1], std::to_string(tolvane::check::largeLogMegabytes));
        }
        EXPECT_EQ(found, 1u);
    }
}
