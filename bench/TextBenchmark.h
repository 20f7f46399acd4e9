#pragma once
// What showing a player's bytes costs: a megabyte of a settings file as the terminal report and
// the report page show it, and the examination of its encoding.

namespace tolvane::bench {

void registerTextBenchmarks();

} // namespace tolvane::bench
