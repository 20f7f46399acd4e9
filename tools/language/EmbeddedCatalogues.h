#pragma once
// The catalogues of tools/language/po, compiled by msgfmt at build time and built into the
// program: no file to find at run time.

#include <string_view>

namespace tolvane::language {

// The compiled catalogue of po/NAME.po as it was at build time ("pt_BR" -> the bytes of its MO
// file); empty when there is no such catalogue.
std::string_view embeddedCatalogue(std::string_view name);

} // namespace tolvane::language
