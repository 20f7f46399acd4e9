/*
 * Builds a log line in memory from a given time and message, so equal inputs give equal bytes.
 */
#include "LogLine.h"

namespace tolvane {

namespace {

constexpr std::string_view lineEnd = "\r\n";
constexpr int tmYearOrigin = 1900;

} // namespace

std::string formatLogStamp(const std::tm& time) {
    using std::to_string;
    // std::tm counts months from 0 and years from 1900: tm_mon 2 and tm_year 127 print as 3/2027.
    return "[" + to_string(time.tm_mday) + "/" + to_string(time.tm_mon + 1) + "/" +
           to_string(time.tm_year + tmYearOrigin) + " " + to_string(time.tm_hour) + ":" +
           to_string(time.tm_min) + ":" + to_string(time.tm_sec) + "] ";
}

std::string composeLogLine(const std::tm& time, std::string_view message) {
    std::string line = formatLogStamp(time);
    // Each line feed inside the message needs one byte beyond this reservation.
    line.reserve(line.size() + message.size() + lineEnd.size());
    for (const char byte : message) {
        if (byte == '\n') {
            line += lineEnd;
        } else {
            line += byte;
        }
    }
    line += lineEnd;
    return line;
}

} // namespace tolvane
