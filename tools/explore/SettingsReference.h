#pragma once
// What the plugin must make of a settings file, worked out from the line rules as restated for
// the fuzzer (tests/fuzz/ReferenceRules.h) over a table of the built-in settings of its own.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tolvane::explore {

struct SettingsReference {
    std::map<std::string, std::int32_t> store; // the built-in settings with the accepted lines
    std::vector<std::string> logMessages;      // what loading writes to the log, unstamped

    // The value stored under this name, or -1 when there is none.
    std::int32_t value(const std::string& name) const;
    // On: stored and neither -1 nor 0.
    bool on(const std::string& name) const;
};

// `file`: the settings file's bytes, or none when there is no file.
SettingsReference referenceSettings(const std::optional<std::string>& file);

} // namespace tolvane::explore
