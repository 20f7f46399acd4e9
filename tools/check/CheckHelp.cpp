#include "CheckHelp.h"

#include "Language.h"
#include "LogFiles.h"
#include "SettingsCheck.h"
#include "SpellingNote.h"
#include "TextFormat.h"
#include "Translation.h"

namespace tolvane::check {

using language::tr;

namespace {

// What a check reports and what its exit codes mean.
void explainSettingsCheck(std::ostream& out) {
    out << text::filled(
        // TRANSLATORS: part of the help (tolvane-check --help). Keep the lines at most 79
        // characters wide and the layout as it is. Keep as they are: Tolvane.ini, Tolvane.log,
        // --fix, FILE:N: and the words "rejected" and "warning" as the report in your language
        // writes them, "default" and "line N" likewise. {resaved} is "once saved as ANSI: ..." as
        // the report writes it.
        tr(R"(The file is read exactly as the plugin reads Tolvane.ini at start-up. The report
gives, in this order:
  - what the file is, when that matters: UTF-16 (Notepad's "Unicode"), which
    the plugin cannot read, UTF-8 with a byte-order mark, another code page, or
    lines that end with a carriage return alone; and that the file does not
    look like a Tolvane.ini when none of its names is a Tolvane setting;
  - the lines the plugin would write to Tolvane.log for it, without their time
    stamps (the check writes no log of its own and leaves any Tolvane.log alone);
  - every setting the plugin reads, with the value it would use and where that
    comes from: "default" (built in) or "line N" (the last line that set it);
  - FILE:N: rejected: ...   a line the plugin logs and ignores, and everything
                            wrong with it;
    FILE:N: warning: ...    something the plugin ignores without a word, or a
    FILE: warning: ...      combination of settings with a surprising effect;
    for a UTF-16 file, one finding that the plugin cannot read it, then those
    of the text it holds, each written "{resaved}";
    under a finding that --fix repairs, what it makes of the line;
  - what --fix would repair, and a summary.
Text of the file is shown as it is when it is visible (ASCII or UTF-8), and
otherwise escaped (\t, \r, \xNN). Long lines are cut, and past 10 findings of
one kind (and 12 log lines) the rest is counted, not shown.

)"),
        {{"resaved", onceResaved("...")}});
    // TRANSLATORS: part of the help (tolvane-check --help). Keep the lines at most 79
    // characters wide and the layout as it is. The quoted words are settings' names and the
    // comment marks: keep them as they are. {remark} is "(this is how the plugin spells it)".
    out << text::filled(tr(R"(Warnings are given for:
  - names that nothing reads, with the known name meant when it is really close
    (a difference of case, one or two typing slips); names are exact and
    case-sensitive, so "EnableHintWind" is not the setting "EnalbeHintWind"
    {remark};
  - names with blanks around them, or that begin with "#" (comments begin with
    ";", "/", "[" or "\" as the very first byte of the line);
  - a byte-order mark at the start of the file;
  - "AutomaticallyTriggerHints" or "UsePaths" set to anything but their built-in
    value: the plugin stores both but nothing reads them;
  - a name set on several lines (only the last counts);
  - text after a byte 0x1A (Ctrl-Z), which ends the file for the plugin;
  - "Enabled" 0, "EnalbeHintWind" 0, an "AutomaticTriggersInterval" not longer
    than "HintDuration" (hints never end), a "HintDuration" of 0, and a
    "HintWindSpeed" equal to "NormalWindSpeed".

)"),
                        {{"remark", std::string(spellingRemark())}});
    // TRANSLATORS: part of the help (tolvane-check --help). Keep the lines at most 79
    // characters wide and the layout as it is.
    out << tr(R"(Exit codes:
  0  the plugin reads the file as written, nothing to report
  1  the plugin takes every line, but there are warnings
  2  the plugin rejects lines of the file
  3  the file cannot be read (or the command was used wrongly)
)");
}

// What --fix repairs, what it leaves, and its exit codes.
void explainRepairs(std::ostream& out) {
    // TRANSLATORS: part of the help (tolvane-check --help). Keep the lines at most 79
    // characters wide and the layout as it is. Keep as they are: --fix, --names, FILE.bak,
    // .bak.2, .bak.3, Tolvane.ini, the settings' names "EnableHintWind" and "EnalbeHintWind",
    // and the words in quotes that the checker takes as switch values ("yes", "on", ...).
    out << tr(R"(
Repairs (--fix):
A report says under each finding what --fix makes of it. --fix repairs only
what has one obvious correction, on the lines the report finds fault with,
and leaves every other byte as it was (other lines, comments, blank lines,
line ends, other programs' names):
  - UTF-16 text saved as UTF-8 (text beyond ASCII in comments kept), and a
    UTF-8 byte-order mark removed;
  - a carriage return that ends a line alone given a line feed after it;
  - a "#" comment begun with ";", and blanks before a comment or header, or
    a line of blanks only, removed;
  - "yes", "true", "on" (1) and "no", "false", "off" (0), in any case, on a
    setting that is a switch;
  - blanks around the name, around "=" and after the value removed, and a
    comment after a value moved to a line of its own above it;
  - a setting's name in the wrong case or with blanks inside spelt right,
    and a whole number in quotes unquoted.
With --names, a name the checker suggests ("did you mean") takes that name:
above all "EnableHintWind", which the plugin does not read, becomes
"EnalbeHintWind", which it does.
Not repaired, and said why: decimals, signs, values too large, lines without
one "=", names that are no setting, a setting given on several lines (only
the last counts: you choose), text after a byte 0x1A, and anything in a file
that does not look like a Tolvane.ini.
Before anything is written, the plugin's own reading of the repaired file
must take every repaired line as meant. The original is kept beside the file
as FILE.bak (FILE.bak.2, .3, ... when that exists: no backup is overwritten),
and the repaired file replaces it in one step: when anything goes wrong
(the file changed meanwhile, it is read-only, the folder or the disk takes no
file), the original stays as it was.

)");
    // TRANSLATORS: part of the help (tolvane-check --help). Keep the lines at most 79
    // characters wide and the layout as it is; --fix and --dry-run stay as they are.
    out << tr(R"(Exit codes with --fix:
  0, 1, 2  as above, for the file as repaired (with --dry-run: as it would
           be); a file with nothing to repair is not written
  3        the file cannot be read (or the command was used wrongly)
  5        the repaired file could not be written: the original is unchanged
After a double-click, a repair answered with yes ends with the code of the
file as repaired, or 5 when it could not be written.
)");
}

// Which language the checker speaks, and how the player chooses another.
void explainLanguage(std::ostream& out) {
    // TRANSLATORS: part of the help (tolvane-check --help). Keep the lines at most 79
    // characters wide and the layout as it is. Keep as they are: --language, CODE, {codes} (the
    // codes the checker knows, "en, de, ..."), and the names of the environment variables.
    out << text::filled(tr(R"(Language:
  --language CODE  speak the language CODE: {codes}
Without --language, the checker speaks Windows's display language (elsewhere
the language the environment names: LANGUAGE, LC_ALL, LC_MESSAGES, LANG), or
English when it does not speak that one. In every language, the plugin's own
words (Tolvane.log's lines, the settings' names, the text of Tolvane.ini) are
quoted as the plugin writes them, in English.

)"),
                        {{"codes", language::languageCodes()}});
}

// What the check reads of what the game left behind, and the summary to hand on.
void explainGameLogs(std::ostream& out) {
    out << text::filled(
        // TRANSLATORS: part of the help (tolvane-check --help). Keep the lines at most 79
        // characters wide and the layout as it is. Keep as they are: --support, Tolvane.asi,
        // Tolvane.ini, Tolvane.log, asiloader.log, dinput8.dll, ScriptHookRDR2.dll; {limit} is
        // a number.
        tr(R"(  --support    print, instead of the report, a summary to hand on to whoever
               helps (a forum post, a bug report): the checker's version,
               Tolvane.asi's size, SHA-256 and version, the files beside it for
               the script hook and its loader, the settings in force with the
               findings, and what the game's logs say; it names no private
               folder

Does Tolvane run at all? The check reads what the game left in the folder:
  - Tolvane.log, the plugin's own log: when the plugin last started its script
    (it reads Tolvane.ini only then: a file changed since counts once the game
    is restarted), how many starts the log holds, the lines rejected and the
    failures caught since; lines the plugin did not write are skipped and
    counted; without a log, the likely causes in the order to check them;
  - asiloader.log, the log of the ASI loader (dinput8.dll), when it is there:
    whether Tolvane.asi loaded;
  - Tolvane.asi and ScriptHookRDR2.dll: one of 0 bytes, or one that is not a
    64-bit Windows DLL, cannot load (exit code 4).
The checker never writes to Tolvane.log; a log larger than {limit} MB is named,
and deleting it is safe.

)"),
        {{"limit", std::to_string(largeLogMegabytes)}});
}

} // namespace

void writeUsage(std::ostream& out) {
    // TRANSLATORS: the usage of the program: keep it as it is but for the word "Usage:". The
    // options and PAGE and FILE, which the help and the checker's messages use too, stay in
    // English. Keep the lines lined up under the first's program name.
    out << tr("Usage: tolvane-check [--html PAGE] [--no-wait] [FILE]\n"
              "       tolvane-check --fix [--dry-run [--patch]] [--names] [FILE]\n"
              "       tolvane-check --help\n"
              "       tolvane-check --version\n");
    // TRANSLATORS: one more line of the usage, lined up under the lines above; keep it as it
    // is.
    out << tr("       tolvane-check --support [FILE]\n");
    // TRANSLATORS: the last line of the usage, under the lines above; keep --language and CODE
    // as they are.
    out << tr("Each of these also takes --language CODE.\n");
}

void writeHelp(std::ostream& out) {
    writeUsage(out);
    // TRANSLATORS: part of the help (tolvane-check --help). Keep the lines at most 79
    // characters wide and the layout as it is: the options' names stay in the first column,
    // their explanations line up after them. Keep as they are: tolvane-check, Tolvane.asi,
    // ScriptHookRDR2.dll, Tolvane.ini, Tolvane-check.html, the options (--html, ...), and the
    // answers "y" and "yes", which are the only ones a repair takes in every language. PAGE
    // and FILE stay in English, as in the usage.
    out << tr(R"(
Without FILE, checks the game folder: the folder that holds tolvane-check
itself (not the current directory). It says whether Tolvane.asi, the script
hook ScriptHookRDR2.dll and Tolvane.ini are there, checks Tolvane.ini (without
one, the plugin uses its built-in settings), and writes the report page
Tolvane-check.html into the folder. With FILE, checks that settings file only
and writes the report page beside it.

  --html PAGE  write the report page to PAGE instead
  --no-wait    close at once when started by a double-click
  --version    print the version and the commit it was built from
  --fix        repair the settings file (FILE, or the game folder's Tolvane.ini)
               instead of reporting on it; see "Repairs" below
  --dry-run    with --fix: print what would change, as a unified diff, and
               write nothing
  --patch      with --dry-run: print the diff alone, byte for byte, as
               patch --binary reads it; the rest goes to standard error
  --names      with --fix: also take the names the checker suggests ("did
               you mean")

The report page is one file that any browser shows: the verdict, the
installation, each finding with its line, the settings in force, and a chart
of what the plugin would do to the wind with these settings on a ten-minute
walk in a simulated game, and what a repair would change. Started by a
double-click (or by dropping a settings file on it), tolvane-check also opens
the page in the default browser, offers to repair what it can (only a typed
"y" or "yes" repairs; the names the checker suggests are asked about apart),
and keeps its window open until Enter is pressed.

)");
    explainGameLogs(out);
    explainLanguage(out);
    explainSettingsCheck(out);
    // TRANSLATORS: the last line(s) of the list of exit codes in the help; keep the layout,
    // and Tolvane.asi and ScriptHookRDR2.dll as they are.
    out << tr("  4  (game folder) Tolvane.asi or ScriptHookRDR2.dll is missing: the plugin\n"
              "     cannot load\n");
    explainRepairs(out);
}

} // namespace tolvane::check
