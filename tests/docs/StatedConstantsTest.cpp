// Every figure that the README, docs/ and the help texts state for a constant is the constant's
// value, and every copy of a constant holds the value of the one that rules: a change of a
// constant cannot leave a stale figure behind.
#include "StatedConstants.h"
#include "PlayersReadme.h"

#include <gtest/gtest.h>

#include <map>

using namespace tolvane::docs_test;

namespace {

// A file that cannot be read fails an expectation in fileBytes and comes back empty, so its
// phrases are then reported as missing too.
std::string sourceFile(std::string_view file) {
    return fileBytes(std::string(TOLVANE_SOURCE_DIR) + "/" + std::string(file));
}

} // namespace

// Each figure of a phrase is held to the one constant of its row, so a phrase with two "{}"s must
// state the same constant twice. Expectations, not assertions, let one run report every stale
// figure.
TEST(StatedConstantsTest, EveryFigureStatedForAConstantIsItsValue) {
    // Each file is read once, however many phrases name it.
    std::map<std::string_view, std::string> files;
    for (const StatedConstant& constant : statedConstants()) {
        for (const Statement& statement : constant.statements) {
            auto [file, added] = files.try_emplace(statement.file);
            if (added) {
                file->second = sourceFile(statement.file);
            }
            const auto found = findPhrase(file->second, statement.phrase);
            // A phrase reworded must be found again in tests/docs/StatedConstants.cpp.
            EXPECT_FALSE(found.empty()) << statement.file << " no longer says \""
                                        << statement.phrase << "\" (" << constant.what << ")";
            // A phrase that was not found leaves nothing to loop over, so it gives the one failure
            // above and no more.
            for (const std::vector<Figure>& figures : found) {
                for (const Figure& figure : figures) {
                    EXPECT_EQ(figure.value, constant.value)
                        << statement.file << ":" << figure.line << " says " << figure.text
                        << " where \"" << statement.phrase << "\" states " << constant.what
                        << ", which is " << valueText(constant.value) << " (" << constant.definedIn
                        << ")";
                }
            }
        }
    }
}

TEST(StatedConstantsTest, TheRestatementsCopyOfEachConstantHoldsThePluginsValue) {
    for (const StatedConstant& constant : statedConstants()) {
        // Constants without a copy are passed over.
        if (constant.restated) {
            EXPECT_EQ(constant.restated->value, constant.value)
                << constant.what << ": " << constant.restated->where << " holds "
                << valueText(constant.restated->value) << ", " << constant.definedIn << " "
                << valueText(constant.value);
        }
    }
}

// The sample puts a line break inside the first phrase, a word where a figure should be ("every
// few ms"), a grouped figure, and figures followed by a full stop or a comma.
TEST(StatedConstantsTest, APhraseFindsEachFigureAcrossLineBreaksAndOnlyWhereItsWordsStand) {
    const std::string text = "Timer A is read; re-aimed at most\n  every 500 ms, and\n"
                             "re-aimed at most every 250 ms; re-aimed at most every few ms;\n"
                             "past 10,000 it stops, a step of 0.5. And 3, made in steps";
    const auto reaims = findPhrase(text, "re-aimed at most every {} ms");
    // Stops the test here on a wrong count, since the lines below index both places.
    ASSERT_EQ(reaims.size(), 2u);
    EXPECT_EQ(reaims[0].at(0).value, 500.0);
    EXPECT_EQ(reaims[0].at(0).line, 2u);
    EXPECT_EQ(reaims[1].at(0).value, 250.0);
    EXPECT_EQ(reaims[1].at(0).line, 3u);
    // at() throws when nothing was found, so a miss fails the test and reads no missing element.
    EXPECT_EQ(findPhrase(text, "past {} it stops").at(0).at(0).value, 10000.0);
    EXPECT_EQ(findPhrase(text, "a step of {}.").at(0).at(0).value, 0.5);
    EXPECT_EQ(findPhrase(text, "And {}, made").at(0).at(0).text, "3");
    // The figure 0.5 is read, but ". And" follows it where the phrase wants " ms", so the place
    // does not count.
    EXPECT_TRUE(findPhrase(text, "a step of {} ms").empty());
}
