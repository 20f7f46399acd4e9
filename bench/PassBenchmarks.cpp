/*
 * Times passes of the plugin and of the floor, after floorsMatchPlugin has compared a traced pass
 * of each. Every measurement builds its own PassRun and reports time and allocations per pass.
 * Floor runs leave their time in floorNanoseconds, and plugin runs of the same kind divide by it,
 * so the floor has to run first.
 */
#include "PassBenchmarks.h"

#include "AllocationCount.h"
#include "NativeHashes.h"
#include "PassRun.h"

#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <string>

namespace tolvane::bench {

namespace {

using tolvane::sim::CallRecord;
using tolvane::sim::HookCallKind;

// Both the check and the registration walk this list, so a kind left out of it is neither compared
// nor timed.
constexpr std::array passKinds{PassKind::Active, PassKind::ActiveReaim, PassKind::Inactive};

// Nanoseconds per pass of the latest floor run, per kind.
std::map<PassKind, double> floorNanoseconds;

// The text a hashName call points at: the two drivers pass the same text from different places.
bool sameCall(const CallRecord& plugin, const CallRecord& floor) {
    if (plugin.kind != floor.kind || plugin.value != floor.value) {
        return false;
    }
    if (plugin.kind == HookCallKind::GameCall && plugin.value == tolvane::native_hash::hashName) {
        const auto text = [](const CallRecord& entry) {
            return std::string{reinterpret_cast<const char*>(entry.arguments.at(0))};
        };
        return text(plugin) == text(floor);
    }
    // Every other call must agree in all its argument words, so a slightly different heading
    // counts as a different call.
    return plugin.arguments == floor.arguments;
}

bool floorMatchesPlugin(PassKind kind) {
    // Each PassRun is a temporary that ends with its statement: the plugin is detached and the
    // host reset before the floor's run starts on that same host.
    const PassCalls plugin = PassRun(kind, Driver::Plugin).tracePass();
    const PassCalls floor = PassRun(kind, Driver::Floor).tracePass();
    // Equal lengths are settled first, so one index serves both traces below.
    if (plugin.size() != floor.size()) {
        std::fprintf(stderr, "%s pass: the plugin made %zu hook calls, the floor %zu\n",
                     passName(kind).data(), plugin.size(), floor.size());
        return false;
    }
    for (std::size_t i = 0; i < plugin.size(); ++i) {
        if (!sameCall(plugin[i], floor[i])) {
            std::fprintf(stderr, "%s pass: hook call %zu differs (0x%016llX against 0x%016llX)\n",
                         passName(kind).data(), i + 1,
                         static_cast<unsigned long long>(plugin[i].value),
                         static_cast<unsigned long long>(floor[i].value));
            return false;
        }
    }
    return true;
}

void measurePasses(benchmark::State& state, PassKind kind, Driver driver) {
    // The constructor also runs the start-up and warm-up frames, so it has to come before the
    // allocation count and the clock are read.
    PassRun run(kind, driver);
    const std::uint64_t allocationsBefore = allocationCount();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        run.runPass();
    }
    const auto elapsed = std::chrono::steady_clock::now() - start;
    const auto passes = static_cast<double>(state.iterations());
    // An average over all iterations: 2,000,000 ns for 1000 passes gives 2000.
    const double nanoseconds = std::chrono::duration<double, std::nano>(elapsed).count() / passes;
    state.counters["ns/pass"] = nanoseconds;
    state.counters["allocs/pass"] =
        static_cast<double>(allocationCount() - allocationsBefore) / passes;
    if (driver == Driver::Floor) {
        floorNanoseconds[kind] = nanoseconds;
        return;
    }
    // A floor excluded by the benchmark filter leaves no entry, and the ratio is then omitted.
    // With 3000 ns against a floor of 2000 it is 1.5.
    if (const auto floor = floorNanoseconds.find(kind); floor != floorNanoseconds.end()) {
        state.counters["x_floor"] = nanoseconds / floor->second;
    }
}

} // namespace

bool floorsMatchPlugin() {
    for (const PassKind kind : passKinds) {
        if (!floorMatchesPlugin(kind)) {
            return false;
        }
    }
    return true;
}

void registerPassBenchmarks() {
    for (const PassKind kind : passKinds) {
        for (const Driver driver : {Driver::Floor, Driver::Plugin}) {
            const std::string name = "pass/" + std::string{passName(kind)} +
                                     (driver == Driver::Floor ? "/floor" : "/plugin");
            benchmark::RegisterBenchmark(name.c_str(), measurePasses, kind, driver)
                ->Unit(benchmark::kNanosecond);
        }
    }
}

} // namespace tolvane::bench
