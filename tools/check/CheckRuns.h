#pragma once
// The ways tolvane-check runs: a check of the game folder it lies in or of one settings file,
// and the repair of a settings file. Each prints on standard output and returns the exit code.

#include "CheckerOptions.h"

namespace tolvane::check {

// Exit code of a repair whose file could not be written: the original is as it was.
inline constexpr int fixNotWritten = 5;

// Checks the installation in the program's own folder and the Tolvane.ini there (or the
// built-in settings without one), prints the report and a verdict, and writes the report page
// into the folder (or to --html). After a double-click the page is opened in the browser, and
// written to the temporary directory when the folder takes no file; then, unless --no-wait,
// the checker offers to repair Tolvane.ini and repairs it only on a typed yes. Returns the
// verdict's code (of the repaired file, once repaired), or fixNotWritten.
int checkGameFolder(const CheckerOptions& options, bool doubleClicked);

// Checks the settings file the options name and prints the report; writes the page with
// --html, or beside the file (and opens it) after a double-click, as when a file is dropped on
// the program, and then offers to repair it as checkGameFolder does.
int checkOneFile(const CheckerOptions& options, bool doubleClicked);

// Prints the summary a player hands on (SupportText.h) for the game folder, or for the settings
// file the options name and its folder; writes nothing. Returns the check's verdict code, or
// checkNotChecked when the file cannot be read.
int printSupportSummary(const CheckerOptions& options);

// Repairs the settings file the options name (or the game folder's Tolvane.ini): writes the
// repaired file, the original kept as a backup, or with --dry-run prints the change as a unified
// diff and writes nothing (with --patch the patch alone on standard output, the rest on standard
// error); then says what was repaired, what was not and why. Returns the check
// code of the file as repaired, checkNotChecked when it cannot be read, or fixNotWritten.
int repairSettingsFile(const CheckerOptions& options);

} // namespace tolvane::check
