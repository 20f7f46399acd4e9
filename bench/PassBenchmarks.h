#pragma once
// Benchmarks of one controller pass in the stand-in host, each next to its floor.

namespace tolvane::bench {

// Checks that each floor makes exactly the hook calls of the plugin's pass of the same kind;
// prints the first difference and returns false otherwise.
bool floorsMatchPlugin();

// Registers, per kind of pass, the floor and then the plugin, so each plugin row can report
// its ratio to the floor measured just before it.
void registerPassBenchmarks();

} // namespace tolvane::bench
