#pragma once
// A line on the terminal about a long exploration, rewritten in place about once a second:
// runs, virtual hours, runs per second, time left, failures so far. Nothing of it is written
// when the output is not a terminal, so logs stay clean.

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>

namespace tolvane::explore {

// How far an exploration has come.
struct ProgressFigures {
    std::uint64_t runs = 0;
    std::uint64_t virtualMilliseconds = 0;
    std::uint64_t failures = 0;
    double elapsedSeconds = 0.0;
};

// The line for these figures; `secondsLeft` is none when nothing tells yet.
std::string progressText(const ProgressFigures& figures, std::optional<double> secondsLeft);

// Seconds left of an exploration limited to `runs` runs or to `seconds` seconds, at the pace
// so far; none before the first run.
std::optional<double> secondsLeft(const ProgressFigures& figures, std::uint64_t runs,
                                  std::optional<double> seconds);

// Whether the program's standard output is a terminal.
bool standardOutputIsTerminal();

class ProgressLine {
  public:
    using Clock = std::chrono::steady_clock;

    // A line on `terminal`, or nothing at all when it is null.
    explicit ProgressLine(std::ostream* terminal) : terminal_(terminal) {}
    // Rewrites the line with `text` when a second has passed since it was last written.
    void show(const std::string& text);
    // Erases the line, so that what comes next starts on a clean one.
    void clear();

  private:
    std::ostream* terminal_;
    std::optional<Clock::time_point> shownAt_;
    std::size_t shownWidth_ = 0;
};

} // namespace tolvane::explore
