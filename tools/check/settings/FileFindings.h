#pragma once
// The findings about a settings file's lines and the settings they leave in force, found in a
// walk over the file's text that keeps nothing of each line.

#include "FileEncoding.h"
#include "Findings.h"

#include <string_view>

namespace tolvane::check {

class FindingCollector;

// Adds every finding about the file of this text as the plugin reads it: those of single lines in
// line order, then those about the settings in force. For a file that is not UTF-16. Returns
// what they say about each line.
LineFindings findSettingsProblems(std::string_view text, const FileEncoding& encoding,
                                  FindingCollector& findings);

} // namespace tolvane::check
