#pragma once
// The ASI loader's log, asiloader.log, read back for what it says of one plugin: a line
// `ASI: Loading "<path>"` when it begins to load a plugin, then `"<name>" => <address>` when the
// plugin loaded or `"<name>" failed to load` when Windows refused it.

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::check {

// What the loader's log says of the plugin, by its last lines about it.
enum class LoaderOutcome {
    NotNamed,  // the log does not name it
    Loaded,    // "=> address"
    Failed,    // "failed to load"
    NoOutcome, // loading began, and no outcome followed
};

struct LoaderLogSummary {
    LoaderOutcome outcome = LoaderOutcome::NotNamed;
    std::vector<std::string> lines; // its lines about the plugin, the last shownLoaderLines
};

// How many of the loader's lines about the plugin are kept to be shown.
inline constexpr std::size_t shownLoaderLines = 6;

// Reads the loader's log to its end, streamed, for what it says of the plugin file `plugin`
// (matched in any case, as Windows matches names); every other line is ignored. Sets `failed`
// when a read fails part-way.
LoaderLogSummary readLoaderLog(std::istream& in, std::string_view plugin, bool& failed);

} // namespace tolvane::check
