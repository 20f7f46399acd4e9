#include "ReportLimits.h"

#include "TextFormat.h"
#include "Translation.h"

#include <map>

namespace tolvane::check {

using language::trn;

namespace {

// The phrase for `count` hidden findings of the topic: "and 3 more lines whose value is not a
// number".
std::string_view topicPhrase(Finding::Topic topic, std::size_t count) {
    switch (topic) {
    case Finding::Topic::Encoding:
        // TRANSLATORS: ends a list of findings, counting those not shown.
        return trn("and {count} more line that the file's encoding or line ends spoil",
                   "and {count} more lines that the file's encoding or line ends spoil", count);
    case Finding::Topic::Shape:
        // TRANSLATORS: ends a list of findings, counting those not shown. name=value is the
        // form of a setting's line: keep it as it is.
        return trn("and {count} more line not of the form name=value",
                   "and {count} more lines not of the form name=value", count);
    case Finding::Topic::Value:
        // TRANSLATORS: ends a list of findings, counting those not shown.
        return trn("and {count} more line whose value is not a number",
                   "and {count} more lines whose value is not a number", count);
    case Finding::Topic::Name:
        // TRANSLATORS: ends a list of findings, counting those not shown.
        return trn("and {count} more name that nothing reads",
                   "and {count} more names that nothing reads", count);
    case Finding::Topic::Other:
        break;
    }
    // TRANSLATORS: ends a list of findings, counting those not shown.
    return trn("and {count} more finding", "and {count} more findings", count);
}

std::string topicSummary(Finding::Topic topic, std::size_t count) {
    return text::filled(topicPhrase(topic, count), {{"count", language::groupedNumber(count)}});
}

} // namespace

std::vector<bool> shownFindings(const std::vector<Finding>& findings) {
    std::map<Finding::Topic, std::size_t> seen;
    std::vector<bool> shown;
    shown.reserve(findings.size());
    for (const Finding& finding : findings) {
        shown.push_back(++seen[finding.topic] <= shownPerTopic);
    }
    return shown;
}

std::vector<std::string> hiddenFindings(const std::vector<Finding>& findings,
                                        const UnshownFindings& unshown) {
    std::map<Finding::Topic, std::size_t> hidden;
    std::map<Finding::Topic, std::size_t> counts;
    for (const Finding& finding : findings) {
        if (++counts[finding.topic] > shownPerTopic) {
            ++hidden[finding.topic];
        }
    }
    for (const auto& [topic, count] : unshown.byTopic) {
        hidden[topic] += count;
    }
    std::vector<std::string> rest;
    for (const auto& [topic, count] : hidden) {
        rest.push_back(topicSummary(topic, count));
    }
    return rest;
}

std::string hiddenLogLines(std::size_t count) {
    if (count <= shownLogLines) {
        return {};
    }
    const std::size_t hidden = count - shownLogLines;
    // TRANSLATORS: stands among the lines of the plugin's log, for those not shown.
    return text::filled(trn("[... and {count} more line like these]",
                            "[... and {count} more lines like these]", hidden),
                        {{"count", language::groupedNumber(hidden)}});
}

} // namespace tolvane::check
