#pragma once
// A settings file read by the plugin's own loader, with what it logged and what each line did.

#include "SettingsStore.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane {

// What the plugin's line parser did with one line of the file.
struct LineOutcome {
    enum class Kind { Ignored, Assigned, Rejected };
    Kind kind = Kind::Ignored;
    std::string name;       // Assigned: the name, exactly as stored
    std::int32_t value = 0; // Assigned: the value stored
    std::string message;    // Rejected: the log message, without its stamp
};

struct PluginReading {
    std::vector<std::string> log;      // the plugin's log messages for the file, in order
    SettingsStore settings;            // the store the file leaves behind
    std::vector<std::string> lines;    // the lines as the plugin cuts them
    std::vector<LineOutcome> outcomes; // one for each line
};

// Runs the plugin's loader over these bytes as the content of "Tolvane.ini", in a fresh private
// directory that is the current directory meanwhile, so the log lands there and nowhere else.
// Restores the current directory and the settings store as they were before returning, also
// on an exception; throws std::runtime_error (or a filesystem error) when the private
// directory or its log cannot be had.
PluginReading readAsPlugin(std::string_view bytes);

} // namespace tolvane
