// Fuzz target: splitString and isAllDigits against plain restatements of their rules. The
// first byte is the delimiter, the rest the text.
#include "LineRules.h"
#include "SettingsLine.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

[[noreturn]] void fail(const char* what, char delimiter, std::string_view text) {
    std::fprintf(stderr, "split_string_fuzzer: %s (delimiter 0x%02X, %zu bytes of text)\n", what,
                 static_cast<unsigned>(static_cast<unsigned char>(delimiter)), text.size());
    std::abort();
}

// Joining the pieces again gives the text, less one delimiter at its very end.
bool rejoinsToText(const std::vector<std::string>& pieces, char delimiter, std::string_view text) {
    std::string joined;
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        joined += (i == 0 ? "" : std::string(1, delimiter)) + pieces[i];
    }
    if (!text.empty() && text.back() == delimiter) {
        text.remove_suffix(1);
    }
    return joined == text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    const char delimiter = static_cast<char>(data[0]);
    const std::string_view text{reinterpret_cast<const char*>(data) + 1, size - 1};

    const std::vector<std::string> pieces = tolvane::splitString(text, delimiter);
    if (pieces != tolvane::restatement::pieces(text, delimiter)) {
        fail("splitString differs from the reference", delimiter, text);
    }
    if (!rejoinsToText(pieces, delimiter, text)) {
        fail("the pieces do not rejoin to the text", delimiter, text);
    }
    if (tolvane::isAllDigits(text) != tolvane::restatement::digitsOnly(text)) {
        fail("isAllDigits differs from the reference", delimiter, text);
    }
    return 0;
}
