#include "LoadBenchmark.h"

#include "AllocationCount.h"
#include "SettingsDefaults.h"
#include "SettingsLoader.h"
#include "TemporaryFolder.h"

#include <benchmark/benchmark.h>

#include <string>

namespace tolvane::bench {

namespace {

constexpr std::size_t megabyte = std::size_t{1} << 20;

// A well-formed file with CR LF line ends: a header, a comment, the ten settings and one
// setting of a name of its own, over and over until it holds a megabyte.
std::string megabyteSettingsFile() {
    std::string file;
    for (int block = 0; file.size() < megabyte; ++block) {
        file += "[Settings]\r\n; wayfinding wind\r\nEnabled=1\r\nHintDuration=5\r\n"
                "NormalWindSpeed=15\r\nHintWindSpeed=70\r\nEnalbeHintWind=1\r\n"
                "AutomaticallyTriggerHints=1\r\nAutomaticTriggersInterval=40\r\n"
                "AllowInMissions=0\r\nUsePaths=0\r\nDisableWhenRadarIsVisible=1\r\n";
        file += "Waypoint" + std::to_string(block) + "=" + std::to_string(block) + "\r\n";
    }
    return file;
}

void loadMegabyteFile(benchmark::State& state) {
    const tolvane::files::TemporaryFolder scratch("tolvane-bench-");
    const std::string file = megabyteSettingsFile();
    scratch.write("Tolvane.ini", file);
    const tolvane::SettingsStore defaults = tolvane::defaultSettings();
    const std::uint64_t allocationsBefore = allocationCount();
    for (auto _ : state) {
        tolvane::loadSettingsFile("Tolvane.ini", defaults);
    }
    const auto loads = static_cast<double>(state.iterations());
    state.counters["allocs/load"] =
        static_cast<double>(allocationCount() - allocationsBefore) / loads;
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(file.size()));
}

} // namespace

void registerLoadBenchmark() {
    benchmark::RegisterBenchmark("load/settings-1MB", loadMegabyteFile)
        ->Unit(benchmark::kMillisecond);
}

} // namespace tolvane::bench
