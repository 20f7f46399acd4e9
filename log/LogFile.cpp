#include "LogFile.h"

#include "LocalTime.h"
#include "LogLine.h"

#include <fstream>

namespace tolvane {

namespace {

// Constructed unopened at load and reused for every line. Binary mode, because the line ends
// are written by composeLogLine: the file's bytes are then the same on every target.
std::ofstream logStream;

} // namespace

void logMessage(const char* message) {
    // The stamp is the moment of the call, taken before the file is touched.
    const std::tm stamp = localTimeNow().value_or(unknownLocalTime);
    logStream.open(logFileName, std::ios::out | std::ios::app | std::ios::binary);
    if (!logStream.is_open()) {
        logStream.clear(); // the next call starts afresh
        return;
    }
    const std::string line = composeLogLine(stamp, message);
    logStream.write(line.data(), static_cast<std::streamsize>(line.size()));
    logStream.close();
    logStream.clear(); // a failed write is not reported and must not poison the next line
}

void logMessage(std::string message) {
    logMessage(message.c_str());
}

} // namespace tolvane
