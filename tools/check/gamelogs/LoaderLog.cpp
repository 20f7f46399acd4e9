/*
 * Goes through a loader's log as a stream and works out what it last said of one plugin. Each
 * complete line is stripped of trailing blanks and matched against three forms: loading, loaded
 * and failed. A line that matches replaces the outcome so far and joins a short list of the latest
 * such lines; other lines change nothing. The log is never held whole, so its size does not
 * matter.
 */
#include "LoaderLog.h"

#include "DllHeader.h"
#include "StreamedLines.h"

#include <algorithm>
#include <optional>

namespace tolvane::check {

namespace {

constexpr std::string_view loadingOpening = "ASI: Loading \"";
constexpr std::string_view loadedArrow = " => ";
constexpr std::string_view failedEnding = " failed to load";

// The last component of a Windows or Unix path.
std::string_view fileNameOf(std::string_view path) {
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Compares the last path component alone, so "C:\Game\TOLVANE.ASI" matches "Tolvane.asi" wherever
// the game is installed.
bool namesPlugin(std::string_view path, std::string_view plugin) {
    return sameFileName(fileNameOf(path), plugin);
}

// The matching below looks at the very last character or at an exact ending, which a trailing
// blank would defeat.
std::string_view withoutTrailingBlanks(std::string_view line) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) {
        line.remove_suffix(1);
    }
    return line;
}

// What one line says of the plugin, if anything.
std::optional<LoaderOutcome> lineAbout(std::string_view line, std::string_view plugin) {
    // The size check keeps the opening's own quote from passing as the closing one: for a line of
    // just those 14 characters, the length 14 - 14 - 1 would wrap around.
    if (line.starts_with(loadingOpening) && line.size() > loadingOpening.size() &&
        line.back() == '"') {
        const std::string_view path =
            line.substr(loadingOpening.size(), line.size() - loadingOpening.size() - 1);
        return namesPlugin(path, plugin) ? std::optional(LoaderOutcome::NoOutcome) : std::nullopt;
    }
    if (!line.starts_with('"')) {
        return std::nullopt;
    }
    const std::size_t close = line.find('"', 1);
    if (close == std::string_view::npos || !namesPlugin(line.substr(1, close - 1), plugin)) {
        return std::nullopt;
    }
    // The failure text must be all that follows the quote, while the arrow needs something after
    // it. Any other remainder says nothing of the outcome.
    const std::string_view rest = line.substr(close + 1);
    if (rest == failedEnding) {
        return LoaderOutcome::Failed;
    }
    if (rest.starts_with(loadedArrow) && rest.size() > loadedArrow.size()) {
        return LoaderOutcome::Loaded;
    }
    return std::nullopt;
}

} // namespace

LoaderLogSummary readLoaderLog(std::istream& in, std::string_view plugin, bool& failed) {
    LoaderLogSummary summary;
    LineStream lines([](std::string_view head) { return head.size(); },
                     [&](const StreamedLine& line) {
                         const std::string_view text = withoutTrailingBlanks(line.head);
                         if (!line.whole()) {
                             return; // no line of the loader's is that long
                         }
                         const std::optional<LoaderOutcome> about = lineAbout(text, plugin);
                         if (!about) {
                             return;
                         }
                         // The latest line wins: a new loading line after a failure sets NoOutcome
                         // again until its own result follows.
                         summary.outcome = *about;
                         summary.lines.emplace_back(text);
                         // Dropping the oldest line after each addition keeps the newest
                         // shownLoaderLines, in log order.
                         if (summary.lines.size() > shownLoaderLines) {
                             summary.lines.erase(summary.lines.begin());
                         }
                     });
    std::uint64_t bytes = 0;
    // A failed read is reported through the flag, and the summary still holds what the lines
    // before it said.
    failed = !streamChunks(
        in, [&lines](std::string_view chunk) { lines.feed(chunk); }, bytes);
    lines.finish();
    return summary;
}

} // namespace tolvane::check
