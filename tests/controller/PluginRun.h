#pragma once
// Runs the real plugin in the stand-in host against a simulated world, in a scratch directory
// of its own (where Tolvane.ini is read and Tolvane.log written), and reads back the trace.

#include "GameWorld.h"
#include "NativeHashes.h"
#include "PluginLifecycle.h"
#include "ScratchDirectory.h"
#include "SimPrinters.h"
#include "StandInHost.h"
#include "TraceRecorder.h"

#include <bit>
#include <cstdint>
#include <string>
#include <vector>

namespace controller_test {

using tolvane::sim::CallRecord;
using tolvane::sim::HookCallKind;
using tolvane::sim::Millis;
using tolvane::sim::Scenario;
using tolvane::sim::StandInHost;
namespace native_hash = tolvane::native_hash;

// A player standing at the origin with a target 100 m north set all along, no mission, the
// radar hidden, a calm wind of 5 and 33 ms frames; no settings file unless a test gives one.
inline Scenario standingScenario() {
    Scenario scenario;
    scenario.duration = 600'000;
    scenario.windSpeed = 5.0f;
    scenario.route = {{0.0, 0.0}};
    scenario.targets = {{0, std::nullopt, {0.0, 100.0}}};
    return scenario;
}

// Settings that keep every pass free of ramps: the wind stays at the 2.0 of the start-up.
inline constexpr const char* calmSettings = "EnalbeHintWind=0\nNormalWindSpeed=2\n";

inline float floatArgument(const CallRecord& entry) {
    return std::bit_cast<float>(static_cast<std::uint32_t>(entry.arguments.at(0)));
}

class PluginRun {
  public:
    explicit PluginRun(Scenario scenario) : world_(std::move(scenario)) {
        if (world_.scenario().settingsFile) {
            scratch_.write("Tolvane.ini", *world_.scenario().settingsFile);
        }
        host().reset(&world_);
        host().addReader(recorder_);
        tolvane::attachPlugin(module());
    }
    ~PluginRun() {
        unload();
        host().reset(nullptr);
    }
    PluginRun(const PluginRun&) = delete;
    PluginRun& operator=(const PluginRun&) = delete;

    static StandInHost& host() { return StandInHost::instance(); }
    static hook::ModuleHandle module() {
        return reinterpret_cast<hook::ModuleHandle>(0x7FF6A0000000);
    }

    void runUntil(Millis end) { host().runUntil(end); }
    void unload() {
        if (!unloaded_) {
            tolvane::detachPlugin(module());
            unloaded_ = true;
        }
    }

    tolvane::sim::GameWorld& world() { return world_; }
    std::string log() const { return scratch_.read("Tolvane.log"); }

    // Native calls with this hash, in order (all of them, or those in [from, to)).
    std::vector<CallRecord> natives(std::uint64_t hash, Millis from = 0,
                                    Millis to = INT64_MAX) const {
        std::vector<CallRecord> found;
        for (const CallRecord& entry : recorder_.calls()) {
            if (entry.kind == HookCallKind::GameCall && entry.value == hash && entry.at >= from &&
                entry.at < to) {
                found.push_back(entry);
            }
        }
        return found;
    }

    // Speeds the plugin set in [from, to), in order.
    std::vector<float> speedsSet(Millis from = 0, Millis to = INT64_MAX) const {
        std::vector<float> speeds;
        for (const CallRecord& entry : natives(native_hash::setWindSpeed, from, to)) {
            speeds.push_back(floatArgument(entry));
        }
        return speeds;
    }

    // The hook calls in [from, to), in order, as (kind, value) pairs.
    std::vector<CallRecord> calls(Millis from = 0, Millis to = INT64_MAX) const {
        std::vector<CallRecord> found;
        for (const CallRecord& entry : recorder_.calls()) {
            if (entry.at >= from && entry.at < to) {
                found.push_back(entry);
            }
        }
        return found;
    }

  private:
    ScratchDirectory scratch_;
    tolvane::sim::GameWorld world_;
    tolvane::sim::TraceRecorder recorder_;
    bool unloaded_ = false;
};

} // namespace controller_test
