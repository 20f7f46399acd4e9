#pragma once
// The players' READMEs read as a test reads them: README.txt and its translations beside it, each
// one's lines, sections and settings table.

#include "Language.h"

#include <array>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::docs_test {

// One players' README in release/ and the words its settings table is told by.
struct PlayersReadme {
    language::Language language;
    const char* file;        // its name in release/ and in the download
    const char* tableHeader; // the words of the table's header line, single blanks between
    const char* noEffect;    // how the meaning of a setting that nothing reads begins
};

// README.txt first, then each translation shipped beside it.
inline constexpr std::array<PlayersReadme, 7> playersReadmes{{
    {language::Language::English, "README.txt", "Setting Default Meaning", "No effect"},
    {language::Language::German, "README_DE.txt", "Einstellung Standard Bedeutung", "Ohne Wirkung"},
    {language::Language::French, "README_FR.txt", "Paramètre Par défaut Description", "Sans effet"},
    {language::Language::Spanish, "README_ES.txt", "Ajuste Por defecto Descripción", "Sin efecto"},
    {language::Language::BrazilianPortuguese, "README_PT-BR.txt", "Configuração Padrão Descrição",
     "Sem efeito"},
    {language::Language::Russian, "README_RU.txt", "Настройка По умолчанию Описание",
     "Ни на что не влияет"},
    {language::Language::Polish, "README_PL.txt", "Ustawienie Domyślnie Opis", "Nic nie zmienia"},
}};

// The UTF-8 byte-order mark that opens each translation.
inline constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";

// One row of a settings table.
struct TableRow {
    std::string name;
    std::string value;
    std::string meaning; // words separated by single blanks
    friend bool operator==(const TableRow&, const TableRow&) = default;
};

void PrintTo(const TableRow& row, std::ostream* out);

// A section of a players' README: a heading line underlined by a line of "-".
struct Section {
    std::string heading;
    std::string underline;
};

// The words of `text`, joined by single blanks.
std::string words(const std::string& text);

// Every byte of the file, or a failed expectation and nothing.
std::string fileBytes(const std::string& path);

// The lines of a text, without a byte-order mark at its start or a CR at their ends.
std::vector<std::string> textLines(std::string_view bytes);

// The lines of release/`file`.
std::vector<std::string> readmeLines(const char* file);

// The rows under the line whose words are `header`: a row starts at the third column, its
// meaning goes on in the indented lines below it, and a blank line ends the table.
std::vector<TableRow> playersTable(const std::vector<std::string>& text, std::string_view header);

// The sections in their order: each line of three or more "-" and the line above it.
std::vector<Section> sections(const std::vector<std::string>& text);

// The characters in UTF-8 `text` (its bytes when they are not UTF-8).
std::size_t characterCount(std::string_view text);

} // namespace tolvane::docs_test
