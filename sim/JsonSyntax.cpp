// Where the syntax of a JSON text goes wrong, told as a person would look for it: the line and
// column of the mistake itself (a trailing comma, not the '}' the parser stopped at) and what
// it most likely is.
#include "JsonFields.h"

#include "FieldPath.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <set>

namespace tolvane::sim {
namespace {

bool isBlank(char byte) {
    return byte == ' ' || byte == '\t' || byte == '\n' || byte == '\r';
}

bool isWordByte(char byte) {
    return std::isalnum(static_cast<unsigned char>(byte)) != 0 || byte == '.' || byte == '+' ||
           byte == '-' || byte == '_';
}

// "line L, column C" of a byte offset: both counted from 1, columns in bytes.
std::string placeOf(std::string_view text, std::size_t offset) {
    offset = std::min(offset, text.size());
    const std::string_view before = text.substr(0, offset);
    const std::size_t line = static_cast<std::size_t>(std::ranges::count(before, '\n')) + 1;
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t column =
        lineStart == std::string_view::npos ? offset + 1 : offset - lineStart;
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Where the token that ends just before `end` begins.
std::size_t tokenStart(std::string_view text, std::size_t end) {
    if (end == 0 || end > text.size()) {
        return std::min(end, text.size());
    }
    std::size_t start = end - 1;
    if (text[start] == '"') { // a string: back to its opening quote
        while (start > 0) {
            --start;
            if (text[start] == '"' && (start == 0 || text[start - 1] != '\\')) {
                break;
            }
        }
        return start;
    }
    while (start > 0 && isWordByte(text[start]) && isWordByte(text[start - 1])) {
        --start;
    }
    return start;
}

// The last byte before `offset` that is not blank, or none.
std::optional<std::size_t> previousSignificant(std::string_view text, std::size_t offset) {
    while (offset > 0) {
        --offset;
        if (!isBlank(text[offset])) {
            return offset;
        }
    }
    return std::nullopt;
}

struct Mistake {
    std::size_t at = 0;
    std::string cause;
};

// A string that the line's end cut off: its opening quote is the last one before the error on
// the same line.
Mistake unclosedString(std::string_view text, std::size_t end) {
    const std::string_view before = text.substr(0, end > 0 ? end - 1 : 0); // not the line end
    const std::size_t lineStart = before.rfind('\n');
    const std::size_t quote = before.rfind('"');
    const bool onLine = quote != std::string_view::npos &&
                        (lineStart == std::string_view::npos || quote > lineStart);
    return {onLine ? quote : end, "a missing closing quote: the text that begins here runs on to "
                                  "the end of its line"};
}

// The parser's own words after its " - ", the part that says what it found.
std::string parserWords(std::string_view what) {
    const std::size_t dash = what.find(" - ");
    return std::string(dash == std::string_view::npos ? what : what.substr(dash + 3));
}

// What most likely went wrong where the parser stopped, reading the token at `end`.
Mistake likelyMistake(std::string_view text, std::size_t end, std::string_view what) {
    if (what.find("invalid string: control character") != std::string_view::npos ||
        what.find("missing closing quote") != std::string_view::npos) {
        return unclosedString(text, end);
    }
    const std::size_t start = tokenStart(text, end);
    const char first = start < text.size() ? text[start] : '\0';
    const std::optional<std::size_t> before = previousSignificant(text, start);
    const char last = before ? text[*before] : '\0';
    if (start >= text.size() || what.find("unexpected end of input") != std::string_view::npos) {
        return {text.size(), "the text ends early: a value, '}' or ']' is missing"};
    }
    if (first == '/' || first == '#') {
        return {start, "a comment: JSON has none"};
    }
    if (first == '\'') {
        return {start, "a single quote: JSON's names and texts are in double quotes"};
    }
    if ((first == '}' || first == ']') && last == ',') {
        return {*before,
                std::string("a trailing comma: nothing may follow it before the '") + first + "'"};
    }
    if (what.find("expected ':'") != std::string_view::npos) {
        return {*before + 1, "a missing colon after the name"};
    }
    const bool valueBegins = first == '"' || first == '{' || first == '[' || isWordByte(first);
    const bool valueEnded = last == '"' || last == '}' || last == ']' || isWordByte(last);
    if (valueBegins && valueEnded && what.find("invalid literal") == std::string_view::npos) {
        return {*before + 1, "a missing comma between two values"};
    }
    if (std::isalpha(static_cast<unsigned char>(first)) != 0) {
        return {start, "a word without double quotes: names and texts are in double quotes, "
                       "and the only bare words are true, false and null"};
    }
    return {start, parserWords(what)};
}

// Where the number the parser quotes stands, and what is wrong with it.
std::string tooLargeNumber(std::string_view text, std::string_view what) {
    const std::size_t open = what.find('\'');
    const std::size_t close = what.rfind('\'');
    if (open == std::string_view::npos || close <= open) {
        return std::string(what);
    }
    const std::string_view number = what.substr(open + 1, close - open - 1);
    const std::size_t at = text.find(number);
    return (at == std::string_view::npos ? std::string() : placeOf(text, at) + ": ") +
           "the number " + std::string(number) + " is beyond what a double holds";
}

// Finds the keys given twice in one object as the parser meets them, with the path of each:
// the parser itself would keep the last silently.
class DuplicateKeys {
  public:
    bool operator()(int, Json::parse_event_t event, const Json& parsed) {
        using Event = Json::parse_event_t;
        switch (event) {
        case Event::object_start:
        case Event::array_start:
            containers_.push_back({event == Event::object_start, nextPath(), {}, {}, 0});
            break;
        case Event::object_end:
        case Event::array_end:
            containers_.pop_back();
            break;
        case Event::key:
            key(parsed.get<std::string>());
            break;
        case Event::value:
            nextPath();
            break;
        }
        return true;
    }

    std::vector<ScenarioFinding> found() const { return found_; }

  private:
    struct Container {
        bool object = false;
        std::string path;
        std::set<std::string, std::less<>> keys;
        std::string key;       // an object's member being read
        std::size_t index = 0; // an array's next element
    };

    // The path of the value that begins now, counted in its array.
    std::string nextPath() {
        if (containers_.empty()) {
            return "";
        }
        Container& inside = containers_.back();
        return inside.object ? memberField(inside.path, inside.key)
                             : indexedField(inside.path, inside.index++);
    }

    void key(std::string name) {
        Container& object = containers_.back();
        if (!object.keys.insert(name).second) {
            found_.push_back(
                {memberField(object.path, name), "given twice in the same object, expected once"});
        }
        object.key = std::move(name);
    }

    std::vector<Container> containers_;
    std::vector<ScenarioFinding> found_;
};

} // namespace

ParsedJson parseJson(std::string_view text) {
    try {
        DuplicateKeys duplicates;
        Json document = Json::parse(text.begin(), text.end(), std::ref(duplicates));
        return {std::move(document), std::nullopt, duplicates.found()};
    } catch (const Json::parse_error& error) {
        const Mistake mistake = likelyMistake(text, error.byte, error.what());
        return {Json(),
                ScenarioFinding{"", "not valid JSON: " + placeOf(text, mistake.at) + ": " +
                                        mistake.cause},
                {}};
    } catch (const Json::exception& error) { // a number beyond a double
        return {Json(),
                ScenarioFinding{"", "not valid JSON: " + tooLargeNumber(text, error.what())},
                {}};
    }
}

} // namespace tolvane::sim
