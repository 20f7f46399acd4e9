#pragma once
// The PO catalogues of tools/language/po, built into the program: no file to find at run time.

#include <string_view>

namespace tolvane::language {

// The text of the catalogue po/NAME.po as it was at build time ("pt_BR" -> its bytes); empty
// when there is no such catalogue.
std::string_view embeddedCatalogue(std::string_view name);

} // namespace tolvane::language
