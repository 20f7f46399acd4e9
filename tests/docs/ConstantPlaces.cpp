// constant-places: each constant that the README, docs/ and the help texts state, with its value,
// where it is defined and restated, and every place that states it with the figure found there.
// What to look at after changing a constant (scripts/constants runs it); exit code 1 while a
// place states another figure, a phrase is no longer found or a copy differs.
#include "FileBytes.h"
#include "StatedConstants.h"

#include <iostream>
#include <map>
#include <optional>
#include <string>

using namespace tolvane::docs_test;

namespace {

// The phrase with each "{}" replaced by the figure found there.
std::string filledPhrase(std::string_view phrase, const std::vector<Figure>& figures) {
    std::string text;
    std::size_t figure = 0;
    for (std::size_t at = 0; at < phrase.size(); ++at) {
        if (phrase.substr(at, 2) == "{}" && figure < figures.size()) {
            text += figures[figure++].text;
            ++at;
        } else {
            text += phrase[at];
        }
    }
    return text;
}

// Prints the places of one statement; whether each states the constant's value.
bool printPlaces(std::ostream& out, const StatedConstant& constant, const Statement& statement,
                 const std::string& text) {
    const auto found = findPhrase(text, statement.phrase);
    if (found.empty()) {
        out << "  " << statement.file << ": no longer says \"" << statement.phrase
            << "\": find its new words and put them in tests/docs/StatedConstants.cpp\n";
        return false;
    }
    bool right = true;
    for (const std::vector<Figure>& figures : found) {
        bool stale = false;
        for (const Figure& figure : figures) {
            stale = stale || figure.value != constant.value;
        }
        right = right && !stale;
        out << "  " << statement.file << ":" << figures.front().line << ": "
            << filledPhrase(statement.phrase, figures)
            << (stale ? "   <- stale: the constant is " + valueText(constant.value) : "") << "\n";
    }
    return right;
}

} // namespace

int main(int argc, char** argv) {
    const std::string root = argc > 1 ? argv[1] : TOLVANE_SOURCE_DIR;
    std::map<std::string_view, std::optional<std::string>> files;
    bool right = true;
    for (const StatedConstant& constant : statedConstants()) {
        std::cout << constant.what << ": " << valueText(constant.value) << "\n"
                  << "  defined in " << constant.definedIn << "\n";
        if (constant.restated) {
            const bool same = constant.restated->value == constant.value;
            right = right && same;
            std::cout << "  restated in " << constant.restated->where << ": "
                      << valueText(constant.restated->value)
                      << (same ? "" : "   <- differs: the explorer reports every run") << "\n";
        }
        for (const Statement& statement : constant.statements) {
            auto [file, added] = files.try_emplace(statement.file);
            if (added) {
                file->second =
                    tolvane::readFileBytes((root + "/" + std::string(statement.file)).c_str());
            }
            if (!file->second) {
                std::cout << "  " << statement.file << ": cannot be read\n";
                right = false;
                continue;
            }
            right = printPlaces(std::cout, constant, statement, *file->second) && right;
        }
        if (!constant.needsNoEdit.empty()) {
            std::cout << "  follow by themselves: " << constant.needsNoEdit << "\n";
        }
        std::cout << "\n";
    }
    return right ? 0 : 1;
}
