#pragma once
// The installation in a game folder: whether the plugin, the script hook that loads it and
// the settings file are there, and a plain sentence for each problem.

#include "DllHeader.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::check {

// The plugin's file and that of the script hook that loads it, as the game looks for them.
inline constexpr std::string_view pluginName = "Tolvane.asi";
inline constexpr std::string_view hookName = "ScriptHookRDR2.dll";

// One file the installation needs.
struct InstalledFile {
    std::string_view name; // as the game and the plugin look for it
    std::string_view role; // what it is, for a player
    bool present = false;
    std::string foundAs; // the name in the folder (Windows matches names in any case)
    // For a DLL that is there: whether Windows can load it into the game.
    DllCondition condition = DllCondition::Fine;

    // There, and for a DLL one Windows can load.
    bool usable() const { return present && condition == DllCondition::Fine; }
};

struct Installation {
    InstalledFile plugin;
    InstalledFile hook;
    InstalledFile settings;
    std::vector<std::string> problems; // one plain sentence each, worst first

    // Without the plugin or the script hook, or with one Windows cannot load, nothing of
    // Tolvane runs in the game.
    bool pluginCannotLoad() const { return !plugin.usable() || !hook.usable(); }
};

// Whether a file is in the folder, and for a DLL whether it can be loaded, in a word or two for
// the table of the installation: "here", "missing", "0 bytes".
std::string_view presenceWord(const InstalledFile& file);

// Looks at the files in `folder` (a folder that cannot be listed counts as empty).
Installation checkInstallation(const std::filesystem::path& folder);

} // namespace tolvane::check
