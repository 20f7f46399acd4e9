#pragma once
// Small PO catalogues for the tests, and reading them where a test wants them read.

#include "PoFile.h"

#include <gtest/gtest.h>

#include <string_view>
#include <variant>

namespace tolvane::language::test {

// The file the text holds; a failure of the calling test when it holds none.
inline PoFile readFixture(std::string_view text) {
    auto read = readPoFile(text);
    if (const auto* error = std::get_if<PoError>(&read)) {
        ADD_FAILURE() << "line " << error->line << ": " << error->message;
        return {};
    }
    return std::get<PoFile>(std::move(read));
}

} // namespace tolvane::language::test
