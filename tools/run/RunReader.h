#pragma once
// What reads a run's calls as they happen: every hook call of the run's last cycle, in order,
// and, for a reader that needs them, that cycle's world, where the run stands and when the
// plugin's script ended.

#include "CallRecord.h"
#include "GameWorld.h"
#include "ScriptEnd.h"

namespace tolvane::run {

// Where a run stands: the plugin loading, running frame by frame, or unloading.
enum class RunPhase { Load, Run, Unload };

class RunReader : public sim::TraceReader {
  public:
    // The cycle whose calls come next runs in `world`, made fresh and not yet met by the
    // plugin; the world outlives the calls. For a reader that looks at what the game shows
    // while the calls come in.
    virtual void enterWorld(const sim::GameWorld& world) { (void)world; }
    // The calls read from now on are made in `phase`. Like read, it must not throw.
    virtual void enterPhase(RunPhase phase) { (void)phase; }
    // The plugin's script ended in the frame just run: no call of it comes any more, though the
    // game runs on until the plugin is unloaded. Like read, it must not throw.
    virtual void endScript(const ScriptEnd& end) { (void)end; }
};

} // namespace tolvane::run
