/*
 * Turns the plugin's reading of a settings file into findings, in two ways. findSettingsProblems
 * walks the line readings once, giving a rejected line its reasons and checking an assigning
 * line's name, stored value and later repeats, then adds what concerns the end of the text and the
 * settings in force. utf16Finding sums a whole file up in a single finding instead. Line numbers
 * in findings start at 1, and 0 stands for the file or its settings as a whole.
 */
#include "Findings.h"

#include "LineDiagnosis.h"
#include "LineText.h"
#include "NameHints.h"
#include "NameWarnings.h"
#include "SettingsTable.h"
#include "TextFormat.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace tolvane::check {

namespace {

// A line whose line ends the plugin does not see is spoilt by them; otherwise by its value or
// its shape.
Finding::Topic rejectionTopic(const SettingsLineReading& reading, const FileEncoding& encoding) {
    // Tested first, so a bad number stays a Value finding even in a file with lone carriage
    // returns.
    if (reading.effect == SettingsLineReading::Effect::RejectedNumber) {
        return Finding::Topic::Value;
    }
    return encoding.loneCarriageReturns ? Finding::Topic::Encoding : Finding::Topic::Shape;
}

// Judges the values in force after the whole file is read, so a clash between two lines, or
// between a line and a built-in value, shows up here. The store must hold each setting looked up
// below, whether or not the file sets it.
std::vector<std::string> combinationWarnings(const SettingsStore& settings) {
    const auto value = [&](Setting setting) {
        return settings.at(std::string(builtIn(setting).name));
    };
    std::vector<std::string> warnings;
    if (value(Setting::Enabled) == 0) {
        warnings.emplace_back("\"Enabled\" is 0: the plugin sets the wind speed to 2 once at "
                              "start-up and then does nothing");
    }
    if (value(Setting::EnalbeHintWind) == 0) {
        warnings.emplace_back("\"EnalbeHintWind\" is 0: hints never raise the wind, which "
                              "only points the way at \"NormalWindSpeed\"");
    }
    const std::int32_t interval = value(Setting::AutomaticTriggersInterval);
    const std::int32_t duration = value(Setting::HintDuration);
    // Equal values count too: 30 and 30 gives this warning. It also takes the case of both being
    // 0, so the branch below speaks only when the interval is above a duration of 0.
    if (interval <= duration) {
        warnings.push_back("\"AutomaticTriggersInterval\" (" + std::to_string(interval) +
                           ") is not longer than \"HintDuration\" (" + std::to_string(duration) +
                           "): once a hint starts it never ends, and the wind stays at "
                           "\"HintWindSpeed\"");
    } else if (duration == 0) {
        warnings.emplace_back("\"HintDuration\" is 0: a hint ends as soon as the wind has "
                              "reached \"HintWindSpeed\", and the wind falls straight back");
    }
    if (value(Setting::HintWindSpeed) == value(Setting::NormalWindSpeed)) {
        warnings.push_back("\"HintWindSpeed\" equals \"NormalWindSpeed\" (" +
                           std::to_string(value(Setting::NormalWindSpeed)) +
                           "): hints do not change the wind speed");
    }
    return warnings;
}

// True for empty input as well. The end-of-text byte has to count as blank because the caller
// passes the text from that byte on.
bool holdsOnlyBlanks(std::string_view bytes) {
    return std::ranges::all_of(
        bytes, [](char byte) { return isBlank(byte) || byte == '\n' || byte == endOfText; });
}

// The number of the next line after `number` that assigns `name`, or 0.
std::size_t nextAssignment(const std::vector<SettingsLineReading>& readings, std::size_t number,
                           const std::string& name) {
    const auto later = std::find_if(
        readings.begin() + static_cast<std::ptrdiff_t>(number), readings.end(),
        [&](const SettingsLineReading& other) {
            return other.effect == SettingsLineReading::Effect::Assigns && other.name == name;
        });
    return later == readings.end() ? 0 : static_cast<std::size_t>(later - readings.begin()) + 1;
}

} // namespace

std::vector<Finding> findSettingsProblems(std::string_view bytes, const FileEncoding& encoding,
                                          const SettingsFileReading& reading) {
    std::vector<Finding> findings;
    const auto warn = [&](std::size_t line, std::string text, Finding::Topic topic,
                          Finding::Subject subject) {
        findings.push_back({Finding::Kind::Warning, line, std::move(text), topic,
                            Finding::About::File, 1, subject});
    };
    const std::vector<SettingsLineReading>& readings = reading.lineReadings;
    // `lines` and `lineReadings` run in parallel: index i is the same line in both.
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const std::size_t number = i + 1;
        const SettingsLineReading& line = readings[i];
        if (isRejected(line)) {
            findings.push_back({Finding::Kind::Rejected, number,
                                rejectionReasons(line, reading.lines[i], number),
                                rejectionTopic(line, encoding)});
            // A rejected line sets nothing, so the checks on names and repeats do not apply to it.
            continue;
        }
        if (line.effect != SettingsLineReading::Effect::Assigns) {
            continue;
        }
        if (isStoredOnlySetting(line.name)) {
            // findBuiltIn cannot return null here, since isStoredOnlySetting has just found the
            // row. A line that repeats the built-in value passes without a warning, as it changes
            // nothing.
            if (line.value != findBuiltIn(line.name)->value) {
                warn(number, storedOnlyWarning(line.name), Finding::Topic::Other,
                     Finding::Subject::StoredOnly);
            }
        } else if (!isReadSetting(line.name)) {
            warn(number, unreadNameWarning(line.name), Finding::Topic::Name,
                 Finding::Subject::Line);
        }
        if (const std::size_t later = nextAssignment(readings, number, line.name); later != 0) {
            warn(number,
                 quoted(line.name) + " is set again on line " + std::to_string(later) +
                     ", and only the last line counts",
                 Finding::Topic::Other, Finding::Subject::Repeat);
        }
    }
    // A closing end-of-text byte with only blanks or line feeds behind it loses no settings, so it
    // is not reported.
    if (const std::size_t stop = bytes.find(endOfText);
        stop != std::string_view::npos && !holdsOnlyBlanks(bytes.substr(stop))) {
        warn(reading.lines.size(),
             "byte 0x1A (Ctrl-Z) ends the text for the plugin, which reads nothing after it",
             Finding::Topic::Other, Finding::Subject::TextAfterEnd);
    }
    for (std::string& text : combinationWarnings(reading.settings)) {
        warn(0, std::move(text), Finding::Topic::Other, Finding::Subject::Settings);
    }
    return findings;
}

Finding utf16Finding(const SettingsFileReading& reading) {
    constexpr std::string_view opening =
        "the plugin cannot read UTF-16: it sees a NUL byte beside every character";
    constexpr std::string_view seeNote = " (see the note on the encoding)";
    const auto rejected = static_cast<std::size_t>(std::ranges::count_if(
        reading.lineReadings, [](const SettingsLineReading& line) { return isRejected(line); }));
    // With no line rejected there is no count to tell, so the finding is a mere warning with a
    // count of 1.
    if (rejected == 0) {
        return {Finding::Kind::Warning,
                0,
                std::string(opening) + std::string(seeNote),
                Finding::Topic::Encoding,
                Finding::About::File,
                1,
                Finding::Subject::Encoding};
    }
    const std::size_t lines = reading.lines.size();
    std::string which = std::to_string(rejected) + " of the " + text::counted(lines, "line");
    // At least one line is rejected by now, so "all" never speaks of an empty file.
    if (rejected == lines) {
        which = lines == 1 ? "the one line" : "all " + text::counted(lines, "line");
    }
    // The log keeps a message up to its first NUL, which is why its lines look empty.
    return {Finding::Kind::Rejected,
            0,
            std::string(opening) + ", rejects " + which +
                " it cuts the file into, and logs each only up to its first NUL" +
                std::string(seeNote),
            Finding::Topic::Encoding,
            Finding::About::File,
            rejected,
            Finding::Subject::Encoding};
}

} // namespace tolvane::check
