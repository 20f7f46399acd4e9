/*
 * Shrinks a failing scenario greedily: it changes a copy, runs the failure test on it, and keeps
 * the copy only if the test still gives a time. Passes over the duration, the lists, the settings
 * lines and the plain values repeat until one pass keeps nothing. One Shrinker serves the whole
 * search and holds the run budget and the latest failure time, from which the duration is cut.
 */
#include "Shrink.h"

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

namespace tolvane::explore {

namespace {

using sim::Millis;
using sim::Scenario;

// A run's margin after the failure, so what leads up to it stays whole.
constexpr Millis marginAfterFailure = 1'000;

// Counts the test's runs and remembers when the last kept scenario failed. It holds the test by
// reference, so the test must outlive it.
class Shrinker {
  public:
    Shrinker(const FailureTest& test, int maxRuns) : test_(test), maxRuns_(maxRuns) {}

    // The time at which `candidate` breaks the property, or none when it does not (or the
    // budget is spent).
    std::optional<Millis> failsAt(const Scenario& candidate) {
        // A spent budget looks like a candidate that does not fail. Nothing more is kept then, so
        // the pass under way finishes without further runs and the search ends.
        if (runs_ >= maxRuns_) {
            return std::nullopt;
        }
        ++runs_;
        return test_(candidate);
    }

    // Keeps `candidate` if it still fails.
    bool tryCandidate(Scenario& current, const Scenario& candidate) {
        // An unchanged candidate costs no run and is no progress; otherwise a pass with nothing
        // left to change would still ask for another.
        if (candidate == current) {
            return false;
        }
        if (const std::optional<Millis> at = failsAt(candidate)) {
            current = candidate;
            // Moves along with the scenario, because the failure may now come earlier or later and
            // shrinkDuration cuts relative to it.
            failureAt_ = *at;
            return true;
        }
        return false;
    }

    int runs() const { return runs_; }
    Millis failureAt() const { return failureAt_; }
    // For the first run, which goes through failsAt directly and so does not record its time.
    void setFailureAt(Millis at) { failureAt_ = at; }

  private:
    const FailureTest& test_;
    int maxRuns_;
    int runs_ = 0;
    Millis failureAt_ = 0;
};

// Removes elements of one list: all of them, then each half, then one at a time.
template <typename Item>
bool shrinkList(Shrinker& shrinker, Scenario& current, std::vector<Item> Scenario::*field) {
    bool progress = false;
    // With five elements A to E of which only D matters, the chunks are 5, 2 and 1. Removing all
    // five is refused; by twos, AB goes, CD is refused and E goes; by ones, C goes and D stays. An
    // empty list starts with chunk 0 and costs no run.
    for (std::size_t chunk = (current.*field).size(); chunk >= 1; chunk /= 2) {
        for (std::size_t start = 0; start < (current.*field).size();) {
            Scenario candidate = current;
            auto& items = candidate.*field;
            const std::size_t end = std::min(items.size(), start + chunk);
            items.erase(items.begin() + static_cast<std::ptrdiff_t>(start),
                        items.begin() + static_cast<std::ptrdiff_t>(end));
            if (shrinker.tryCandidate(current, candidate)) {
                progress = true; // the same start now holds the next elements
            } else {
                // The refused chunk stays in the list, so the search steps over it.
                start += chunk;
            }
        }
    }
    return progress;
}

// A run of 60'000 that fails at 12'500 is cut to 13'500. A run that already ends within the margin
// is left as it is.
bool shrinkDuration(Shrinker& shrinker, Scenario& current) {
    Scenario candidate = current;
    candidate.duration = std::min(current.duration, shrinker.failureAt() + marginAfterFailure);
    return shrinker.tryCandidate(current, candidate);
}

// Each line keeps its line feed, and a last line without one stays so: joined again, the pieces
// give the file byte for byte.
std::vector<std::string> settingsLines(const std::string& file) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < file.size()) {
        const std::size_t end = file.find('\n', start);
        const std::size_t stop = end == std::string::npos ? file.size() : end + 1;
        lines.push_back(file.substr(start, stop - start));
        start = stop;
    }
    return lines;
}

// Tries the file without one line at a time. With every line gone the file is empty but still
// there, which is not the same scenario as one without a file.
bool shrinkSettings(Shrinker& shrinker, Scenario& current) {
    if (!current.settingsFile) {
        return false;
    }
    bool progress = false;
    std::vector<std::string> lines = settingsLines(*current.settingsFile);
    for (std::size_t index = 0; index < lines.size();) {
        std::vector<std::string> fewer = lines;
        fewer.erase(fewer.begin() + static_cast<std::ptrdiff_t>(index));
        Scenario candidate = current;
        candidate.settingsFile = std::string();
        for (const std::string& line : fewer) {
            *candidate.settingsFile += line;
        }
        if (shrinker.tryCandidate(current, candidate)) {
            // Keeps the lines in step with the file just kept; the same index now names the next
            // line.
            lines = std::move(fewer);
            progress = true;
        } else {
            ++index;
        }
    }
    return progress;
}

// Plainer values, each kept if the failure stays.
bool simplify(Shrinker& shrinker, Scenario& current) {
    const std::vector<std::function<void(Scenario&)>> plainer{
        [](Scenario& s) {
            s.route.resize(1);
            s.walkingSpeed = 0.0;
        },
        [](Scenario& s) {
            s.route = {{0.0, 0.0}};
        },
        [](Scenario& s) { s.frameLength = 33; },
        [](Scenario& s) { s.frameLength = 100; },
        [](Scenario& s) { s.windSpeed = 0.0f; },
        [](Scenario& s) { s.windDirection = 0.0f; },
        [](Scenario& s) { s.player = 1; },
        [](Scenario& s) { s.start = sim::defaultCalendarStart; },
    };
    bool progress = false;
    for (const auto& change : plainer) {
        Scenario candidate = current;
        change(candidate);
        // The candidate is tried before progress is looked at: the other way round, || would skip
        // the remaining changes after the first success.
        progress = shrinker.tryCandidate(current, candidate) || progress;
    }
    return progress;
}

} // namespace

ShrinkResult shrinkScenario(const Scenario& failing, const FailureTest& failsAt, int maxRuns) {
    Shrinker shrinker(failsAt, maxRuns);
    Scenario current = failing;
    const std::optional<Millis> at = shrinker.failsAt(current);
    // The first run confirms the failure and counts against the budget; if it shows none, the
    // scenario goes back unshrunk.
    if (!at) {
        return {current, shrinker.runs()};
    }
    shrinker.setFailureAt(*at);
    for (bool progress = true; progress;) {
        progress = shrinkDuration(shrinker, current);
        progress = shrinkList(shrinker, current, &Scenario::faults) || progress;
        progress = shrinkList(shrinker, current, &Scenario::windChanges) || progress;
        progress = shrinkList(shrinker, current, &Scenario::frameChanges) || progress;
        progress = shrinkList(shrinker, current, &Scenario::jumps) || progress;
        progress = shrinkList(shrinker, current, &Scenario::keyEvents) || progress;
        progress = shrinkList(shrinker, current, &Scenario::revealHudPresses) || progress;
        progress = shrinkList(shrinker, current, &Scenario::missions) || progress;
        progress = shrinkList(shrinker, current, &Scenario::radarVisible) || progress;
        progress = shrinkList(shrinker, current, &Scenario::targets) || progress;
        progress = shrinkSettings(shrinker, current) || progress;
        progress = simplify(shrinker, current) || progress;
        // Cut once more, since the removals above may have moved the failure to an earlier time.
        progress = shrinkDuration(shrinker, current) || progress;
    }
    return {current, shrinker.runs()};
}

} // namespace tolvane::explore
