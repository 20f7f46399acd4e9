#pragma once
// Redirecting functions a loaded module imports, by rewriting its import address table.

#include <string_view>

#define WIN32_LEAN_AND_MEAN
#include <windows.h>

namespace tolvane::sim {

// Makes every slot of `module`'s import address table that holds `function` of `library`
// (matched without regard to case, e.g. "msvcrt.dll") point at `replacement`. Returns the
// number of slots rewritten: 0 when the module does not import that function by name.
int redirectImport(HMODULE module, std::string_view library, std::string_view function,
                   const void* replacement);

} // namespace tolvane::sim
