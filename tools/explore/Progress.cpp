/*
 * Turns the figures of an exploration into one line of text and keeps that line current on a
 * terminal. secondsLeft estimates the time that progressText can print, and both depend on their
 * arguments alone. ProgressLine holds the state: when it last wrote and how wide that text was,
 * which show needs for its pacing and its blanks, and clear needs for erasing.
 */
#include "Progress.h"

#include "TextFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ostream>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace tolvane::explore {

namespace {

constexpr auto showEvery = std::chrono::seconds(1);

// Hours, minutes and seconds, as h:mm:ss, or m:ss under an hour.
std::string clockText(double seconds) {
    // Negative times count as 0, then the value is rounded to the nearest second before it is
    // split, so 59.6 gives 1:00 and never 0:60; 3725 gives 1:02:05.
    const auto whole = static_cast<std::uint64_t>(std::llround(std::max(seconds, 0.0)));
    const std::uint64_t hours = whole / 3600;
    char text[32];
    if (hours > 0) {
        std::snprintf(text, sizeof text, "%llu:%02llu:%02llu",
                      static_cast<unsigned long long>(hours),
                      static_cast<unsigned long long>(whole / 60 % 60),
                      static_cast<unsigned long long>(whole % 60));
    } else {
        std::snprintf(text, sizeof text, "%llu:%02llu", static_cast<unsigned long long>(whole / 60),
                      static_cast<unsigned long long>(whole % 60));
    }
    return text;
}

} // namespace

std::string progressText(const ProgressFigures& figures, std::optional<double> secondsLeft) {
    const double rate = figures.elapsedSeconds > 0.0
                            ? static_cast<double>(figures.runs) / figures.elapsedSeconds
                            : 0.0;
    const double hours = static_cast<double>(figures.virtualMilliseconds) / 3'600'000.0;
    return "explore: " + std::to_string(figures.runs) + " runs, " + text::fixed(hours, 1) +
           " virtual hours, " + text::fixed(rate, 1) + " runs/s, " +
           (secondsLeft ? clockText(*secondsLeft) : std::string("?")) + " left, " +
           std::to_string(figures.failures) + (figures.failures == 1 ? " failure" : " failures");
}

std::optional<double> secondsLeft(const ProgressFigures& figures, std::uint64_t runs,
                                  std::optional<double> seconds) {
    if (seconds) {
        return std::max(*seconds - figures.elapsedSeconds, 0.0);
    }
    // Without a finished run there is no pace yet, and the division below would be by zero.
    if (figures.runs == 0 || figures.elapsedSeconds <= 0.0) {
        return std::nullopt;
    }
    // The min keeps the unsigned difference from wrapping when more runs are done than planned.
    // With 50 of 200 runs done in 10 seconds, 150 * 10 / 50 gives 30 seconds left.
    const double runsLeft = static_cast<double>(runs - std::min(runs, figures.runs));
    return runsLeft * figures.elapsedSeconds / static_cast<double>(figures.runs);
}

bool standardOutputIsTerminal() {
#ifdef _WIN32
    return _isatty(_fileno(stdout)) != 0;
#else
    return isatty(fileno(stdout)) != 0;
#endif
}

void ProgressLine::show(const std::string& text) {
    const Clock::time_point now = Clock::now();
    if (terminal_ == nullptr || (shownAt_ && now - *shownAt_ < showEvery)) {
        return;
    }
    // Blanks over what a longer line left behind; a carriage return goes back to its start.
    const std::size_t blanks = shownWidth_ > text.size() ? shownWidth_ - text.size() : 0;
    *terminal_ << '\r' << text << std::string(blanks, ' ') << std::flush;
    shownAt_ = now;
    shownWidth_ = text.size();
}

void ProgressLine::clear() {
    if (terminal_ == nullptr || !shownAt_) {
        return;
    }
    *terminal_ << '\r' << std::string(shownWidth_, ' ') << '\r' << std::flush;
    // With no time kept, the next show writes at once and a second clear does nothing.
    shownAt_.reset();
    shownWidth_ = 0;
}

} // namespace tolvane::explore
