#pragma once
// One kind of pass, run frame after frame in the stand-in host: by the real plugin, or by the
// floor, a script that makes the same hook calls with no logic of its own.

#include "GameWorld.h"
#include "PassKind.h"
#include "StandInHost.h"
#include "TemporaryFolder.h"

#include <vector>

namespace tolvane::bench {

enum class Driver { Plugin, Floor };

// The hook calls of one pass as the host records them (trace on for that frame only).
using PassCalls = std::vector<tolvane::sim::CallRecord>;

class PassRun {
  public:
    // Sets the host up with a fresh world for this kind of pass, starts the driver's script and
    // runs it past its start-up, so that every later frame is one pass of this kind.
    PassRun(PassKind kind, Driver driver);
    ~PassRun();
    PassRun(const PassRun&) = delete;
    PassRun& operator=(const PassRun&) = delete;

    // Runs one frame: one pass. Keeps timer A from reaching a re-aim where the kind has none,
    // from outside the script, the same for both drivers.
    void runPass();

    // Runs one pass with the trace on and returns its hook calls.
    PassCalls tracePass();

  private:
    tolvane::files::TemporaryFolder scratch_{"tolvane-bench-"};
    tolvane::sim::GameWorld world_;
    Driver driver_;
    int timerAResetInterval_;
    int framesSinceReset_ = 0;
};

} // namespace tolvane::bench
