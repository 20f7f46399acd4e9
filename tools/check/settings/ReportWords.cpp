#include "ReportWords.h"

#include "TextFormat.h"
#include "Translation.h"

namespace tolvane::check {

std::string settingSource(std::size_t line) {
    if (line == 0) {
        // TRANSLATORS: in the table of settings: the value is the plugin's built-in one.
        return std::string(language::tr("default"));
    }
    return lineWords(line);
}

std::string labelled(std::string_view label, std::string_view text) {
    // TRANSLATORS: a text after what it is about: {label} is "line 5", "rejected" or a quoted
    // line, {text} what is said of it.
    return text::filled(language::tr("{label}: {text}"),
                        {{"label", std::string(label)}, {"text", std::string(text)}});
}

std::string introducing(std::string_view sentence) {
    // TRANSLATORS: ends a sentence that the lines under it continue (a list of changes).
    return text::filled(language::tr("{sentence}:"), {{"sentence", std::string(sentence)}});
}

std::string lineWords(std::size_t line) {
    // TRANSLATORS: where a finding, a repair or a setting's value lies: {line} is a line's
    // number.
    return text::filled(language::tr("line {line}"), {{"line", std::to_string(line)}});
}

std::string_view wholeFileWords() {
    // TRANSLATORS: what a finding or a repair is about: the file as a whole.
    return language::tr("the whole file");
}

std::string_view logHeading() {
    // TRANSLATORS: a heading over the lines of the plugin's log, which stay in English, on the
    // report page and in the window of a double-click. Tolvane.log is the log file's name: keep
    // it as it is.
    return language::tr("What the plugin writes to Tolvane.log");
}

std::string cutMark(std::size_t leftOut) {
    const std::string_view pattern =
        // TRANSLATORS: ends a line of the player's file (or of the log) cut because it is
        // long; {count} is how many bytes were left out. Keep the brackets and the "...".
        language::trn("[... {count} more byte]", "[... {count} more bytes]", leftOut);
    return text::filled(pattern, {{"count", language::groupedNumber(leftOut)}});
}

namespace {

// How many groups of line numbers a list shows before it counts the rest: a sentence stays a
// few lines long, however many lines it is about.
constexpr std::size_t listedLineGroups = 6;

} // namespace

void addLine(std::vector<LineRun>& runs, std::size_t line) {
    if (!runs.empty() && runs.back().last + 1 == line) {
        runs.back().last = line;
    } else {
        runs.push_back({line, line});
    }
}

std::string listedLineNumbers(const std::vector<std::size_t>& lines) {
    std::vector<LineRun> runs;
    for (const std::size_t line : lines) {
        addLine(runs, line);
    }
    return listedLineNumbers(runs);
}

std::string listedLineNumbers(const std::vector<LineRun>& runs) {
    std::vector<std::string> groups;
    std::size_t listed = 0;
    std::size_t lines = 0;
    for (const LineRun& run : runs) {
        lines += run.last - run.first + 1;
        if (groups.size() == listedLineGroups) {
            continue;
        }
        if (run.last - run.first >= 2) {
            groups.push_back(text::filled(
                // TRANSLATORS: a run of line numbers, "3 to 6", in a list of lines.
                tr("{first} to {last}"),
                {{"first", std::to_string(run.first)}, {"last", std::to_string(run.last)}}));
            listed += run.last - run.first + 1;
            continue;
        }
        // A run of two is two groups.
        for (std::size_t line = run.first; line <= run.last && groups.size() < listedLineGroups;
             ++line) {
            groups.push_back(std::to_string(line));
            ++listed;
        }
    }
    if (listed < lines) {
        const std::size_t more = lines - listed;
        // TRANSLATORS: the last item of a list of line numbers, "lines 1 to 4, 7 and 12 more":
        // how many more lines.
        groups.push_back(text::filled(trn("{count} more", "{count} more", more),
                                      {{"count", language::groupedNumber(more)}}));
    }
    return language::listed(groups);
}

} // namespace tolvane::check
