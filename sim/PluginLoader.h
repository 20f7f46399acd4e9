#pragma once
// How a run brings the plugin in and takes it out again, as the game does with its library:
// loading runs the library entry, which registers the script and the keyboard handler with the
// stand-in host; unloading runs it again to remove them.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace tolvane::sim {

// What a load gave: the module handle the library entry was called with, or why it failed.
struct PluginLoad {
    std::uint64_t module = 0; // 0 when loading failed
    std::string error;
};

class PluginLoader {
  public:
    virtual ~PluginLoader() = default;
    virtual PluginLoad load() = 0;
    // Unloads what the last successful load loaded.
    virtual void unload() = 0;
};

// The plugin's DLL at `file`, loaded by the system's loader through the stand-in
// ScriptHookRDR2.dll beside this program, its clock imports redirected to the virtual clocks
// right after loading. Only the Windows build has it; elsewhere every load fails and says so.
std::unique_ptr<PluginLoader> pluginLibrary(const std::filesystem::path& file);

} // namespace tolvane::sim
