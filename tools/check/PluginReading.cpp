#include "PluginReading.h"

#include "FileBytes.h"
#include "PrivateDirectory.h"
#include "SettingsDefaults.h"
#include "SettingsLine.h"
#include "SettingsLoader.h"
#include "TextLines.h"

#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <system_error>

namespace tolvane {

namespace {

namespace fs = std::filesystem;

constexpr const char* settingsFileName = "Tolvane.ini";
constexpr const char* logFileName = "Tolvane.log";

// Puts back the settings store that was installed when the object was made.
class StoreKeeper {
  public:
    StoreKeeper() : kept_(installedSettings()) {}
    ~StoreKeeper() { installSettingsStore(kept_); }
    StoreKeeper(const StoreKeeper&) = delete;
    StoreKeeper& operator=(const StoreKeeper&) = delete;

  private:
    SettingsStore kept_;
};

void writeFile(const char* name, std::string_view bytes) {
    std::ofstream file(name, std::ios::binary | std::ios::trunc);
    file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!file) {
        throw std::runtime_error("cannot write a private copy of the settings file");
    }
}

std::uintmax_t logSize() {
    std::error_code absent;
    const std::uintmax_t size = fs::file_size(logFileName, absent);
    return absent ? 0 : size;
}

std::string withoutStamp(const std::string& line) {
    const std::size_t end = line.find("] ");
    return line.starts_with('[') && end != std::string::npos ? line.substr(end + 2) : line;
}

// The messages of the log in the current directory, stamps stripped; the log ends every line
// with CR LF and no message quoted from a settings line can hold a line feed.
std::vector<std::string> takeLog() {
    const std::string bytes = readFileBytes(logFileName).value_or("");
    std::vector<std::string> messages;
    std::size_t start = 0;
    while (start < bytes.size()) {
        std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            end = bytes.size();
        }
        messages.push_back(withoutStamp(bytes.substr(start, end - start)));
        start = end + 2;
    }
    fs::remove(logFileName);
    return messages;
}

// Each line through the plugin's parser on its own over an empty store: what lands in the
// store is what the line assigns, and a line that makes the log grow was rejected.
std::vector<LineOutcome> outcomesOf(const std::vector<std::string>& lines) {
    std::vector<LineOutcome> outcomes;
    std::vector<LineOutcome*> rejected;
    outcomes.reserve(lines.size());
    for (const std::string& line : lines) {
        installSettingsStore({});
        const std::uintmax_t before = logSize();
        parseSettingsLine(line);
        LineOutcome& outcome = outcomes.emplace_back();
        if (logSize() != before) {
            outcome.kind = LineOutcome::Kind::Rejected;
            rejected.push_back(&outcome);
        } else if (!installedSettings().empty()) {
            outcome.kind = LineOutcome::Kind::Assigned;
            outcome.name = installedSettings().begin()->first;
            outcome.value = installedSettings().begin()->second;
        }
    }
    const std::vector<std::string> messages = takeLog();
    if (messages.size() != rejected.size()) {
        throw std::runtime_error("cannot capture the plugin's log");
    }
    for (std::size_t i = 0; i < messages.size(); ++i) {
        rejected[i]->message = messages[i];
    }
    return outcomes;
}

} // namespace

PluginReading readAsPlugin(std::string_view bytes) {
    const StoreKeeper keeper;
    const PrivateDirectory directory;
    writeFile(settingsFileName, bytes);

    PluginReading reading;
    loadSettingsFile(settingsFileName, defaultSettings());
    reading.settings = installedSettings();
    reading.log = takeLog();
    if (reading.log.empty() || reading.log.back() != "settings file loaded") {
        throw std::runtime_error("cannot capture the plugin's log");
    }
    reading.lines = splitTextLines(bytes);
    reading.outcomes = outcomesOf(reading.lines);
    return reading;
}

} // namespace tolvane
