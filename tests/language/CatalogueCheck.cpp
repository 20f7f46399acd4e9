// catalogue-check: holds the committed template and catalogues to the messages of the code.
//   catalogue-check template SOURCES.pot COMMITTED.pot  the committed template has the messages
//                                                     of the code, no more and no fewer
//   catalogue-check catalogue SOURCES.pot NAME.po       the catalogue has every message of the
//       code and no other, the placeholders of the English in each translation, the language
//       table's Plural-Forms, the space it sets before ":", ";", "?" and "!" (a no-break space in
//       French, none elsewhere) and its decimal mark in every decimal
//   catalogue-check translated SOURCES.pot NAME.po      every message of the code translated
// SOURCES.pot is the template made from the sources now (scripts/messages --template-to).
// Prints each problem on a line of its own, naming the message, and exits 1 when there is one.
// The files are read by GNU gettext's own reader of PO files (libgettextpo), so a catalogue
// means here what it means to msgfmt, which compiles the program's copies.
#include "Language.h"

#include <gettext-po.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using namespace tolvane::language;

// One message of a catalogue or a template.
struct PoEntry {
    std::optional<std::string> context;    // msgctxt
    std::string id;                        // msgid: the English; "" for the header
    std::optional<std::string> idPlural;   // msgid_plural
    std::vector<std::string> translations; // msgstr, or msgstr[0], msgstr[1], ...
    bool fuzzy = false;                    // flagged "#, fuzzy": not shown
};

// A file's messages in their order, the header among them, obsolete ("#~") ones left out; and
// its header's text.
struct PoFile {
    std::vector<PoEntry> entries;
    std::string header;
};

using MessageKey = std::pair<std::optional<std::string>, std::string>; // context, msgid

// The messages of a file by their key, the header left out; obsolete ones are not read.
std::map<MessageKey, PoEntry> messagesOf(const PoFile& file) {
    std::map<MessageKey, PoEntry> messages;
    for (const PoEntry& entry : file.entries) {
        if (!entry.id.empty() || entry.context) {
            messages.emplace(MessageKey{entry.context, entry.id}, entry);
        }
    }
    return messages;
}

// The message as a problem names it: its English, in quotes, with its context.
std::string named(const MessageKey& key) {
    return (key.first ? "[" + *key.first + "] " : std::string()) + "\"" + key.second + "\"";
}

// The "{name}" placeholders of a text.
std::set<std::string> placeholdersOf(std::string_view text) {
    std::set<std::string> names;
    for (std::size_t open = text.find('{'); open != std::string_view::npos;
         open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string_view::npos) {
            break;
        }
        const std::string_view name = text.substr(open + 1, close - open - 1);
        if (!name.empty() && std::ranges::all_of(name, [](char c) {
                return (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
            })) {
            names.emplace(name);
        }
    }
    return names;
}

std::string listedNames(const std::set<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += (text.empty() ? "{" : ", {") + name + "}";
    }
    return text.empty() ? "none" : text;
}

// What is wrong with the placeholders of an entry's translations. A message without a plural
// keeps exactly its English's; each plural form may use only the English forms' placeholders
// and must keep those both forms have (a form for one thing may say "one" for {count}).
std::vector<std::string> placeholderProblems(const PoEntry& entry) {
    std::vector<std::string> problems;
    const std::set<std::string> singular = placeholdersOf(entry.id);
    const std::set<std::string> plural = placeholdersOf(entry.idPlural.value_or(entry.id));
    std::set<std::string> either;
    std::set<std::string> both;
    std::ranges::set_union(singular, plural, std::inserter(either, either.end()));
    std::ranges::set_intersection(singular, plural, std::inserter(both, both.end()));
    for (std::size_t form = 0; form < entry.translations.size(); ++form) {
        const std::string& translation = entry.translations[form];
        if (translation.empty()) {
            continue;
        }
        const std::set<std::string> found = placeholdersOf(translation);
        const bool fits = entry.idPlural ? std::ranges::includes(either, found) &&
                                               std::ranges::includes(found, both)
                                         : found == singular;
        if (!fits) {
            problems.push_back(
                (entry.idPlural ? "form " + std::to_string(form) + " of " : std::string()) +
                "the translation of " + named({entry.context, entry.id}) + " has " +
                listedNames(found) + " where the English has " + listedNames(either));
        }
    }
    return problems;
}

// Where a translation breaks the language's typography: the space before a colon, semicolon,
// question or exclamation mark that ends a clause (followed by a blank, a quote, a bracket or
// the end), and a decimal written with another mark than the language's (one the English
// itself writes, such as a version, is left alone). The colons of "FILE:N:" and of a program's
// own words (--fix, FILE) are no clause's end, and stay as they are.
std::vector<std::string> typographyProblems(const MessageKey& key, const PoEntry& entry,
                                            const LanguageInfo& info) {
    std::vector<std::string> problems;
    constexpr std::string_view noBreakSpace = "\u00A0";
    constexpr std::string_view narrowNoBreakSpace = "\u202F";
    const auto endsClause = [](std::string_view after) {
        return after.empty() || after.starts_with(' ') || after.starts_with('\n') ||
               after.starts_with(')') || after.starts_with('"') || after.starts_with("\u00A0") ||
               after.starts_with("\u00BB") || after.starts_with("\u201C") ||
               after.starts_with("\u201D");
    };
    const auto codeWord = [](std::string_view before) {
        const std::size_t start = before.find_last_of(" \n(");
        const std::string_view word =
            before.substr(start == std::string_view::npos ? 0 : start + 1);
        return !word.empty() && std::ranges::all_of(word, [](char c) {
            return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == ':' || c == '-' ||
                   c == '_';
        });
    };
    const std::string shortName =
        named({key.first, key.second.substr(0, std::min<std::size_t>(key.second.find('\n'), 60))});
    for (const std::string& translation : entry.translations) {
        const std::string_view text = translation;
        for (std::size_t at = 0; at < text.size(); ++at) {
            if (std::string_view(":;?!").find(text[at]) == std::string_view::npos ||
                !endsClause(text.substr(at + 1))) {
                continue;
            }
            const std::string_view before = text.substr(0, at);
            if ((text[at] == ':' && codeWord(before)) || before.ends_with('"') ||
                before.ends_with("\u201E") || before.ends_with("\u00AB\u00A0")) {
                continue; // "FILE:N:", or the mark itself quoted
            }
            const bool noBreak =
                before.ends_with(noBreakSpace) || before.ends_with(narrowNoBreakSpace);
            const bool blank = noBreak || before.ends_with(' ');
            const bool wanted = info.beforeHighPunctuation.empty() ? !blank : noBreak;
            if (!wanted) {
                problems.push_back(
                    "the translation of " + shortName + " has \"" +
                    std::string(text.substr(before.size() > 20 ? before.size() - 20 : 0,
                                            std::min<std::size_t>(before.size(), 20) + 1)) +
                    "\": " +
                    (info.beforeHighPunctuation.empty()
                         ? "no blank belongs before \"" + std::string(1, text[at]) + "\""
                         : "a no-break space belongs before \"" + std::string(1, text[at]) + "\""));
            }
        }
        const char otherMark = info.decimalMark == "," ? '.' : ',';
        for (std::size_t at = 1; at + 1 < text.size(); ++at) {
            const auto digit = [&](std::size_t i) { return text[i] >= '0' && text[i] <= '9'; };
            if (text[at] != otherMark || !digit(at - 1) || !digit(at + 1)) {
                continue;
            }
            std::size_t first = at - 1;
            while (first > 0 && (digit(first - 1) || text[first - 1] == '.')) {
                --first;
            }
            std::size_t last = at + 1;
            while (last + 1 < text.size() && (digit(last + 1) || text[last + 1] == '.')) {
                ++last;
            }
            const std::string_view number = text.substr(first, last - first + 1);
            if (info.decimalMark != "." && number.find(otherMark) != std::string_view::npos &&
                std::ranges::count(number, otherMark) == 1 &&
                entry.id.find(number) == std::string::npos) {
                problems.push_back("the translation of " + shortName + " writes " +
                                   std::string(number) + " with \"" + std::string(1, otherMark) +
                                   "\" where the language's decimal mark is \"" +
                                   std::string(info.decimalMark) + "\"");
            }
            at = last;
        }
    }
    return problems;
}

std::optional<std::string> optionalText(const char* text) {
    return text == nullptr ? std::nullopt : std::optional<std::string>(text);
}

// How many errors the files read so far hold.
std::size_t errorsTold = 0;

// Tells a mistake in a file as gettext's programs do; gettext asks that a fatal one end the
// program.
void tellMistake(int severity, po_message_t, const char* file, std::size_t line, std::size_t, int,
                 const char* text) {
    errorsTold += severity == PO_SEVERITY_WARNING ? 0 : 1;
    std::cout << (file != nullptr ? std::string(file) + ":" : std::string())
              << (file != nullptr && line != static_cast<std::size_t>(-1)
                      ? std::to_string(line) + ": "
                      : std::string(file != nullptr ? " " : ""))
              << text << "\n";
    if (severity == PO_SEVERITY_FATAL_ERROR) {
        std::exit(1);
    }
}

void tellTwoMistakes(int severity, po_message_t first, const char* file1, std::size_t line1,
                     std::size_t column1, int multiline1, const char* text1, po_message_t second,
                     const char* file2, std::size_t line2, std::size_t column2, int multiline2,
                     const char* text2) {
    tellMistake(PO_SEVERITY_WARNING, first, file1, line1, column1, multiline1, text1);
    tellMistake(severity, second, file2, line2, column2, multiline2, text2);
}

// The file's messages; none when it cannot be read or holds mistakes, which are told.
std::optional<PoFile> readFile(const std::filesystem::path& path) {
    static constexpr po_xerror_handler handler{tellMistake, tellTwoMistakes};
    const std::size_t errorsBefore = errorsTold;
    const std::unique_ptr<std::remove_pointer_t<po_file_t>, decltype(&po_file_free)> file(
        po_file_read(path.string().c_str(), &handler), &po_file_free);
    if (!file || errorsTold != errorsBefore) {
        std::cout << path.string() << ": cannot be read\n";
        return std::nullopt;
    }
    PoFile read;
    // A copy of the header, for all its const: libgettextpo makes it with malloc.
    const std::unique_ptr<char, decltype(&std::free)> header(
        const_cast<char*>(po_file_domain_header(file.get(), nullptr)), &std::free);
    read.header = optionalText(header.get()).value_or("");
    const std::unique_ptr<std::remove_pointer_t<po_message_iterator_t>,
                          decltype(&po_message_iterator_free)>
        messages(po_message_iterator(file.get(), nullptr), &po_message_iterator_free);
    for (po_message_t message = po_next_message(messages.get()); message != nullptr;
         message = po_next_message(messages.get())) {
        if (po_message_is_obsolete(message) != 0) {
            continue;
        }
        PoEntry entry{optionalText(po_message_msgctxt(message)),
                      po_message_msgid(message),
                      optionalText(po_message_msgid_plural(message)),
                      {},
                      po_message_is_fuzzy(message) != 0};
        if (!entry.idPlural) {
            entry.translations.emplace_back(po_message_msgstr(message));
        }
        for (int form = 0; entry.idPlural && po_message_msgstr_plural(message, form) != nullptr;
             ++form) {
            entry.translations.emplace_back(po_message_msgstr_plural(message, form));
        }
        read.entries.push_back(std::move(entry));
    }
    return read;
}

// The value of a field of the header ("Plural-Forms" -> "nplurals=2; plural=(n != 1);").
std::optional<std::string> headerField(const PoFile& file, const char* name) {
    const std::unique_ptr<char, decltype(&std::free)> value(
        po_header_field(file.header.c_str(), name), &std::free);
    return optionalText(value.get());
}

// The template's problems: messages of the code it lacks, and messages it has that the code
// no longer has.
std::vector<std::string> templateProblems(const PoFile& sources, const PoFile& committed) {
    std::vector<std::string> problems;
    const auto wanted = messagesOf(sources);
    const auto held = messagesOf(committed);
    for (const auto& [key, entry] : wanted) {
        if (!held.contains(key)) {
            problems.push_back("lacks the message " + named(key) + " of the code");
        } else if (held.at(key).idPlural != entry.idPlural) {
            problems.push_back("has another plural for " + named(key) + " than the code");
        }
    }
    for (const auto& [key, entry] : held) {
        if (!wanted.contains(key)) {
            problems.push_back("has the message " + named(key) + ", which the code no longer has");
        }
    }
    return problems;
}

// The catalogue's problems, as `catalogue-check catalogue` and `translated` tell them.
std::vector<std::string> catalogueProblems(const PoFile& sources, const PoFile& catalogue,
                                           std::string_view catalogueName, bool translations) {
    std::vector<std::string> problems;
    const auto wanted = messagesOf(sources);
    const auto held = messagesOf(catalogue);
    if (translations) {
        for (const auto& [key, entry] : wanted) {
            const auto found = held.find(key);
            if (found == held.end()) {
                continue; // `catalogue` names it
            }
            const PoEntry& translated = found->second;
            if (translated.fuzzy) {
                problems.push_back("the translation of " + named(key) +
                                   " is marked fuzzy: checked by no one yet, so not shown");
            } else if (std::ranges::any_of(translated.translations, &std::string::empty)) {
                problems.push_back("has no translation of " + named(key));
            }
        }
        return problems;
    }
    problems = templateProblems(sources, catalogue);
    for (const auto& [key, entry] : held) {
        const std::vector<std::string> found = placeholderProblems(entry);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    const auto info = std::ranges::find(languages(), catalogueName, &LanguageInfo::catalogueName);
    if (info == languages().end() || catalogueName.empty()) {
        problems.push_back("no language of the table (tools/language/Language.cpp) has the "
                           "catalogue name \"" +
                           std::string(catalogueName) + "\"");
        return problems;
    }
    const std::optional<std::string> pluralForms = headerField(catalogue, "Plural-Forms");
    if (pluralForms != info->pluralForms) {
        problems.push_back("its Plural-Forms header is \"" + pluralForms.value_or("") +
                           "\"; the table of languages says \"" + std::string(info->pluralForms) +
                           "\"");
    }
    for (const auto& [key, entry] : held) {
        const std::vector<std::string> found = typographyProblems(key, entry, *info);
        problems.insert(problems.end(), found.begin(), found.end());
    }
    const std::size_t forms = info->pluralForms[9] - '0'; // "nplurals=N; ..."
    for (const auto& [key, entry] : held) {
        if (entry.idPlural && entry.translations.size() != forms) {
            problems.push_back("the message " + named(key) + " has " +
                               std::to_string(entry.translations.size()) +
                               " plural forms where the language has " + std::to_string(forms));
        }
    }
    return problems;
}

} // namespace

// libgettextpo keeps a few bytes of what it read to the end of the program: its own, which
// LeakSanitizer (the sanitizer build) would report as ours.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libgettextpo\n";
}

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() != 3 || (arguments[0] != "template" && arguments[0] != "catalogue" &&
                                  arguments[0] != "translated")) {
        std::cerr << "usage: catalogue-check template|catalogue|translated SOURCES.pot FILE\n";
        return 2;
    }
    const std::filesystem::path checked = arguments[2];
    const auto sources = readFile(arguments[1]);
    const auto file = readFile(checked);
    if (!sources || !file) {
        return 1;
    }
    const std::vector<std::string> problems =
        arguments[0] == "template" ? templateProblems(*sources, *file)
                                   : catalogueProblems(*sources, *file, checked.stem().string(),
                                                       arguments[0] == "translated");
    for (const std::string& problem : problems) {
        std::cout << checked.filename().string() << ": " << problem << "\n";
    }
    if (!problems.empty() && arguments[0] == "template") {
        std::cout << "Run scripts/messages to bring the template and the catalogues up to date.\n";
    }
    return problems.empty() ? 0 : 1;
}
