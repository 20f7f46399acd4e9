#pragma once
// The bytes of one log line, composed without touching the clock or the file.

#include <ctime>
#include <string>
#include <string_view>

namespace tolvane {

// The stamp that opens every line, "[day/month/year hour:minute:second] ", plain decimal
// numbers without leading zeros, e.g. "[5/3/2027 9:5:3] ".
std::string formatLogStamp(const std::tm& time);

// The whole line as it lands in the file: stamp, message, CR LF. Every line feed inside the
// message is written as CR LF too, as a Windows text-mode stream would, so the file reads the
// same whichever target wrote it.
std::string composeLogLine(const std::tm& time, std::string_view message);

} // namespace tolvane
