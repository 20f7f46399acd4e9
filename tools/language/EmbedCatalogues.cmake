# Writes a C++ file that holds the bytes of each compiled catalogue (NAME.mo) and defines the
# function that gives them by NAME (EmbeddedCatalogues.h declares the program's). The output
# depends on the files' names and bytes alone, so a build is the same from any folder and at
# any time.
# -D OUTPUT=file.cpp  -D CATALOGUES=a.mo|b.mo|...  -D HEADER=Declaring.h  -D FUNCTION=ns::name
string(REPLACE "|" ";" catalogues "${CATALOGUES}")
string(REGEX MATCH "^(.*)::([^:]+)$" qualified "${FUNCTION}")
set(namespace ${CMAKE_MATCH_1})
set(function ${CMAKE_MATCH_2})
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
    string(APPEND rows "        {\"${name}\", {catalogue_${identifier}, ${size}}},\n")
endforeach()
file(CONFIGURE OUTPUT ${OUTPUT}.new @ONLY CONTENT [=[
// Made by tools/language/EmbedCatalogues.cmake from compiled catalogues: do not edit.
#include "@HEADER@"

#include <utility>

namespace @namespace@ {

namespace {

@arrays@} // namespace

std::string_view @function@(std::string_view name) {
    static constexpr std::pair<std::string_view, std::string_view> catalogues[] = {
@rows@        {"", {}}};
    for (const auto& [catalogueName, bytes] : catalogues) {
        if (!catalogueName.empty() && catalogueName == name) {
            return bytes;
        }
    }
    return {};
}

} // namespace @namespace@
]=])
# Written only when it changed, so that a build after an unchanged catalogue compiles nothing.
file(COPY_FILE ${OUTPUT}.new ${OUTPUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUTPUT}.new)
