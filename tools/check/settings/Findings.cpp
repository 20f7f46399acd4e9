#include "Findings.h"

#include "LineDiagnosis.h"
#include "LineText.h"
#include "NameHints.h"
#include "NameWarnings.h"
#include "SettingsTable.h"
#include "ShownLines.h"
#include "TextFormat.h"
#include "Translation.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tolvane::check {

using language::tr;
using language::trn;

namespace {

// A line whose line ends the plugin does not see is spoilt by them; otherwise by its value or
// its shape.
Finding::Topic rejectionTopic(const SettingsLineReading& reading, const FileEncoding& encoding) {
    if (reading.effect == SettingsLineReading::Effect::RejectedNumber) {
        return Finding::Topic::Value;
    }
    return encoding.loneCarriageReturns ? Finding::Topic::Encoding : Finding::Topic::Shape;
}

std::vector<std::string> combinationWarnings(const SettingsStore& settings) {
    const auto value = [&](Setting setting) {
        return settings.at(std::string(builtIn(setting).name));
    };
    std::vector<std::string> warnings;
    if (value(Setting::Enabled) == 0) {
        // TRANSLATORS: "Enabled" is a setting's name: keep it as it is, in quotes.
        warnings.emplace_back(tr("\"Enabled\" is 0: the plugin sets the wind speed to 2 once at "
                                 "start-up and then does nothing"));
    }
    if (value(Setting::EnalbeHintWind) == 0) {
        // TRANSLATORS: "EnalbeHintWind" (so misspelt by the plugin) and "NormalWindSpeed" are
        // settings' names: keep them as they are, in quotes.
        warnings.emplace_back(tr("\"EnalbeHintWind\" is 0: hints never raise the wind, which "
                                 "only points the way at \"NormalWindSpeed\""));
    }
    const std::int32_t interval = value(Setting::AutomaticTriggersInterval);
    const std::int32_t duration = value(Setting::HintDuration);
    if (interval <= duration) {
        warnings.push_back(text::filled(
            // TRANSLATORS: the quoted words are settings' names: keep them as they are, in quotes.
            // {interval} and {duration} are their values.
            tr("\"AutomaticTriggersInterval\" ({interval}) is not longer than \"HintDuration\" "
               "({duration}): once a hint starts it never ends, and the wind stays at "
               "\"HintWindSpeed\""),
            {{"interval", std::to_string(interval)}, {"duration", std::to_string(duration)}}));
    } else if (duration == 0) {
        // TRANSLATORS: the quoted words are settings' names: keep them as they are, in quotes.
        warnings.emplace_back(tr("\"HintDuration\" is 0: a hint ends as soon as the wind has "
                                 "reached \"HintWindSpeed\", and the wind falls straight back"));
    }
    if (value(Setting::HintWindSpeed) == value(Setting::NormalWindSpeed)) {
        warnings.push_back(text::filled(
            // TRANSLATORS: the quoted words are settings' names: keep them as they are, in quotes.
            // {speed} is the value of both.
            tr("\"HintWindSpeed\" equals \"NormalWindSpeed\" ({speed}): hints do "
               "not change the wind speed"),
            {{"speed", std::to_string(value(Setting::NormalWindSpeed))}}));
    }
    return warnings;
}

bool holdsOnlyBlanks(std::string_view bytes) {
    return std::ranges::all_of(
        bytes, [](char byte) { return isBlank(byte) || byte == '\n' || byte == endOfText; });
}

// For each line, the number of the next line that assigns the name it assigns, or 0: found in
// one walk from the end, so that a file of many names costs time in proportion to its lines.
std::vector<std::size_t> nextAssignments(const std::vector<SettingsLineReading>& readings) {
    std::vector<std::size_t> next(readings.size(), 0);
    std::unordered_map<std::string_view, std::size_t> seen;
    for (std::size_t i = readings.size(); i-- > 0;) {
        const SettingsLineReading& line = readings[i];
        if (line.effect != SettingsLineReading::Effect::Assigns) {
            continue;
        }
        const auto [found, fresh] = seen.try_emplace(line.name, i + 1);
        if (!fresh) {
            next[i] = found->second;
            found->second = i + 1;
        }
    }
    return next;
}

} // namespace

std::string_view kindWord(Finding::Kind kind) {
    if (kind == Finding::Kind::Rejected) {
        // TRANSLATORS: marks a finding about a line the plugin rejects, in "Tolvane.ini:3:
        // rejected: ..." and on the report page. One short word.
        return tr("rejected");
    }
    // TRANSLATORS: marks a finding that the plugin ignores something silently, in
    // "Tolvane.ini:3: warning: ..." and on the report page. One short word.
    return tr("warning");
}

std::vector<Finding> findSettingsProblems(std::string_view bytes, const FileEncoding& encoding,
                                          const SettingsFileReading& reading) {
    std::vector<Finding> findings;
    const auto warn = [&](std::size_t line, std::string text, Finding::Topic topic,
                          Finding::Subject subject) {
        findings.push_back({Finding::Kind::Warning, line, std::move(text), topic,
                            Finding::About::File, 1, subject});
    };
    const std::vector<SettingsLineReading>& readings = reading.lineReadings;
    const std::vector<std::size_t> later = nextAssignments(readings);
    const std::vector<std::size_t> shownStarts = shownLineStarts(bytes);
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const std::size_t number = i + 1;
        const SettingsLineReading& line = readings[i];
        if (isRejected(line)) {
            findings.push_back({Finding::Kind::Rejected, number,
                                rejectionReasons(line, reading.lines[i], number),
                                rejectionTopic(line, encoding)});
            continue;
        }
        if (line.effect != SettingsLineReading::Effect::Assigns) {
            continue;
        }
        if (isStoredOnlySetting(line.name)) {
            if (line.value != findBuiltIn(line.name)->value) {
                warn(number, storedOnlyWarning(line.name), Finding::Topic::Other,
                     Finding::Subject::StoredOnly);
            }
        } else if (!isReadSetting(line.name)) {
            warn(number, unreadNameWarning(line.name), Finding::Topic::Name,
                 Finding::Subject::Line);
        }
        if (later[i] != 0) {
            warn(number,
                 text::filled(
                     // TRANSLATORS: {name} is a setting's name as the file writes it, in quotes;
                     // {line} the number of a later line of the file.
                     tr("{name} is set again on line {line}, and only the last line "
                        "counts"),
                     {{"name", quoted(line.name)},
                      {"line", std::to_string(shownStarts[later[i] - 1])}}),
                 Finding::Topic::Other, Finding::Subject::Repeat);
        }
    }
    if (const std::size_t stop = bytes.find(endOfText);
        stop != std::string_view::npos && !holdsOnlyBlanks(bytes.substr(stop))) {
        warn(reading.lines.size(),
             std::string(
                 // TRANSLATORS: 0x1A is a byte's value and Ctrl-Z the keys that type it: keep them.
                 tr("byte 0x1A (Ctrl-Z) ends the text for the plugin, which reads "
                    "nothing after it")),
             Finding::Topic::Other, Finding::Subject::TextAfterEnd);
    }
    for (std::string& text : combinationWarnings(reading.settings)) {
        warn(0, std::move(text), Finding::Topic::Other, Finding::Subject::Settings);
    }
    return findings;
}

Finding utf16Finding(const SettingsFileReading& reading) {
    const auto rejected = static_cast<std::size_t>(std::ranges::count_if(
        reading.lineReadings, [](const SettingsLineReading& line) { return isRejected(line); }));
    if (rejected == 0) {
        return {
            Finding::Kind::Warning,
            0,
            std::string(
                // TRANSLATORS: NUL is the name of the byte 0: keep it. "The note on the encoding"
                // is the paragraph at the top of the report that says what the file's encoding is.
                tr("the plugin cannot read UTF-16: it sees a NUL byte beside every "
                   "character (see the note on the encoding)")),
            Finding::Topic::Encoding,
            Finding::About::File,
            1,
            Finding::Subject::Encoding};
    }
    // The log keeps a message up to its first NUL, which is why its lines look empty.
    const std::size_t lines = reading.lines.size();
    std::string text;
    if (rejected == lines && lines == 1) {
        // TRANSLATORS: NUL is the name of the byte 0: keep it. The file holds one line only.
        text = tr("the plugin cannot read UTF-16: it sees a NUL byte beside every character, "
                  "rejects the one line it cuts the file into, and logs each only up to its "
                  "first NUL (see the note on the encoding)");
    } else if (rejected == lines) {
        text = text::filled(
            // TRANSLATORS: NUL is the name of the byte 0: keep it. {count} is the number of lines,
            // all of the file's; never 1.
            trn("the plugin cannot read UTF-16: it sees a NUL byte beside every character, "
                "rejects all {count} line it cuts the file into, and logs each only up to its "
                "first NUL (see the note on the encoding)",
                "the plugin cannot read UTF-16: it sees a NUL byte beside every character, "
                "rejects all {count} lines it cuts the file into, and logs each only up to its "
                "first NUL (see the note on the encoding)",
                lines),
            {{"count", language::groupedNumber(lines)}});
    } else {
        text = text::filled(
            // TRANSLATORS: NUL is the name of the byte 0: keep it. {rejected} lines of the {count}
            // the file is cut into are rejected; the form is chosen by {count}.
            trn("the plugin cannot read UTF-16: it sees a NUL byte beside every character, "
                "rejects {rejected} of the {count} line it cuts the file into, and logs each only "
                "up to its first NUL (see the note on the encoding)",
                "the plugin cannot read UTF-16: it sees a NUL byte beside every character, "
                "rejects {rejected} of the {count} lines it cuts the file into, and logs each "
                "only up to its first NUL (see the note on the encoding)",
                lines),
            {{"rejected", std::to_string(rejected)}, {"count", language::groupedNumber(lines)}});
    }
    return {Finding::Kind::Rejected, 0,        std::move(text),           Finding::Topic::Encoding,
            Finding::About::File,    rejected, Finding::Subject::Encoding};
}

} // namespace tolvane::check
