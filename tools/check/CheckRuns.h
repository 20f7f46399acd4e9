#pragma once
// The two ways tolvane-check runs: on the game folder it lies in, or on one settings file.
// Both print their report on standard output and return the exit code.

#include "CheckerOptions.h"

namespace tolvane::check {

// Checks the installation in the program's own folder and the Tolvane.ini there (or the
// built-in settings without one), prints the report and a verdict, and writes the report page
// into the folder (or to --html). After a double-click the page is opened in the browser, and
// written to the temporary directory when the folder takes no file.
int checkGameFolder(const CheckerOptions& options, bool doubleClicked);

// Checks the settings file the options name and prints the report; writes the page with
// --html, or beside the file (and opens it) after a double-click, as when a file is dropped on
// the program.
int checkOneFile(const CheckerOptions& options, bool doubleClicked);

} // namespace tolvane::check
