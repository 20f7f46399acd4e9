#include "LineDiagnosis.h"

#include "LineText.h"
#include "NameHints.h"
#include "NameWarnings.h"
#include "SettingsTable.h"
#include "TextFormat.h"
#include "Translation.h"

#include <algorithm>
#include <vector>

namespace tolvane::check {

using language::tr;

namespace {

// Whether the name, as its writer meant it (NameWarnings.h, RepairLine.h), is an amount: a
// switch word is then no slip for 1 or 0.
bool isAmountSetting(std::string_view name) {
    const BuiltInSetting* row = spelledSetting(meantName(name));
    return row != nullptr && row->kind == SettingKind::Amount;
}

// Everything wrong with name=value whose value the plugin does not take as a number.
std::vector<std::string> valueProblems(std::string_view line) {
    const std::size_t equals = line.find('=');
    const std::string_view name = line.substr(0, equals);
    std::string_view value = line.substr(equals + 1);
    std::vector<std::string> problems;
    if (const std::size_t end = value.find('\r'); end != std::string_view::npos) {
        problems.emplace_back(
            // TRANSLATORS: why the plugin rejects a line; several are joined.
            tr("the value holds a carriage return that no line feed follows"));
        value = value.substr(0, end);
    }
    if ((!value.empty() && isBlank(value.front())) || (!name.empty() && isBlank(name.back()))) {
        problems.emplace_back(
            // TRANSLATORS: why the plugin rejects a line; several are joined.
            tr("no blanks are allowed around \"=\""));
    }
    std::size_t comment = value.find_first_of(";#");
    comment = std::min(comment, value.find("//"));
    if (comment != std::string_view::npos) {
        problems.emplace_back(
            // TRANSLATORS: why the plugin rejects a line; several are joined.
            tr("no comment may follow a value; put it on a line of its own that "
               "begins with \";\""));
        value = value.substr(0, comment);
    }
    const bool trailingBlank = !value.empty() && isBlank(value.back());
    trimBlanks(value);
    if (trailingBlank && comment == std::string_view::npos && !value.empty()) {
        problems.emplace_back(
            // TRANSLATORS: why the plugin rejects a line; several are joined.
            tr("no blanks are allowed after the value"));
    }
    if (value.starts_with('-') || value.starts_with('+')) {
        problems.emplace_back(
            // TRANSLATORS: why the plugin rejects a line; several are joined.
            tr("the value takes digits only, without a sign"));
        value.remove_prefix(1);
        if (std::ranges::all_of(value, isDigit)) {
            return problems;
        }
    }
    if (isDecimal(value)) {
        problems.emplace_back(
            // TRANSLATORS: why the plugin rejects a line; several are joined.
            tr("the value takes whole numbers only, without a decimal point"));
    } else if (switchWordValue(value) && !isAmountSetting(name)) {
        problems.emplace_back(
            // TRANSLATORS: why the plugin rejects a line; several are joined.
            tr("write 1 for on, 0 for off"));
    } else if (value.empty()) {
        problems.emplace_back(
            // TRANSLATORS: why the plugin rejects a line; several are joined.
            tr("the value is missing"));
    } else if (std::ranges::all_of(value, isDigit)) {
        if (problems.empty()) {
            problems.emplace_back(
                // TRANSLATORS: why the plugin rejects a line; several are joined.
                tr("the value is larger than 2147483647, the most a setting can hold"));
        }
    } else {
        problems.emplace_back(
            // TRANSLATORS: why the plugin rejects a line; several are joined.
            tr("the value takes digits only, from 0 to 2147483647"));
    }
    return problems;
}

// Everything wrong with a line the plugin does not take as name=value.
std::vector<std::string> shapeProblems(std::string_view line, std::size_t number) {
    std::vector<std::string> problems;
    if (line.find('\r') != std::string_view::npos) {
        // The plugin sees several lines of the writer's as one: the rest follows from that.
        problems.emplace_back(
            // TRANSLATORS: why the plugin rejects a line; several are joined.
            tr("the line holds a carriage return that no line feed follows; the "
               "plugin ends lines at line feeds only"));
        return problems;
    }
    std::string_view text = line;
    if (number == 1 && text.starts_with(byteOrderMark)) {
        text.remove_prefix(byteOrderMark.size());
        if (readSettingsLine(text).effect == SettingsLineReading::Effect::None) {
            problems.emplace_back(
                // TRANSLATORS: why the plugin rejects a line; several are joined.
                tr("the byte-order mark before it keeps the plugin from seeing a "
                   "comment or header"));
            return problems;
        }
    }
    const std::size_t first = text.find_first_not_of(blanks);
    const bool hashComment = first != std::string_view::npos && text[first] == '#';
    if (hashComment) {
        problems.emplace_back(
            // TRANSLATORS: why the plugin rejects a line; several are joined.
            tr("\"#\" begins no comment for the plugin; begin comment lines with "
               "\";\""));
    } else if (first != 0 && first != std::string_view::npos &&
               std::string_view{"/;[\\"}.find(text[first]) != std::string_view::npos) {
        problems.push_back(text::filled(
            // TRANSLATORS: {mark} is the byte a comment or header begins with: ";", "/", "[" or
            // "\".
            tr("a comment or header must begin with \"{mark}\" as its very first "
               "byte"),
            {{"mark", std::string(1, text[first])}}));
        return problems;
    }
    const auto equalSigns = static_cast<std::size_t>(std::ranges::count(text, '='));
    if (equalSigns == 0) {
        if (!hashComment && problems.empty()) {
            problems.emplace_back(
                // TRANSLATORS: why the plugin rejects a line; several are joined.
                tr("the line is not of the form name=value"));
        }
    } else if (equalSigns == 1) { // "name=" is the one piece "name"
        problems.emplace_back(
            // TRANSLATORS: why the plugin rejects a line; several are joined.
            tr("the value is missing"));
    } else {
        problems.emplace_back(
            // TRANSLATORS: why the plugin rejects a line; several are joined.
            tr("a setting line takes exactly one \"=\""));
    }
    return problems;
}

std::string sentence(const std::vector<std::string>& problems) {
    return language::clauses(problems);
}

} // namespace

std::string rejectionReasons(const SettingsLineReading& reading, std::string_view line,
                             std::size_t number) {
    if (reading.effect == SettingsLineReading::Effect::RejectedNumber) {
        return sentence(valueProblems(line));
    }
    return sentence(shapeProblems(line, number));
}

} // namespace tolvane::check
