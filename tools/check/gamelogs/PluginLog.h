#pragma once
// The plugin's own log, Tolvane.log, read back line by line as it streams in: its starts, and
// what the last one logged.

#include "LogStamp.h"
#include "StreamedLines.h"

#include <cstddef>
#include <cstdint>
#include <istream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::check {

// The lines a start rejected, held so that another list of rejections can be compared with
// them in bounded memory: how many, and the sum of their messages' fingerprints.
struct RejectedDigest {
    std::size_t count = 0;
    std::uint64_t sum = 0;

    // Adds one rejection, by the message the plugin logged for it.
    void add(std::string_view message);

    friend bool operator==(const RejectedDigest&, const RejectedDigest&) = default;
};

// How a start read its settings: it opened the file, or logged that it could not.
enum class SettingsAtStart { Read, Missing };

// One start of the plugin's script, and the lines that belong to it: those up to the next start.
struct PluginStart {
    LogStamp stamp;
    SettingsAtStart settings = SettingsAtStart::Read;
    bool loaded = false; // "settings file loaded" followed
    RejectedDigest rejected;
    std::vector<std::string> shownRejected; // the first shownRejections messages, cut short
    std::size_t failures = 0;               // caught failures of a pass
    std::optional<LogStamp> firstFailure;
    std::optional<LogStamp> lastFailure;
    std::size_t noException = 0; // failures that carried no standard exception
};

// How many rejected lines of a start are kept to be shown.
inline constexpr std::size_t shownRejections = 10;

// What a whole log holds.
struct PluginLogSummary {
    std::uint64_t bytes = 0;
    std::size_t starts = 0;
    std::optional<PluginStart> lastStart;
    std::size_t pluginLines = 0;
    std::size_t skippedLines = 0; // lines the plugin did not write: edited, damaged, cut short
};

// The digest of the rejections among these messages, as the plugin would log them.
RejectedDigest rejectedDigestOf(const std::vector<std::string>& messages);

// Adds the message, as the plugin would log it, to the digest when it is a rejection: for
// messages that come one at a time.
void addWhenRejection(RejectedDigest& digest, std::string_view message);

// Sums up a log as its bytes arrive, in chunks of any size, in memory that does not grow with it.
class PluginLogReader {
  public:
    PluginLogReader();
    PluginLogReader(const PluginLogReader&) = delete;
    PluginLogReader& operator=(const PluginLogReader&) = delete;

    // Takes the next bytes of the log.
    void feed(std::string_view bytes);

    // The summary of all bytes fed, once the log has ended.
    PluginLogSummary finish();

  private:
    void take(const StreamedLine& line);

    PluginLogSummary summary_;
    LineStream lines_;
};

// Reads a log to its end, streamed, in memory that does not grow with it. Sets `failed` when a
// read fails part-way (what was read is summed up all the same).
PluginLogSummary readPluginLog(std::istream& in, bool& failed);

} // namespace tolvane::check
