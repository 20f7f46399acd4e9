#pragma once
// The messages in the scratch directory's log file, each line's stamp checked and stripped.

#include "ScratchDirectory.h"

#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

inline std::vector<std::string> loggedMessages(const ScratchDirectory& scratch) {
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
        if (!std::regex_search(line, match, stamp, std::regex_constants::match_continuous)) {
            ADD_FAILURE() << "log line without stamp: " << line;
        }
        messages.push_back(line.substr(match.length()));
        start = end + 2;
    }
    return messages;
}
