// tolvane-bench: what one controller pass costs in the stand-in host next to the bare hook
// calls it makes, what reading a 1 MB settings file costs, and what showing one costs. Takes
// Google Benchmark's options.
#include "LoadBenchmark.h"
#include "PassBenchmarks.h"
#include "TextBenchmark.h"

#include <benchmark/benchmark.h>

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    // A floor that made other calls than the plugin would be no floor.
    if (!tolvane::bench::floorsMatchPlugin()) {
        return 1;
    }
    tolvane::bench::registerPassBenchmarks();
    tolvane::bench::registerLoadBenchmark();
    tolvane::bench::registerTextBenchmarks();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
