#include "FileFindings.h"

#include "FindingCollector.h"
#include "LineDiagnosis.h"
#include "LineReadings.h"
#include "LineText.h"
#include "NameHints.h"
#include "NameWarnings.h"
#include "SettingsDefaults.h"
#include "SettingsLine.h"
#include "SettingsStore.h"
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

// The name a line that the plugin takes as name=value sets, as the bytes of the line.
std::string_view assignedName(std::string_view line) {
    return line.substr(0, line.find('='));
}

// For each line, whether a later line sets the name it sets: found in one walk, so that a file of
// many names costs time in proportion to its lines.
std::vector<bool> namesSetAgain(std::string_view text) {
    std::vector<bool> again;
    std::unordered_map<std::string_view, std::size_t> last; // each name's last line so far
    forEachLineReading(
        text, [&](const LineSpan&, std::string_view line, const SettingsLineReading& reading) {
            again.push_back(false);
            if (reading.effect != SettingsLineReading::Effect::Assigns) {
                return;
            }
            const auto [found, fresh] = last.try_emplace(assignedName(line), again.size() - 1);
            if (!fresh) {
                again[found->second] = true;
                found->second = again.size() - 1;
            }
        });
    return again;
}

} // namespace

LineFindings findSettingsProblems(std::string_view text, const FileEncoding& encoding,
                                  FindingCollector& findings) {
    const auto warn = [&](std::size_t line, Finding::Topic topic, Finding::Subject subject,
                          auto&& makeText) {
        return findings.add(
            {Finding::Kind::Warning, line, {}, topic, Finding::About::File, 1, subject}, makeText);
    };
    LineFindings lines{{}, namesSetAgain(text), {}};
    lines.aboutLine.assign(lines.setAgain.size(), false);
    const bool fileEndsLinesSo = endsLinesWithCarriageReturns(text);
    SettingsStore settings = defaultSettings(); // only the built-in names: no other is read
    // A shown finding that a name is set again, by the name, until the line that sets it again
    // gives its words their number.
    std::unordered_map<std::string_view, std::size_t> waiting;
    std::size_t number = 0;
    std::size_t nextShown = 1; // the number the line begins on as an editor shows it
    forEachLineReading(
        text, [&](const LineSpan&, std::string_view bytes, const SettingsLineReading& line) {
            const std::size_t i = number++;
            const std::size_t shown = nextShown;
            nextShown += 1 + (breaksAtCarriageReturns(bytes, fileEndsLinesSo)
                                  ? static_cast<std::size_t>(std::ranges::count(bytes, '\r'))
                                  : 0);
            if (isRejected(line)) {
                lines.aboutLine[i] = true;
                findings.add({Finding::Kind::Rejected, number, {}, rejectionTopic(line, encoding)},
                             [&] { return rejectionReasons(line, bytes, number); });
                return;
            }
            if (line.effect != SettingsLineReading::Effect::Assigns) {
                return;
            }
            const std::string_view name = assignedName(bytes);
            if (const auto earlier = waiting.find(name); earlier != waiting.end()) {
                findings.tell(earlier->second,
                              text::filled(
                                  // TRANSLATORS: {name} is a setting's name as the file writes it,
                                  // in quotes; {line} the number of a later line of the file.
                                  tr("{name} is set again on line {line}, and only the last line "
                                     "counts"),
                                  {{"name", quoted(line.name)}, {"line", std::to_string(shown)}}));
                waiting.erase(earlier);
            }
            if (const auto setting = settings.find(line.name); setting != settings.end()) {
                setting->second = line.value;
            }
            if (isStoredOnlySetting(line.name)) {
                if (line.value != findBuiltIn(line.name)->value) {
                    warn(number, Finding::Topic::Other, Finding::Subject::StoredOnly,
                         [&] { return storedOnlyWarning(line.name); });
                }
            } else if (!isReadSetting(line.name)) {
                lines.aboutLine[i] = true;
                warn(number, Finding::Topic::Name, Finding::Subject::Line,
                     [&] { return unreadNameWarning(line.name); });
            }
            if (lines.setAgain[i]) {
                const std::optional<std::size_t> kept =
                    warn(number, Finding::Topic::Other, Finding::Subject::Repeat,
                         [] { return std::string(); });
                if (kept) {
                    waiting.emplace(name, *kept);
                }
            }
        });
    if (const std::size_t stop = text.find(endOfText);
        stop != std::string_view::npos && !holdsOnlyBlanks(text.substr(stop))) {
        lines.textAfterEnd = number;
        warn(number, Finding::Topic::Other, Finding::Subject::TextAfterEnd, [] {
            return std::string(
                // TRANSLATORS: 0x1A is a byte's value and Ctrl-Z the keys that type it: keep them.
                tr("byte 0x1A (Ctrl-Z) ends the text for the plugin, which reads "
                   "nothing after it"));
        });
    }
    for (std::string& warning : combinationWarnings(settings)) {
        warn(0, Finding::Topic::Other, Finding::Subject::Settings,
             [&] { return std::move(warning); });
    }
    return lines;
}

} // namespace tolvane::check
