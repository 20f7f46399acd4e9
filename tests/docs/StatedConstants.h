#pragma once
// The constants that the README, docs/ and the help texts state in words, each with its value
// taken from the code, where it is defined (and restated), and every phrase that states it. The
// docs test holds each phrase's figure against the constant; scripts/constants prints the list.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::docs_test {

// Where a text states a constant: the file (from the repository's root) and the words around
// the figure, "{}" where it stands. Line breaks and runs of blanks in the file count as one blank.
struct Statement {
    std::string_view file;
    std::string_view phrase;
};

// A copy of a constant kept apart from the one that rules, with its value there.
struct Copy {
    std::string_view where; // "tools/restatement/PluginRules.h (reaimAfter)"
    double value = 0.0;
};

struct StatedConstant {
    std::string_view what; // "the re-aim interval, in milliseconds of timer A"
    double value = 0.0;
    std::string_view definedIn; // "wind/ControllerConstants.h (controller::reaimAfterMilliseconds)"
    std::optional<Copy> restated; // the restatement's copy, which must hold the same value
    std::vector<Statement> statements;
    std::string_view needsNoEdit; // the texts that take their figure from the constant itself,
                                  // or that a test already holds to it
};

std::vector<StatedConstant> statedConstants();

// A figure found where a phrase stands: its line in the file and the number it gives.
struct Figure {
    std::size_t line = 0; // from 1
    double value = 0.0;
    std::string text; // as the file writes it
};

// Every place in `text` where the phrase stands, each with the figures in its "{}"s in order.
std::vector<std::vector<Figure>> findPhrase(std::string_view text, std::string_view phrase);

// The value as the list prints it: 500, 0.5, 2.
std::string valueText(double value);

} // namespace tolvane::docs_test
