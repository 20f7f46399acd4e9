#pragma once
// A reader that keeps every hook call it is handed: for tests and tools that look at a short
// run's calls after it ended. Its memory grows with the run, so long runs read as they go.

#include "TraceEntry.h"

#include <utility>
#include <vector>

namespace tolvane::sim {

class TraceRecorder : public TraceReader {
  public:
    // Keeps a copy of the call.
    void read(const TraceEntry& entry) override { entries_.push_back(entry); }

    // Every call read so far, in order.
    const std::vector<TraceEntry>& entries() const { return entries_; }
    // Hands over the calls read so far and starts afresh.
    std::vector<TraceEntry> take() { return std::exchange(entries_, {}); }
    // Forgets every call read so far.
    void clear() { entries_.clear(); }

  private:
    std::vector<TraceEntry> entries_;
};

} // namespace tolvane::sim
