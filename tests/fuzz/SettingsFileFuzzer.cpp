// Fuzz target: any bytes as Tolvane.ini, read by the real loader over the built-in settings.
// Afterwards the store and the log must be exactly what the line rules say.
#include "FuzzDirectory.h"
#include "SettingsDefaults.h"
#include "SettingsLoader.h"
#include "SettingsReference.h"
#include "SettingsStore.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>
#include <unistd.h>

namespace {

constexpr const char* settingsFile = "Tolvane.ini";
constexpr const char* logFile = "Tolvane.log";
constexpr std::string_view lineEnd = "\r\n";

// The fuzzer's own folder, its current directory, so that the loader's relative names land there.
void enterWorkDirectory() {
    std::filesystem::current_path(tolvane::fuzz::makeFuzzDirectory("tolvane-fuzz"));
}

[[noreturn]] void fail(const std::string& what, std::string_view file) {
    std::fprintf(stderr, "settings_file_fuzzer: %s\n--- file (%zu bytes) ---\n", what.c_str(),
                 file.size());
    std::fwrite(file.data(), 1, file.size(), stderr);
    std::fprintf(stderr, "\n--- end ---\n");
    std::abort();
}

void writeSettingsFile(std::string_view bytes) {
    std::ofstream file(settingsFile, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        std::perror("writing Tolvane.ini");
        std::abort();
    }
}

// The log's bytes, after which it is removed so the next input starts without one.
std::string takeLog() {
    std::string bytes;
    {
        std::ifstream file(logFile, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove(logFile);
    return bytes;
}

std::vector<std::string_view> logLines(std::string_view log) {
    std::vector<std::string_view> lines;
    while (!log.empty()) {
        const std::size_t end = log.find(lineEnd);
        if (end == std::string_view::npos) {
            lines.push_back(log); // unterminated: fails the checks below
            break;
        }
        lines.push_back(log.substr(0, end));
        log.remove_prefix(end + lineEnd.size());
    }
    return lines;
}

// A log line is "[stamp] message"; the message starts after the first "] ".
std::string_view messageOf(std::string_view line) {
    const std::size_t stampEnd = line.find("] ");
    return stampEnd == std::string_view::npos ? std::string_view{} : line.substr(stampEnd + 2);
}

void checkStore(std::string_view file, const tolvane::SettingsStore& expected) {
    const tolvane::SettingsStore& store = tolvane::installedSettings();
    for (const auto& [name, value] : store) {
        if (value < 0) {
            fail("negative value " + std::to_string(value) + " stored for \"" + name + "\"", file);
        }
    }
    for (const tolvane::DefaultSetting& setting : tolvane::SettingsDefaults) {
        const std::string name{setting.name};
        const auto found = store.find(name);
        if (found == store.end()) {
            fail("built-in setting \"" + name + "\" is missing", file);
        }
        if (found->second != expected.at(name)) {
            fail("\"" + name + "\" holds " + std::to_string(found->second) + ", expected " +
                     std::to_string(expected.at(name)),
                 file);
        }
    }
    if (store != expected) {
        fail("the store differs from the accepted lines applied over the defaults", file);
    }
}

// The log holds exactly the restated messages, each behind its stamp.
void checkLog(std::string_view file, std::string_view log,
              const std::vector<std::string>& expected) {
    const std::vector<std::string_view> lines = logLines(log);
    if (lines.size() != expected.size()) {
        fail("log has " + std::to_string(lines.size()) + " lines, expected " +
                 std::to_string(expected.size()),
             file);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (messageOf(lines[i]) != expected[i]) {
            fail("log line " + std::to_string(i + 1) + " is not \"" + expected[i] + "\"", file);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    enterWorkDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view file{reinterpret_cast<const char*>(data), size};
    writeSettingsFile(file);
    tolvane::loadSettingsFile(settingsFile, tolvane::defaultSettings());
    const std::string log = takeLog();

    const tolvane::restatement::SettingsReference expected =
        tolvane::restatement::referenceSettings(std::string(file));
    checkStore(file, expected.store);
    checkLog(file, log, expected.logMessages);
    return 0;
}
