# Writes a C++ file that holds each PO catalogue's bytes and defines embeddedCatalogue()
# (EmbeddedCatalogues.h). The output depends on the files' names and bytes alone, so a build
# is the same from any folder and at any time.
# -D OUTPUT=file.cpp  -D CATALOGUES=a.po|b.po|...
string(REPLACE "|" ";" catalogues "${CATALOGUES}")
set(arrays "")
set(rows "")
foreach(catalogue IN LISTS catalogues)
    get_filename_component(name ${catalogue} NAME_WE)
    string(MAKE_C_IDENTIFIER "${name}" identifier)
    file(READ ${catalogue} bytes HEX)
    string(LENGTH "${bytes}" hex_length)
    math(EXPR size "${hex_length} / 2")
    # Twenty bytes a line, each a character literal: '\xNN', ...
    string(REGEX REPLACE "([0-9a-f][0-9a-f])" "'\\\\x\\1', " bytes "${bytes}")
    string(REPEAT "'[^']+', " 20 twenty_bytes) # CMake's expressions know no {20}
    string(REGEX REPLACE "(${twenty_bytes})" "\\1\n    " bytes "${bytes}")
    string(APPEND arrays "constexpr char catalogue_${identifier}[] = {\n    ${bytes}'\\0'};\n\n")
    string(APPEND rows "    {\"${name}\", {catalogue_${identifier}, ${size}}},\n")
endforeach()
file(CONFIGURE OUTPUT ${OUTPUT}.new @ONLY CONTENT [=[
// Made by tools/language/EmbedCatalogues.cmake from tools/language/po/*.po: do not edit.
#include "EmbeddedCatalogues.h"

#include <utility>

namespace tolvane::language {

namespace {

@arrays@} // namespace

std::string_view embeddedCatalogue(std::string_view name) {
    static constexpr std::pair<std::string_view, std::string_view> catalogues[] = {
@rows@        {"", {}}};
    for (const auto& [catalogueName, text] : catalogues) {
        if (!catalogueName.empty() && catalogueName == name) {
            return text;
        }
    }
    return {};
}

} // namespace tolvane::language
]=])
# Written only when it changed, so that a build after an unchanged catalogue compiles nothing.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
