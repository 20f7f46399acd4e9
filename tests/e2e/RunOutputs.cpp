/*
 * Turns the files a simulator run left in its folder into values the tests can compare. Text goes
 * from raw bytes to CSV rows to decoded calls, and the filters, number readers and ramp finder
 * then work on those calls. Nothing is cached, so each read opens its file again. A file that
 * can't be opened, an unset run folder or a missing trace column throws, so a broken run can't
 * pass for an empty one.
 */
#include "RunOutputs.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

namespace tolvane::e2e {
namespace {

// Starts with one field, so an empty line gives one empty field. The doubled quote has to be
// tested before the single one, or it would close and reopen the quoting and be lost: "a ""b"",
// c",d gives the fields a "b", c and d. A record must fit on one line, since readCsv cuts at line
// ends first.
std::vector<std::string> splitCsvLine(std::string_view line) {
    std::vector<std::string> fields(1);
    bool quoted = false;
    for (std::size_t index = 0; index < line.size(); ++index) {
        const char character = line[index];
        if (quoted && character == '"' && index + 1 < line.size() && line[index + 1] == '"') {
            fields.back() += '"';
            ++index;
        } else if (character == '"') {
            quoted = !quoted;
        } else if (character == ',' && !quoted) {
            fields.emplace_back();
        } else {
            fields.back() += character;
        }
    }
    return fields;
}

std::vector<std::string> splitWords(const std::string& text) {
    std::istringstream stream(text);
    return {std::istream_iterator<std::string>(stream), std::istream_iterator<std::string>()};
}

// The reference points into the row, so the row must outlive it.
const std::string& field(const CsvRow& row, std::string_view column) {
    const auto found = row.find(column);
    if (found == row.end()) {
        throw std::runtime_error("no column " + std::string(column));
    }
    return found->second;
}

// "12.345" seconds as 12345 milliseconds.
std::int64_t milliseconds(const std::string& seconds) {
    // Dropping the point keeps the time in whole numbers, free of rounding, but relies on exactly
    // three decimals: "1.500" gives 1500, while "1.5" would give 15.
    std::string digits = seconds;
    digits.erase(std::remove(digits.begin(), digits.end(), '.'), digits.end());
    return std::stoll(digits);
}

// The choice is made per function, so it covers both the arguments and the results of a call.
bool carriesFloats(std::string_view function) {
    return function == "setWindSpeed" || function == "setWindDirection" ||
           function == "getWindSpeed" || function == "getEntityPosition" ||
           function == "getTargetPoint";
}

// A "0x..." word as the plugin means it; other text (a text pointer) as it is.
std::string decodeWord(const std::string& word, std::string_view function) {
    if (!word.starts_with("0x")) {
        return word;
    }
    // Only the low 32 bits count, whatever the upper half of the word holds. 0xffffffff becomes
    // "-1", and for a function with floats 0x40000000 becomes "2".
    const auto low = static_cast<std::uint32_t>(std::stoull(word.substr(2), nullptr, 16));
    if (!carriesFloats(function)) {
        return std::to_string(static_cast<std::int32_t>(low));
    }
    // Without a format, to_chars writes the shortest text that reads back as the same float, so a
    // whole speed is "2" and not "2.000000"; the tests compare that text.
    std::array<char, 32> text{};
    const auto [end, error] =
        std::to_chars(text.data(), text.data() + text.size(), std::bit_cast<float>(low));
    return error == std::errc{} ? std::string(text.data(), end) : word;
}

} // namespace

std::string readBytes(const std::filesystem::path& file) {
    // Binary mode keeps "\r\n" as it is, which the log searches of the tests look for.
    std::ifstream stream(file, std::ios::binary);
    if (!stream) {
        throw std::runtime_error(file.string() + ": cannot be read");
    }
    return {std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>()};
}

std::vector<CsvRow> readCsv(const std::filesystem::path& file) {
    std::istringstream lines(readBytes(file));
    std::string line;
    std::getline(lines, line);
    const std::vector<std::string> header = splitCsvLine(line);
    std::vector<CsvRow> rows;
    while (std::getline(lines, line)) {
        const std::vector<std::string> fields = splitCsvLine(line);
        CsvRow row;
        // A short row simply lacks its last columns, which field() later reports by throwing;
        // surplus fields are dropped.
        for (std::size_t column = 0; column < header.size() && column < fields.size(); ++column) {
            row[header[column]] = fields[column];
        }
        rows.push_back(std::move(row));
    }
    return rows;
}

// The folder of the runs comes from the test, so the checks read the runs of whichever build of
// the plugin made them.
std::filesystem::path runFolder(std::string_view run) {
    const char* runs = std::getenv("TOLVANE_E2E_RUNS");
    if (runs == nullptr || *runs == '\0') {
        throw std::runtime_error("TOLVANE_E2E_RUNS names no folder of runs (CTest sets it)");
    }
    return std::filesystem::path(runs) / run;
}

std::vector<Call> readTrace(std::string_view run) {
    std::vector<Call> trace;
    for (const CsvRow& row : readCsv(runFolder(run) / "trace.csv")) {
        const std::string& call = field(row, "call");
        const std::string& function = field(row, "function");
        Call decoded;
        // The position in the whole file. It is copied along by inPhase and named, so calls from
        // different filtered lists can still be ordered against each other.
        decoded.index = trace.size();
        decoded.phase = field(row, "phase");
        decoded.at = milliseconds(field(row, "time_s"));
        // Hooks such as scriptWait have no function and go by the call's own name.
        decoded.name = function.empty() ? call : function;
        const std::vector<std::string> arguments = splitWords(field(row, "arguments"));
        if (call == "scriptWait") {
            decoded.value = arguments.empty() ? "" : arguments.front();
        } else if (call == "nativeCall") {
            decoded.value = field(row, "hash");
            for (const std::string& word : arguments) {
                decoded.arguments.push_back(decodeWord(word, function));
            }
            for (const std::string& word : splitWords(field(row, "result"))) {
                // Several result words are joined by single spaces.
                decoded.result += (decoded.result.empty() ? "" : " ") + decodeWord(word, function);
            }
        }
        trace.push_back(std::move(decoded));
    }
    return trace;
}

std::vector<CsvRow> readLifecycle(std::string_view run) {
    return readCsv(runFolder(run) / "lifecycle.csv");
}

std::vector<Call> inPhase(const std::vector<Call>& trace, std::string_view phase) {
    std::vector<Call> calls;
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(calls),
                 [phase](const Call& call) { return call.phase == phase; });
    return calls;
}

std::vector<Call> named(const std::vector<Call>& trace, std::string_view name) {
    std::vector<Call> calls;
    std::copy_if(trace.begin(), trace.end(), std::back_inserter(calls),
                 [name](const Call& call) { return call.name == name; });
    return calls;
}

double firstArgument(const Call& call) {
    if (call.arguments.empty()) {
        throw std::runtime_error(call.name + " at " + std::to_string(call.at) + " has no argument");
    }
    return std::stod(call.arguments.front());
}

// Throws std::invalid_argument on an empty result, and reads just the first number when there are
// several.
double resultNumber(const Call& call) {
    return std::stod(call.result);
}

bool isWait(const Call& call, int milliseconds) {
    return call.name == "scriptWait" && call.value == std::to_string(milliseconds);
}

// Adjacency is judged in the list passed in, so any other call between two steps ends the ramp.
// Pass a whole phase, not a list already filtered by name.
std::vector<Ramp> findRamps(const std::vector<Call>& trace) {
    const auto isStep = [&trace](std::size_t index) {
        return index + 1 < trace.size() && trace[index].name == "setWindSpeed" &&
               isWait(trace[index + 1], 100);
    };
    std::vector<Ramp> ramps;
    std::size_t index = 0;
    while (index < trace.size()) {
        if (!isStep(index)) {
            ++index;
            continue;
        }
        // Steps follow one another directly: a set, its wait, the next set.
        Ramp ramp{trace[index].index, trace[index + 1].index, trace[index].at, {}, true};
        // Moves by two, over a set and its wait, and stops on the first call that is not a step.
        // With startAt 2000, the second step is expected at 2000 + 1 * 100 = 2100; a late step
        // clears evenlyTimed but stays in the ramp.
        for (; isStep(index); index += 2) {
            const auto expectedAt =
                ramp.startAt + static_cast<std::int64_t>(ramp.speeds.size()) * 100;
            ramp.evenlyTimed = ramp.evenlyTimed && trace[index].at == expectedAt;
            ramp.speeds.push_back(firstArgument(trace[index]));
            ramp.lastIndex = trace[index + 1].index;
        }
        ramps.push_back(std::move(ramp));
    }
    return ramps;
}

std::vector<double> stepsOfHalf(double from, double to) {
    std::vector<double> steps;
    const double step = to > from ? 0.5 : -0.5;
    // Halves are exact in binary, so the end speed is met exactly: 2 to 70 gives 2.5 up to 70, 136
    // steps. Equal speeds give an empty list.
    for (double speed = from + step; to > from ? speed <= to : speed >= to; speed += step) {
        steps.push_back(speed);
    }
    return steps;
}

} // namespace tolvane::e2e
