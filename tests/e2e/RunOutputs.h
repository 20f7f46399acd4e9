#pragma once
// Reading what tolvane-sim wrote for one run of the plugin's DLL: its CSV files and the
// plugin's log, all in the run's folder.

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::e2e {

// One CSV row, field by column name.
using CsvRow = std::map<std::string, std::string, std::less<>>;

// The rows of a CSV file with a header line; quoted fields may hold commas and doubled quotes.
// Throws std::runtime_error when the file cannot be read.
std::vector<CsvRow> readCsv(const std::filesystem::path& file);

// The whole file as bytes; throws std::runtime_error when it cannot be read.
std::string readBytes(const std::filesystem::path& file);

// Folder of the named run.
std::filesystem::path runFolder(std::string_view run);

// One hook call of trace.csv, its words decoded as the plugin means them: floats for the wind's
// speed and heading, signed 32-bit numbers otherwise.
struct Call {
    std::size_t index = 0; // from 0, in the order of trace.csv
    std::string phase;
    std::int64_t at = 0; // milliseconds
    std::string name;    // hook or game function
    std::string value;   // wait milliseconds, or the hash of a game function
    std::vector<std::string> arguments;
    std::string result; // empty for a call that failed or whose result the plugin ignores
};

// The calls of the run's trace.csv, in order.
std::vector<Call> readTrace(std::string_view run);
// The rows of the run's lifecycle.csv.
std::vector<CsvRow> readLifecycle(std::string_view run);

// The calls of one phase ("load", "run", "unload"), in order.
std::vector<Call> inPhase(const std::vector<Call>& trace, std::string_view phase);
// The calls of one function, in order.
std::vector<Call> named(const std::vector<Call>& trace, std::string_view name);

// The first argument or the result as a number.
double firstArgument(const Call& call);
double resultNumber(const Call& call);

// Whether the call is scriptWait with this many milliseconds.
bool isWait(const Call& call, int milliseconds);

// A speed ramp as the trace shows it: setWindSpeed calls, each followed at once by scriptWait(100)
// and the next one 100 ms later.
struct Ramp {
    std::size_t firstIndex = 0; // index in trace.csv of its first setWindSpeed
    std::size_t lastIndex = 0;  // index in trace.csv of its last scriptWait(100)
    std::int64_t startAt = 0;
    std::vector<double> speeds;
    bool evenlyTimed = true; // every step 100 ms after the one before
};

// Every ramp of the trace, in order.
std::vector<Ramp> findRamps(const std::vector<Call>& trace);

// The speeds from `from` to `to` in steps of 0.5, `from` itself excluded.
std::vector<double> stepsOfHalf(double from, double to);

} // namespace tolvane::e2e
