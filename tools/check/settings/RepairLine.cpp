#include "RepairLine.h"

#include "LineText.h"
#include "NameHints.h"
#include "TextFormat.h"
#include "Translation.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>

namespace tolvane::check {

using language::tr;

namespace {

// The bytes a comment or header line begins with, as the plugin reads it.
constexpr std::string_view commentStarts = "/;[\\";

bool isCommentStart(char byte) {
    return commentStarts.find(byte) != std::string_view::npos;
}

LineRepair unrepaired(Unrepairable why, const BuiltInSetting* setting = nullptr) {
    LineRepair repair;
    repair.outcome = LineRepair::Outcome::Unrepaired;
    repair.why = why;
    repair.setting = setting;
    return repair;
}

LineRepair commentLine(std::string line, std::string fix) {
    LineRepair repair;
    repair.outcome = LineRepair::Outcome::Repaired;
    repair.lines.push_back(std::move(line));
    repair.meant.emplace_back();
    repair.fixes.push_back(std::move(fix));
    return repair;
}

// The setting a name (without blanks around it) is meant to set, and whether that is only the
// checker's suggestion; none when it is close to no setting.
struct MeantSetting {
    const BuiltInSetting* row = nullptr;
    bool suggested = false;
};

MeantSetting meantSetting(std::string_view name) {
    if (const BuiltInSetting* row = spelledSetting(name)) {
        return {row, false};
    }
    if (const auto nearest = nearestKnownName(name)) {
        return {findBuiltIn(*nearest), true};
    }
    return {};
}

// A value after "=", as far as the line's repair goes: the digits meant, or why there are none.
struct MeantValue {
    std::string digits; // empty: `why`
    Unrepairable why = Unrepairable::NotANumber;
    std::string fix; // what was done to get the digits, if anything
};

std::optional<std::int32_t> settingValue(std::string_view digits) {
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc{} || end != digits.data() + digits.size()) {
        return std::nullopt;
    }
    return value;
}

MeantValue meantValue(std::string_view value, const BuiltInSetting& setting) {
    const auto digitsOrTooLarge = [](std::string_view digits, std::string fix) {
        return settingValue(digits) ? MeantValue{std::string(digits), {}, std::move(fix)}
                                    : MeantValue{{}, Unrepairable::TooLarge, {}};
    };
    if (value.empty()) {
        return {{}, Unrepairable::NoValue, {}};
    }
    if (isAllDigits(value)) {
        return digitsOrTooLarge(value, {});
    }
    if (value.size() > 2 && (value.front() == '"' || value.front() == '\'') &&
        value.back() == value.front() && isAllDigits(value.substr(1, value.size() - 2))) {
        return digitsOrTooLarge(value.substr(1, value.size() - 2),
                                std::string(
                                    // TRANSLATORS: what a repair did to a line; several are joined.
                                    tr("the quotes removed")));
    }
    if (value.front() == '-' || value.front() == '+') {
        return {{}, Unrepairable::Signed, {}};
    }
    if (isDecimal(value)) {
        return {{}, Unrepairable::Decimal, {}};
    }
    if (const auto word = switchWordValue(value); word && setting.kind == SettingKind::Switch) {
        const std::string digit = std::to_string(*word);
        return {
            digit,
            {},
            text::filled(
                // TRANSLATORS: what a repair did to a line: {word} is the quoted word the line gave
                // ("yes"), {digit} 1 or 0.
                tr("{word} written as {digit}"), {{"word", quoted(value)}, {"digit", digit}})};
    }
    return {{}, Unrepairable::NotANumber, {}};
}

// The comment after a value: where it begins, and its text after the "#", ";" or "//".
struct TrailingComment {
    std::size_t at = std::string_view::npos;
    std::string_view text;
};

TrailingComment trailingComment(std::string_view value) {
    const std::size_t mark = std::min(value.find_first_of(";#"), value.find("//"));
    if (mark == std::string_view::npos) {
        return {};
    }
    const std::size_t markSize = value[mark] == '/' ? 2 : 1;
    return {mark, value.substr(mark + markSize)};
}

LineRepair repairSetting(std::string_view line) {
    const std::size_t equals = line.find('=');
    std::string_view name = line.substr(0, equals);
    std::string_view value = line.substr(equals + 1);
    std::vector<std::string> fixes;
    if (!name.empty() && isBlank(name.front())) {
        // TRANSLATORS: what a repair did to a line; several are joined.
        fixes.emplace_back(tr("the blanks before the name removed"));
    }
    const bool blanksAroundEquals =
        (!name.empty() && isBlank(name.back())) || (!value.empty() && isBlank(value.front()));
    trimBlanks(name);
    const MeantSetting meant = meantSetting(name);
    if (meant.row == nullptr) {
        return unrepaired(Unrepairable::UnknownName);
    }
    if (meant.suggested) {
        // TRANSLATORS: what a repair did to a line: {name} is the setting's name, in quotes.
        fixes.push_back(text::filled(tr("the name {name}, as the checker suggests"),
                                     {{"name", quoted(meant.row->name)}}));
    } else if (name != meant.row->name) {
        fixes.push_back(text::filled(
            // TRANSLATORS: what a repair did to a line: {name} is the setting's name, in quotes.
            tr("the name spelt {name}"), {{"name", quoted(meant.row->name)}}));
    }
    if (blanksAroundEquals) {
        // TRANSLATORS: what a repair did to a line; several are joined.
        fixes.emplace_back(tr("the blanks around \"=\" removed"));
    }
    const TrailingComment comment = trailingComment(value);
    value = value.substr(0, comment.at);
    if (comment.at == std::string_view::npos && !value.empty() && isBlank(value.back()) &&
        value.find_first_not_of(blanks) != std::string_view::npos) {
        // TRANSLATORS: what a repair did to a line; several are joined.
        fixes.emplace_back(tr("the blanks after the value removed"));
    }
    trimBlanks(value);
    const MeantValue digits = meantValue(value, *meant.row);
    if (digits.digits.empty()) {
        return unrepaired(digits.why, meant.row);
    }
    if (!digits.fix.empty()) {
        fixes.push_back(digits.fix);
    }
    LineRepair repair;
    repair.setting = meant.row;
    if (comment.at != std::string_view::npos) {
        // TRANSLATORS: what a repair did to a line; several are joined.
        fixes.emplace_back(tr("the comment moved to a line of its own above"));
        repair.lines.push_back(";" + std::string(comment.text));
        repair.meant.emplace_back();
    }
    if (fixes.empty()) {
        return repair; // as meant
    }
    repair.outcome = LineRepair::Outcome::Repaired;
    repair.lines.push_back(std::string(meant.row->name) + "=" + digits.digits);
    SettingsLineReading& assignment = repair.meant.emplace_back();
    assignment.effect = SettingsLineReading::Effect::Assigns;
    assignment.name = meant.row->name;
    assignment.value = *settingValue(digits.digits);
    repair.fixes = std::move(fixes);
    repair.needsNames = meant.suggested;
    return repair;
}

} // namespace

LineRepair repairLine(std::string_view line) {
    if (line.empty() || isCommentStart(line.front())) {
        return {};
    }
    const std::size_t first = line.find_first_not_of(blanks);
    if (first == std::string_view::npos) {
        // TRANSLATORS: what a repair did to a line.
        return commentLine("", std::string(tr("the line of blanks emptied")));
    }
    if (line[first] == '#') {
        return commentLine(";" + std::string(line.substr(first + 1)),
                           std::string(
                               // TRANSLATORS: what a repair did to a comment line.
                               tr("begun with \";\" instead of \"#\"")));
    }
    if (isCommentStart(line[first])) {
        return commentLine(std::string(line.substr(first)),
                           std::string(
                               // TRANSLATORS: what a repair did to a comment or header line.
                               tr("the blanks before it removed")));
    }
    switch (std::ranges::count(line, '=')) {
    case 0:
        return unrepaired(Unrepairable::NotNameValue);
    case 1:
        return repairSetting(line);
    default:
        return unrepaired(Unrepairable::SeveralEquals);
    }
}

const BuiltInSetting* lineSetting(std::string_view line) {
    if (line.empty() || isCommentStart(line.front())) {
        return nullptr;
    }
    const std::size_t first = line.find_first_not_of(blanks);
    if (first == std::string_view::npos || line[first] == '#' || isCommentStart(line[first]) ||
        std::ranges::count(line, '=') != 1) {
        return nullptr; // a comment, a line of blanks, or no setting's line at all
    }
    std::string_view name = line.substr(0, line.find('='));
    trimBlanks(name);
    return meantSetting(name).row;
}

std::string unrepairableText(Unrepairable why) {
    switch (why) {
    case Unrepairable::NoValue:
        // TRANSLATORS: why a repair leaves a line as it is.
        return std::string(tr("the value is missing"));
    case Unrepairable::Decimal:
        // TRANSLATORS: why a repair leaves a line as it is.
        return std::string(tr("settings take whole numbers: which one is meant is for you to say"));
    case Unrepairable::Signed:
        // TRANSLATORS: why a repair leaves a line as it is.
        return std::string(tr("settings take no sign: which number is meant is for you to say"));
    case Unrepairable::TooLarge:
        // TRANSLATORS: why a repair leaves a line as it is.
        return std::string(tr("the value is larger than a setting can hold"));
    case Unrepairable::NotANumber:
        // TRANSLATORS: why a repair leaves a line as it is.
        return std::string(tr("the value is no number: which one is meant is for you to say"));
    case Unrepairable::SeveralEquals:
        return std::string(
            // TRANSLATORS: why a repair leaves a line as it is.
            tr("the line has more than one \"=\": what it should be is for you to say"));
    case Unrepairable::NotNameValue:
        return std::string(
            // TRANSLATORS: why a repair leaves a line as it is.
            tr("the line is not of the form name=value: what it should be is for you to say"));
    case Unrepairable::UnknownName:
        // TRANSLATORS: why a repair leaves a line as it is.
        return std::string(tr("the name is no Tolvane setting, nor close to one"));
    case Unrepairable::SetOnSeveralLines:
        return std::string(
            // TRANSLATORS: why a repair leaves a line as it is.
            tr("the setting is given on several lines and only the last counts: keep the one "
               "you mean"));
    case Unrepairable::TextAfterEnd:
        return std::string(
            // TRANSLATORS: why a repair leaves a line as it is.
            tr("the plugin reads nothing after byte 0x1A (Ctrl-Z): delete it if the text after "
               "it should count"));
    case Unrepairable::ForeignFile:
        return std::string(
            // TRANSLATORS: why a repair leaves a line as it is.
            tr("the file does not look like a Tolvane.ini, so nothing in it is repaired"));
    case Unrepairable::NotPlainText:
        return std::string(
            // TRANSLATORS: why a repair leaves a line as it is.
            tr("the file holds bytes that no text written by hand holds (NUL bytes, or a UTF-16 "
               "mark after the UTF-8 one), so nothing in it is repaired"));
    case Unrepairable::Unconfirmed:
        // TRANSLATORS: why a repair leaves a line as it is.
        return std::string(tr("the plugin's own reading did not confirm the repair"));
    }
    return {};
}

} // namespace tolvane::check
