/*
 * Keeps long reports short: it picks which findings and log lines are shown, and words a line that
 * counts the rest. The choice and the count use the same limits, so the two must change together.
 */
#include "ReportLimits.h"

#include "TextFormat.h"

#include <map>

namespace tolvane::check {

namespace {

std::string topicSummary(Finding::Topic topic, std::size_t count) {
    switch (topic) {
    case Finding::Topic::Encoding:
        return "and " + text::counted(count, "more line") +
               " that the file's encoding or line ends spoil";
    case Finding::Topic::Shape:
        return "and " + text::counted(count, "more line") + " not of the form name=value";
    case Finding::Topic::Value:
        return "and " + text::counted(count, "more line") + " whose value is not a number";
    case Finding::Topic::Name:
        return "and " + text::counted(count, "more name") + " that nothing reads";
    case Finding::Topic::Other:
        break;
    }
    return "and " + text::counted(count, "more finding");
}

} // namespace

std::vector<bool> shownFindings(const std::vector<Finding>& findings) {
    std::map<Finding::Topic, std::size_t> seen;
    std::vector<bool> shown;
    shown.reserve(findings.size());
    for (const Finding& finding : findings) {
        // A topic's counter starts at 0 in the map, so the first shownPerTopic findings of each
        // topic are shown, whatever other topics come between them.
        shown.push_back(++seen[finding.topic] <= shownPerTopic);
    }
    return shown;
}

std::vector<std::string> hiddenFindings(const std::vector<Finding>& findings) {
    std::map<Finding::Topic, std::size_t> counts;
    for (const Finding& finding : findings) {
        ++counts[finding.topic];
    }
    std::vector<std::string> rest;
    for (const auto& [topic, count] : counts) {
        if (count > shownPerTopic) {
            rest.push_back(topicSummary(topic, count - shownPerTopic));
        }
    }
    return rest;
}

// With a limit of 12 and 20 lines, indexes 0 to 10 and 19 are shown: 12 lines, which leaves the 8
// that hiddenLogLines counts.
bool logLineShown(std::size_t index, std::size_t count) {
    return index + 1 < shownLogLines || index + 1 == count;
}

std::string hiddenLogLines(std::size_t count) {
    if (count <= shownLogLines) {
        return {};
    }
    return "[... and " + text::counted(count - shownLogLines, "more line") + " like these]";
}

} // namespace tolvane::check
