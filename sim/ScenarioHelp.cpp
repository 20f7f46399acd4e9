// The scenario file's fields as the help shows them, from the table the reader uses.
#include "Scenario.h"

#include "ScenarioSchema.h"

namespace tolvane::sim {
namespace {

constexpr std::size_t nameColumn = 2;
constexpr std::size_t textColumn = 20;
constexpr std::size_t lineWidth = 96;

// The column the last line of `help` has reached.
std::size_t currentColumn(const std::string& help) {
    const std::size_t lineEnd = help.rfind('\n');
    return lineEnd == std::string::npos ? help.size() : help.size() - lineEnd - 1;
}

// Appends `text` at the text column, broken into lines at spaces.
void appendWrapped(std::string& help, std::string_view text) {
    while (!text.empty()) {
        const std::size_t room = lineWidth - std::min(lineWidth - 1, currentColumn(help));
        std::size_t cut = text.size();
        if (cut > room) {
            const std::size_t space = text.substr(0, room).rfind(' ');
            cut = space == std::string_view::npos || space == 0 ? text.find(' ') : space;
            cut = cut == std::string_view::npos ? text.size() : cut;
        }
        help += text.substr(0, cut);
        text.remove_prefix(cut);
        if (!text.empty() && text.front() == ' ') {
            text.remove_prefix(1);
        }
        if (!text.empty()) {
            help += "\n" + std::string(textColumn, ' ');
        }
    }
    help += "\n";
}

// "required", "default X", or nothing for a list (absent: none) or a field that says it itself.
std::string presence(const Field<Scenario>& field, const OrderedJson& defaults) {
    if (field.required) {
        return "; required";
    }
    if (!field.absent.empty()) {
        return "; absent: " + field.absent;
    }
    const auto value = defaults.find(field.name);
    if (value == defaults.end() || value->is_array() || value->is_null()) {
        return "";
    }
    return "; default " + value->dump();
}

} // namespace

std::string scenarioFieldsHelp() {
    const OrderedJson defaults = writeFields(scenarioFields(), Scenario{});
    std::string help;
    for (const Field<Scenario>& field : scenarioFields()) {
        help += std::string(nameColumn, ' ') + field.name;
        help += std::string(textColumn - std::min(textColumn - 1, currentColumn(help)), ' ');
        appendWrapped(help, field.shape + presence(field, defaults));
        help += std::string(textColumn, ' ');
        appendWrapped(help, field.help);
        if (!field.notes.empty()) {
            help += std::string(textColumn, ' ');
            appendWrapped(help, field.notes);
        }
    }
    return help;
}

} // namespace tolvane::sim
