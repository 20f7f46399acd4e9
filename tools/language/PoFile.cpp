/*
 * Turns PO text into a list of messages, going line by line and stopping at the first mistake.
 * Each line is sorted into comment, continued string or keyword; keywords fill one entry in the
 * making, and that entry is checked and moved to the result when the next one starts or the text
 * ends. A pointer to the string last filled lets a line holding only a quoted string extend it.
 * Header fields are then looked up in the msgstr of the entry whose msgid is empty.
 */
#include "PoFile.h"

#include <algorithm>
#include <set>
#include <utility>

namespace tolvane::language {

namespace {

bool isBlank(char byte) {
    return byte == ' ' || byte == '\t';
}

std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isBlank(text.front())) {
        text.remove_prefix(1);
    }
    while (!text.empty() && isBlank(text.back())) {
        text.remove_suffix(1);
    }
    return text;
}

bool isOctalDigit(char byte) {
    return byte >= '0' && byte <= '7';
}

// The value of a hexadecimal digit, or -1.
int hexValue(char byte) {
    if (byte >= '0' && byte <= '9') {
        return byte - '0';
    }
    // Setting bit 0x20 turns 'A'-'F' into 'a'-'f', so one range test serves both cases: 'C' (0x43)
    // becomes 'c' (0x63) and gives 12.
    const char lower = static_cast<char>(byte | 0x20);
    return lower >= 'a' && lower <= 'f' ? lower - 'a' + 10 : -1;
}

// A quoted string read: what it stands for, or why it cannot be read.
struct Unquoted {
    std::string value;
    std::optional<std::string> problem;
};

Unquoted unreadable(std::string problem) {
    return Unquoted{{}, std::move(problem)};
}

// The string a quoted C string stands for: `text` begins with its opening quote and holds
// nothing but blanks after its closing one.
Unquoted unquoted(std::string_view text) {
    if (text.empty() || text.front() != '"') {
        return unreadable("a quoted string was expected");
    }
    std::string value;
    std::size_t at = 1;
    while (at < text.size() && text[at] != '"') {
        if (text[at] != '\\') {
            value += text[at++];
            continue;
        }
        // A backslash as the last character leaves `at` at the end of the text, so it is reported
        // below as a missing closing quote.
        if (++at == text.size()) {
            break;
        }
        const char escaped = text[at++];
        switch (escaped) {
        case 'n':
            value += '\n';
            continue;
        case 't':
            value += '\t';
            continue;
        case 'r':
            value += '\r';
            continue;
        case 'a':
            value += '\a';
            continue;
        case 'b':
            value += '\b';
            continue;
        case 'f':
            value += '\f';
            continue;
        case 'v':
            value += '\v';
            continue;
        case '"':
        case '\\':
        case '\'':
        case '?':
            value += escaped;
            continue;
        case 'x': {
            int code = 0;
            std::size_t digits = 0;
            for (; at < text.size() && hexValue(text[at]) >= 0; ++at, ++digits) {
                // Takes as many digits as follow but keeps the low byte, which also stops a long
                // run from overflowing: \x141 goes 0x1, 0x14, then 0x141 cut to 0x41, 'A'.
                code = (code * 16 + hexValue(text[at])) & 0xFF;
            }
            if (digits == 0) {
                return unreadable("\\x without hexadecimal digits");
            }
            value += static_cast<char>(code);
            continue;
        }
        default:
            if (isOctalDigit(escaped)) {
                int code = escaped - '0';
                // An octal escape has at most three digits, the first already read: \101 goes 1,
                // 8, 65, which is 'A', and a fourth digit would be plain text. Three digits can
                // reach 511, hence the mask below.
                for (int more = 0; more < 2 && at < text.size() && isOctalDigit(text[at]); ++more) {
                    code = code * 8 + (text[at++] - '0');
                }
                value += static_cast<char>(code & 0xFF);
                continue;
            }
            return unreadable(std::string("unknown escape \\") + escaped);
        }
    }
    if (at >= text.size()) {
        return unreadable("the string has no closing quote");
    }
    if (!trimmed(text.substr(at + 1)).empty()) {
        return unreadable("text after the closing quote");
    }
    return Unquoted{std::move(value), std::nullopt};
}

// The key that tells entries apart: their context and their msgid.
std::pair<std::optional<std::string>, std::string> keyOf(const PoEntry& entry) {
    // An absent context and an empty one compare as different, so `msgctxt ""` makes another key
    // than no msgctxt at all.
    return {entry.context, entry.id};
}

// The reading of one file: the entry being read and where its strings go.
class Reader {
  public:
    std::variant<PoFile, PoError> read(std::string_view text);

  private:
    std::optional<PoError> readLine(std::string_view line);
    std::optional<PoError> readKeyword(std::string_view keyword, std::string_view rest);
    std::optional<PoError> finishEntry();
    PoError error(std::string message) const { return PoError{lineNumber_, std::move(message)}; }
    bool entryBegun() const { return entry_.context || entry_.line != 0; }

    PoFile file_;
    PoEntry entry_;
    bool translated_ = false;          // the entry has its msgstr (or msgstr[0])
    bool fuzzyFlag_ = false;           // a "#, fuzzy" stands before the next entry
    std::string* continued_ = nullptr; // where a line of a string alone goes on
    std::size_t lineNumber_ = 0;
    std::set<std::pair<std::optional<std::string>, std::string>> keys_;
};

std::variant<PoFile, PoError> Reader::read(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    while (!text.empty()) {
        ++lineNumber_;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        if (const auto failure = readLine(trimmed(line))) {
            return *failure;
        }
    }
    // No later line closes the last entry, so it is finished here; without this it would be lost,
    // and a msgid at the end without its msgstr would go unnoticed.
    if (const auto failure = finishEntry()) {
        return *failure;
    }
    // file_ is a member, so a plain return would copy every entry into the variant.
    return std::move(file_);
}

std::optional<PoError> Reader::readLine(std::string_view line) {
    if (line.empty() || line.starts_with("#~")) {
        return std::nullopt;
    }
    if (line.starts_with('#')) {
        // A comment after a message's strings belongs to the next message.
        if (translated_) {
            if (const auto failure = finishEntry()) {
                return failure;
            }
        }
        // A comment ends the string before it: a line with only a quoted string must follow a
        // keyword or another such line, not a comment.
        continued_ = nullptr;
        if (line.starts_with("#,")) {
            std::string_view flags = line.substr(2);
            while (!flags.empty()) {
                const std::size_t comma = flags.find(',');
                // The flag adds up over a list such as "#, c-format, fuzzy" and over several flag
                // lines. It waits outside entry_ because the msgid it belongs to usually comes
                // later.
                fuzzyFlag_ = fuzzyFlag_ || trimmed(flags.substr(0, comma)) == "fuzzy";
                flags = comma == std::string_view::npos ? "" : flags.substr(comma + 1);
            }
        }
        return std::nullopt;
    }
    if (line.starts_with('"')) {
        if (continued_ == nullptr) {
            return error("a string with no msgid, msgstr or other keyword before it");
        }
        Unquoted string = unquoted(line);
        if (string.problem) {
            return error(*string.problem);
        }
        *continued_ += string.value;
        return std::nullopt;
    }
    // A keyword ends at a blank or at the quote itself, so `msgid"text"` reads like `msgid
    // "text"`. With neither on the line the rest is empty, and unquoted() reports the string it
    // expected.
    const std::size_t end = line.find_first_of(" \t\"");
    return readKeyword(line.substr(0, end),
                       end == std::string_view::npos ? "" : trimmed(line.substr(end)));
}

std::optional<PoError> Reader::readKeyword(std::string_view keyword, std::string_view rest) {
    Unquoted unquotedString = unquoted(rest);
    if (unquotedString.problem) {
        return error(std::string(keyword) + ": " + *unquotedString.problem);
    }
    std::string& string = unquotedString.value;
    // Once a msgstr has been read, a msgctxt or msgid starts the next message. The finished entry
    // must be stored first, since the checks below count on a fresh entry_.
    if ((keyword == "msgctxt" || keyword == "msgid") && translated_) {
        if (const auto failure = finishEntry()) {
            return failure;
        }
    }
    if (keyword == "msgctxt") {
        // This refuses a second msgctxt for the same message as well as one placed after the
        // msgid.
        if (entryBegun()) {
            return error("msgctxt after the msgid it should stand before");
        }
        entry_.context = std::move(string);
        continued_ = &*entry_.context;
        return std::nullopt;
    }
    if (keyword == "msgid") {
        if (entry_.line != 0) {
            return error("a msgid where the msgstr of the msgid before it should be");
        }
        entry_.id = std::move(string);
        entry_.line = lineNumber_;
        continued_ = &entry_.id;
        return std::nullopt;
    }
    if (entry_.line == 0) {
        return error(std::string(keyword) + " without a msgid before it");
    }
    if (keyword == "msgid_plural") {
        if (entry_.idPlural || translated_) {
            return error("msgid_plural where it cannot stand: after msgid only, once");
        }
        entry_.idPlural = std::move(string);
        continued_ = &*entry_.idPlural;
        return std::nullopt;
    }
    if (keyword == "msgstr") {
        if (entry_.idPlural) {
            return error("msgstr of a message with a plural: msgstr[0], msgstr[1], ... expected");
        }
        if (translated_) {
            return error("a second msgstr for the same msgid");
        }
    } else if (keyword.starts_with("msgstr[") && keyword.ends_with(']')) {
        if (!entry_.idPlural) {
            return error(std::string(keyword) + " of a message without msgid_plural");
        }
        // The number of forms read so far is the next index: after msgstr[0] the size is 1 and
        // only msgstr[1] is accepted, so a gap, a repeat or a wrong order is an error.
        const std::string expected = "msgstr[" + std::to_string(entry_.translations.size()) + "]";
        if (keyword != expected) {
            return error(std::string(keyword) + " where " + expected + " should stand");
        }
    } else {
        return error("unknown keyword \"" + std::string(keyword) + "\"");
    }
    entry_.translations.push_back(std::move(string));
    translated_ = true;
    // Taken after push_back, which may move the earlier strings to new storage and would leave an
    // older pointer dangling.
    continued_ = &entry_.translations.back();
    return std::nullopt;
}

std::optional<PoError> Reader::finishEntry() {
    // The pointer leads into entry_, which is about to be moved away and replaced.
    continued_ = nullptr;
    if (!entryBegun()) {
        return std::nullopt;
    }
    if (!translated_) {
        // An entry begun by msgctxt alone has no msgid line to name, so the line reached so far is
        // given instead.
        return PoError{entry_.line == 0 ? lineNumber_ : entry_.line, "a msgid without its msgstr"};
    }
    if (!keys_.insert(keyOf(entry_)).second) {
        return PoError{entry_.line, "the msgid \"" + entry_.id + "\" a second time"};
    }
    entry_.fuzzy = fuzzyFlag_;
    file_.entries.push_back(std::move(entry_));
    // A moved-from entry keeps its line number, and entryBegun() would take it for a message under
    // way; a new PoEntry sets it back to 0.
    entry_ = PoEntry{};
    translated_ = false;
    fuzzyFlag_ = false;
    return std::nullopt;
}

} // namespace

std::variant<PoFile, PoError> readPoFile(std::string_view text) {
    return Reader{}.read(text);
}

std::optional<std::string> poHeaderField(const PoFile& file, std::string_view name) {
    const auto header = std::ranges::find_if(file.entries, [](const PoEntry& entry) {
        // An empty msgid with a context is an ordinary message, not the header.
        return entry.id.empty() && !entry.context && !entry.translations.empty();
    });
    if (header == file.entries.end()) {
        return std::nullopt;
    }
    std::string_view fields = header->translations.front();
    while (!fields.empty()) {
        const std::size_t end = fields.find('\n');
        const std::string_view field = fields.substr(0, end);
        fields = end == std::string_view::npos ? "" : fields.substr(end + 1);
        const std::size_t colon = field.find(':');
        // The name must match exactly, case included. Only the first colon divides the field, so a
        // Plural-Forms value keeps the colons of its own `? :` rule.
        if (colon != std::string_view::npos && field.substr(0, colon) == name) {
            return std::string(trimmed(field.substr(colon + 1)));
        }
    }
    return std::nullopt;
}

} // namespace tolvane::language
