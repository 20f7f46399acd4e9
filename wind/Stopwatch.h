#pragma once

#include <cstdint>

namespace tolvane {

// Whole seconds of wall-clock time since it was last started. The clock is read only through
// the virtual now(), so a test or a simulation can give it another one.
class Stopwatch {
  public:
    // Current calendar time in whole seconds since the epoch; -1 when it cannot be read.
    virtual std::int64_t now();

    // Starts counting from now; starting a running stopwatch starts it afresh.
    void start();
    // Whole seconds since the last start (negative after the clock was set back), or -1.0 when
    // it was never started.
    double elapsed();

  private:
    std::int64_t startTime = 0; // read only while running
    bool running = false;
};

} // namespace tolvane
