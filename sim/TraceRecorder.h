#pragma once
// A reader that keeps every hook call it is handed: for tests and tools that look at a short
// run's calls after it ended. Its memory grows with the run, so long runs read as they go.

#include "CallRecord.h"

#include <utility>
#include <vector>

namespace tolvane::sim {

class TraceRecorder : public TraceReader {
  public:
    // Keeps a copy of the call.
    void read(const CallRecord& call) override { calls_.push_back(call); }

    // Every call read so far, in order.
    const std::vector<CallRecord>& calls() const { return calls_; }
    // Hands over the calls read so far and starts afresh.
    std::vector<CallRecord> take() { return std::exchange(calls_, {}); }
    // Forgets every call read so far.
    void clear() { calls_.clear(); }

  private:
    std::vector<CallRecord> calls_;
};

} // namespace tolvane::sim
