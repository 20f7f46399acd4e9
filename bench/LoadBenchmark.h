#pragma once
// Benchmark of the settings start-up's file reading on a file of about one megabyte.

namespace tolvane::bench {

// Registers the load of a 1 MB settings file through the real loader.
void registerLoadBenchmark();

} // namespace tolvane::bench
