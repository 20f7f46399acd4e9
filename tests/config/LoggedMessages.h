/*
 * Holds the texts the tests expect the settings reader to log, and reads the log back for
 * comparison with them. loggedMessages cuts Tolvane.log at each CR LF, reports a bad line or
 * ending as a test failure without stopping the test, and returns the bare messages in file order.
 */
#pragma once
// The messages in the scratch directory's log file, each line's stamp checked and stripped.

#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

// What the settings reader logs, for the cases to expect.
inline const std::string openedMessage = "loading settings file: Tolvane.ini";
inline const std::string loadedMessage = "settings file loaded";
inline const std::string missingMessage =
    "Unable to load from data file, please make sure it exists.";

inline std::string formatMessage(const std::string& line) {
    return "cannot parse line: " + line +
           ", please make sure it is assembled of the correct format "
           "(<setting_name>=<settings_value>).";
}

inline std::string numberMessage(const std::string& line) {
    return "cannot parse line: " + line + ", value is not a number.";
}

inline std::vector<std::string> loggedMessages(const ScratchDirectory& scratch) {
    // The space after the bracket belongs to the stamp, so a stripped message begins at its first
    // own character.
    static const std::regex stamp(R"(\[\d{1,2}/\d{1,2}/\d{4} \d{1,2}:\d{1,2}:\d{1,2}\] )");
    const std::string bytes = scratch.read("Tolvane.log");
    std::vector<std::string> messages;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        if (end == std::string::npos) {
            ADD_FAILURE() << "log ends without CR LF: " << bytes.substr(start);
            break;
        }
        const std::string line = bytes.substr(start, end - start);
        std::smatch match;
        // match_continuous accepts a stamp at the start of the line only. Without a match,
        // match.length() is 0 and the whole line is returned, stamp fault reported.
        if (!std::regex_search(line, match, stamp, std::regex_constants::match_continuous)) {
            ADD_FAILURE() << "log line without stamp: " << line;
        }
        messages.push_back(line.substr(match.length()));
        start = end + 2;
    }
    return messages;
}
