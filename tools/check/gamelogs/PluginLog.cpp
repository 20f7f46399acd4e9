#include "PluginLog.h"

#include "SettingsLine.h"
#include "SettingsLoader.h"
#include "SettingsTable.h"
#include "StreamedLines.h"
#include "WindHintController.h"

namespace tolvane::check {

namespace {

// What one line of the log is.
enum class LineKind {
    Foreign,
    Start,
    StartWithoutSettings,
    Loaded,
    Rejected,
    Failure,
    NoException
};

// A rejection's message is the opening, the line and an ending; a line that holds a NUL byte
// leaves only the opening and what comes before that byte, as the log keeps a message only up
// to its first NUL. A last line cut short keeps neither.
bool isRejection(std::string_view head, std::string_view tail, std::uint64_t length, bool ended) {
    if (!head.starts_with(rejectedLineOpening)) {
        return false;
    }
    if (ended) {
        return true;
    }
    for (const std::string_view ending : {formatRejectionEnding, numberRejectionEnding}) {
        if (length >= rejectedLineOpening.size() + ending.size() && tail.ends_with(ending)) {
            return true;
        }
    }
    return false;
}

// The kind of a message: only those the plugin writes, whole, are its own.
LineKind kindOf(std::string_view head, std::string_view tail, std::uint64_t length, bool whole,
                bool ended) {
    static const std::string opening = settingsFileOpeningMessage(settingsFileName.data());
    if (whole) {
        if (head == opening) {
            return LineKind::Start;
        }
        if (head == settingsFileMissingMessage) {
            return LineKind::StartWithoutSettings;
        }
        if (head == settingsFileLoadedMessage) {
            return LineKind::Loaded;
        }
        if (head == passFailureMessage) {
            return LineKind::Failure;
        }
        if (head == noExceptionMessage) {
            return LineKind::NoException;
        }
    }
    return isRejection(head, tail, length, ended) ? LineKind::Rejected : LineKind::Foreign;
}

// Where a line's fingerprint begins: after its stamp, so that it is the message's.
std::size_t afterStamp(std::string_view head) {
    const std::optional<StampedLine> stamped = readLogStamp(head);
    return stamped ? stamped->messageStart : 0;
}

} // namespace

void RejectedDigest::add(std::string_view message) {
    ++count;
    sum += fingerprintOf(message);
}

void addWhenRejection(RejectedDigest& digest, std::string_view message) {
    // The log keeps a message only up to its first NUL byte.
    const std::string_view kept = message.substr(0, message.find('\0'));
    if (isRejection(kept, kept, kept.size(), true)) {
        digest.add(kept);
    }
}

RejectedDigest rejectedDigestOf(const std::vector<std::string>& messages) {
    RejectedDigest digest;
    for (const std::string& message : messages) {
        addWhenRejection(digest, message);
    }
    return digest;
}

PluginLogReader::PluginLogReader()
    : lines_(afterStamp, [this](const StreamedLine& line) { take(line); }) {}

void PluginLogReader::feed(std::string_view bytes) {
    summary_.bytes += bytes.size();
    lines_.feed(bytes);
}

PluginLogSummary PluginLogReader::finish() {
    lines_.finish();
    return summary_;
}

void PluginLogReader::take(const StreamedLine& line) {
    const std::optional<StampedLine> stamped = readLogStamp(line.head);
    if (!stamped) {
        ++summary_.skippedLines;
        return;
    }
    const std::string_view head = std::string_view(line.head).substr(stamped->messageStart);
    const std::uint64_t length = line.length - stamped->messageStart;
    const std::string_view tail = line.whole() ? head : line.tail;
    const LineKind kind = kindOf(head, tail, length, line.whole(), line.ended);
    if (kind == LineKind::Foreign) {
        ++summary_.skippedLines;
        return;
    }
    ++summary_.pluginLines;
    if (kind == LineKind::Start || kind == LineKind::StartWithoutSettings) {
        ++summary_.starts;
        summary_.lastStart = PluginStart{};
        summary_.lastStart->stamp = stamped->stamp;
        summary_.lastStart->settings =
            kind == LineKind::Start ? SettingsAtStart::Read : SettingsAtStart::Missing;
        return;
    }
    if (!summary_.lastStart) {
        return; // a line before any start belongs to none
    }
    PluginStart& start = *summary_.lastStart;
    switch (kind) {
    case LineKind::Loaded:
        start.loaded = true;
        break;
    case LineKind::Rejected:
        start.rejected.count += 1;
        start.rejected.sum += line.fingerprint;
        if (start.shownRejected.size() < shownRejections) {
            start.shownRejected.emplace_back(head);
        }
        break;
    case LineKind::Failure:
        ++start.failures;
        if (!start.firstFailure) {
            start.firstFailure = stamped->stamp;
        }
        start.lastFailure = stamped->stamp;
        break;
    case LineKind::NoException:
        ++start.noException;
        break;
    default:
        break;
    }
}

PluginLogSummary readPluginLog(std::istream& in, bool& failed) {
    PluginLogReader reader;
    std::uint64_t bytes = 0;
    failed = !streamChunks(
        in, [&reader](std::string_view chunk) { reader.feed(chunk); }, bytes);
    return reader.finish();
}

} // namespace tolvane::check
