// The warnings of a scenario against its end.
#include "FieldTable.h"

namespace tolvane::sim {
namespace {

// Milliseconds as seconds, as a scenario would write them: "240", "12.5", "0.033".
std::string secondsText(Millis at) {
    std::string text = std::to_string(at / 1000);
    const Millis fraction = at % 1000;
    if (fraction != 0) {
        // Adding 1000 keeps the fraction's leading zeros: 33 becomes "1033", then "033". Converted
        // directly, 0.033 would come out as "0.33".
        std::string digits = std::to_string(1000 + fraction).substr(1);
        // A nonzero fraction has a nonzero digit, so this stops before the text is empty: "500"
        // becomes "5".
        while (digits.back() == '0') {
            digits.pop_back();
        }
        text += "." + digits;
    }
    return text;
}

} // namespace

std::string Warnings::element(std::string_view field, std::size_t index) const {
    const auto kept = kept_.find(field);
    // With kept indices 0 and 2, element 1 is reported as 2. An index past the kept list makes
    // at() throw.
    return indexedField(field, kept == kept_.end() ? index : kept->second.at(index));
}

void Warnings::event(const std::string& field, Millis at, std::string_view what) {
    if (at >= end_) {
        findings_.push_back({field, "at " + secondsText(at) + " s, at or after the run's end at " +
                                        secondsText(end_) + " s: " + std::string(what)});
    }
}

void Warnings::period(const std::string& field, const Period& when, std::string_view what) {
    // At most one finding per period. A start equal to the end already counts as never begun,
    // while a stop equal to it draws no warning.
    if (when.from >= end_) {
        event(field + ".from", when.from, std::string(what) + " never begins");
    } else if (when.to > end_) {
        findings_.push_back({field + ".to", "at " + secondsText(when.to) +
                                                " s, after the run's end at " + secondsText(end_) +
                                                " s: " + std::string(what) +
                                                " is cut off by the end"});
    }
}

} // namespace tolvane::sim
