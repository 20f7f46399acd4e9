// Fuzz target: Tolvane.log read as it streams in, in chunks that the input's first byte sizes,
// against the whole log read at once and against a plain reading of each whole line.
#include "LogStamp.h"
#include "PluginLog.h"
#include "SettingsLine.h"
#include "SettingsLoader.h"
#include "SettingsTable.h"
#include "WindHintController.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace tolvane;
using namespace tolvane::check;

// Aborting is how a mismatch reaches the fuzzer: it takes the abort as a crash and keeps the input
// that led to it.
[[noreturn]] void fail(const char* what) {
    std::fprintf(stderr, "plugin_log_fuzzer: %s\n", what);
    std::abort();
}

// What a plain reading of the whole log finds: the same counts the streamed one gives.
struct Plain {
    std::size_t starts = 0;
    std::size_t pluginLines = 0;
    // Lines without a readable stamp, and stamped ones whose message is none of the known ones.
    std::size_t skipped = 0;
    RejectedDigest rejected; // of the last start
    // Pass failures since the last start; like the rejections, they go back to nothing at each new
    // start.
    std::size_t failures = 0;
};

// Whether the message is the opening, a line and one of the endings of a rejection.
bool wholeRejection(std::string_view message) {
    // The opening itself is left to the caller to test. The added sizes keep opening and ending
    // from sharing bytes, so a message too short to hold both is not whole.
    for (const std::string_view ending : {formatRejectionEnding, numberRejectionEnding}) {
        if (message.size() >= rejectedLineOpening.size() + ending.size() &&
            message.ends_with(ending)) {
            return true;
        }
    }
    return false;
}

Plain plainReading(std::string_view log) {
    Plain plain;
    const std::string opening = settingsFileOpeningMessage(settingsFileName.data());
    bool started = false;
    while (!log.empty()) {
        // A last line without LF still counts, while a final LF adds no empty line: "a\nb" gives
        // "a" and "b", "a\n" only "a".
        const std::size_t end = log.find('\n');
        const bool ended = end != std::string_view::npos;
        std::string_view line = log.substr(0, ended ? end : log.size());
        log.remove_prefix(ended ? end + 1 : log.size());
        if (line.ends_with('\r')) {
            line.remove_suffix(1);
        }
        const std::optional<StampedLine> stamped = readLogStamp(line);
        if (!stamped) {
            ++plain.skipped;
            continue;
        }
        const std::string_view message = line.substr(stamped->messageStart);
        const bool start = message == opening || message == settingsFileMissingMessage;
        // A line cut short at the end is a rejection only when it holds one whole.
        const bool rejection =
            message.starts_with(rejectedLineOpening) && (ended || wholeRejection(message));
        const bool known = start || rejection || message == settingsFileLoadedMessage ||
                           message == passFailureMessage || message == noExceptionMessage;
        if (!known) {
            ++plain.skipped;
            continue;
        }
        // Counted even before the first start, though rejections and failures found there are not
        // kept.
        ++plain.pluginLines;
        if (start) {
            ++plain.starts;
            started = true;
            plain.rejected = {};
            plain.failures = 0;
        } else if (started && rejection) {
            plain.rejected.add(message);
        } else if (started && message == passFailureMessage) {
            ++plain.failures;
        }
    }
    return plain;
}

// The chunk must not be 0, or the loop would never advance. The last chunk may be shorter, since
// substr stops at the end of the log.
PluginLogSummary streamed(std::string_view log, std::size_t chunk) {
    PluginLogReader reader;
    for (std::size_t at = 0; at < log.size(); at += chunk) {
        reader.feed(log.substr(at, chunk));
    }
    return reader.finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) {
        return 0;
    }
    // From 1 to 97 bytes, never 0: a first byte of 200 leaves 6 and gives chunks of 7.
    const std::size_t chunk = 1 + data[0] % 97;
    const std::string_view log(reinterpret_cast<const char*>(data) + 1, size - 1);
    // One more than the size puts the whole log in a single chunk and stays above 0 when the log
    // is empty.
    const PluginLogSummary whole = streamed(log, log.size() + 1);
    const PluginLogSummary chunked = streamed(log, chunk);
    if (whole.starts != chunked.starts || whole.skippedLines != chunked.skippedLines ||
        whole.pluginLines != chunked.pluginLines || whole.bytes != log.size() ||
        chunked.bytes != log.size()) {
        fail("the chunks change what the log holds");
    }
    // Presence is compared first, so past that test a last start in one summary means there is one
    // in the other to read.
    if (whole.lastStart.has_value() != chunked.lastStart.has_value() ||
        (whole.lastStart && (whole.lastStart->rejected != chunked.lastStart->rejected ||
                             whole.lastStart->failures != chunked.lastStart->failures ||
                             whole.lastStart->stamp != chunked.lastStart->stamp))) {
        fail("the chunks change the last start");
    }
    // The chunked summary has already matched the whole one, so checking the plain reading against
    // the whole one covers both.
    const Plain plain = plainReading(log);
    if (plain.starts != whole.starts || plain.skipped != whole.skippedLines ||
        plain.pluginLines != whole.pluginLines) {
        fail("the streamed reading counts other lines than a plain one");
    }
    // Without a start there is nothing to compare, as the plain reading then keeps no rejections
    // or failures either.
    if (whole.lastStart && (plain.rejected != whole.lastStart->rejected ||
                            plain.failures != whole.lastStart->failures)) {
        fail("the streamed reading finds other rejections or failures than a plain one");
    }
    return 0;
}
