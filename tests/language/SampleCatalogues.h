#pragma once
// The catalogue sample.po as msgfmt compiles it, in both byte orders, built into the tests.

#include <string_view>

namespace tolvane::language::test {

// The bytes of "sample-little" or "sample-big" (sample.po compiled with that byte order).
std::string_view sampleCatalogue(std::string_view name);

} // namespace tolvane::language::test
