/*
 * Turns the arguments of tolvane-sim into one Command and prints the usage and help texts.
 * parseCommand builds a Parser, whose constructor ties the options to a RunOptions, lets CLI11
 * fill it, and then picks what to return: a usage error first, then help, then version, then the
 * run itself. writeHelp starts with writeUsage and splices in values from the code at several
 * places. An added option touches four places: RunOptions, the Parser constructor, writeUsage and
 * writeHelp.
 */
#include "SimOptions.h"

#include "ControllerConstants.h"
#include "NumberOptions.h"
#include "RunProgress.h"
#include "Scenario.h"

#include <CLI/CLI.hpp>

#include <vector>

namespace tolvane::sim_tool {

namespace {

// The command line as CLI11 reads it: the options go straight into `run`.
struct Parser {
    // The app holds references to the members below once the constructor has registered them, so a
    // Parser has to stay where it was built until parsing is over.
    CLI::App app{"tolvane-sim"};
    // The member initialisers of RunOptions serve as the defaults: an option that is not given
    // leaves its field untouched.
    RunOptions run;
    // Kept apart from RunOptions because help and version select another alternative of Command
    // instead of changing a run.
    bool help = false;
    bool version = false;

    Parser() {
        // Called without a name, this removes CLI11's built-in help flag. While that flag stood,
        // registering -h and --help again below would throw.
        app.set_help_flag(); // the full help is ours, see writeHelp
        // CLI11 would read "/path" as an option on Windows; paths under Wine often look so.
        app.allow_windows_style_options(false);
        // An ordinary flag does not stop the parse, so "--help --bogus" is still reported as a
        // usage error and not answered with the help.
        app.add_flag("-h,--help", help);
        app.add_flag("--version", version);
        // A name without dashes makes this positional and optional. The parser knows no
        // subcommands, so a bare first word, "explore" included, is taken as the scenario's path.
        app.add_option("scenario", run.scenario);
        // CLI11 takes an empty string from a check as acceptance and other text as the error
        // message. An explicit empty folder is refused here; leaving the option out keeps the
        // default folder and never reaches the check.
        app.add_option("-o,--out", run.out)->check([](const std::string& folder) {
            return folder.empty() ? std::string("needs a folder") : std::string();
        });
        app.add_flag("-q,--quiet", run.quiet);
        // The path is only stored. No check is attached here or to --settings, so a file that does
        // not exist passes the parser and has to be noticed when it is opened.
        app.add_option("--plugin", run.plugin);
        app.add_option("--settings", run.settings);
        // The lower bound of 1 matters because a run's files and record describe its last cycle,
        // so there has to be one.
        app.add_option("--cycles", run.cycles)->check(options::wholeNumber(1, 1'000'000));
        // Held in seconds as typed, while a run plan counts in sim::Millis: 2.5 here has to become
        // 2500 there. The scenario's end is not known at this point, so a later time is accepted.
        app.add_option("--unload-at", run.unloadAt)
            ->check(options::secondsFrom(0.0, 1.0e9, "0 to 1e9"));
        // The parser does not make this and --print-scenario exclude each other; both fields can
        // arrive true, and the reader of RunOptions settles which one counts.
        app.add_flag("--check-only", run.checkOnly);
        app.add_flag("--print-scenario", run.printScenario);
        // The leading "!" makes the flag store false when it is given. The field therefore keeps
        // its positive sense: true by default, false after --no-trace.
        app.add_flag("!--no-trace", run.trace);
    }
};

} // namespace

// Expects the arguments without the program's name, which would otherwise be read as the scenario.
// CLI11's parse errors come back as a UsageError value, so callers need no handler for them. An
// empty list gives a RunOptions with its defaults.
Command parseCommand(std::span<const std::string> arguments) {
    Parser parser;
    // CLI11 takes the arguments last first.
    std::vector<std::string> reversed(arguments.rbegin(), arguments.rend());
    try {
        // Fills parser.run, help and version as a side effect. CLI11 works on the vector itself,
        // so its contents should not be relied on afterwards.
        parser.app.parse(reversed);
    } catch (const CLI::ParseError& error) {
        // CLI11's own exit codes are dropped for exitBadUsage, so each parse error ends in the
        // documented code 2. The message is copied into the result because the exception is gone
        // after this block.
        return UsageError{error.what(), exitBadUsage};
    }
    // Tested before the version, so "--help --version" gives the help, and other valid options
    // beside it are ignored.
    if (parser.help) {
        return HelpOptions{};
    }
    if (parser.version) {
        return VersionOptions{};
    }
    // Copied into the variant, so the result does not depend on the local parser.
    return parser.run;
}

// Also forms the top of the full help, so a change here shows in both. The adjacent literals are
// joined into one string, and each line needs its own line break and its own indentation.
void writeUsage(std::ostream& out) {
    out << "Usage: tolvane-sim [SCENARIO.json] [--out DIR] [--quiet] [--settings FILE]\n"
           "                  [--plugin Tolvane.asi] [--cycles N] [--unload-at SECONDS]\n"
           "                  [--no-trace]\n"
           "       tolvane-sim [SCENARIO.json] --check-only | --print-scenario\n"
           "       tolvane-sim explore [--seed N] [--runs N | --seconds S] [--out DIR]\n"
           "       tolvane-sim --help | --version\n";
}

// Raw literals print exactly what stands between their brackets, indentation included, so a source
// comment cannot go inside them. A closing bracket followed directly by a double quote ends the
// literal, which is how the values are spliced in.
void writeHelp(std::ostream& out) {
    writeUsage(out);
    // The line break right after the opening bracket gives the blank line below the usage.
    // Defaults come from a fresh RunOptions, so the text follows the header: the folder reads
    // "./tolvane-sim-out", with forward slashes on every system, and the cycles read "(default
    // 1)".
    out << R"(
Runs the real Tolvane plugin in a simulated game and shows what it did to the wind.

The simulator loads the plugin exactly as the game's script hook does (the script and the
keyboard handler are registered as on load), runs it on a virtual clock frame by frame against
a simulated world that follows a scenario, and unloads it at the scenario's end. The plugin's
clocks (its calendar clock, the local time of its log and its tick count) run on the virtual
time too, so a ten-minute scenario takes a fraction of a second and every run gives the same
files, byte for byte.

The plugin runs one of two ways with the same outputs: linked into this program (the default),
or, in the Windows build (tolvane-sim.exe), as the real Tolvane.asi given with --plugin. That
DLL is loaded by the system's loader and imports the hook from the stand-in ScriptHookRDR2.dll
beside this program, which passes every call on to the same simulated game; right after
loading, the DLL's imports of the C library's calendar clock and local time (_time64,
_localtime64) and of GetTickCount are pointed at the virtual clocks. The DLL itself is used
exactly as built.

Options:
  SCENARIO.json     the scenario to run (format below); without one, the built-in default:
                    a ten-minute walk toward a target point, with an automatic hint, a
                    reveal-HUD press at 120 s, a mission from 200 to 260 s, the radar shown
                    from 320 to 350 s and the target cleared at 540 s
  --out DIR, -o DIR the run's working folder (default: ./)"
        << RunOptions{}.out.generic_string() << R"(). The plugin runs
                    with it as its current directory: the scenario's settings are written
                    there as Tolvane.ini and the plugin writes its Tolvane.log there
  --quiet, -q       print no timeline, only the summary
  --settings FILE   use this settings file as the run's Tolvane.ini instead of the
                    scenario's "settings"
  --plugin FILE     Windows build only: run this plugin DLL (Tolvane.asi) instead of the
                    plugin linked into the program
  --cycles N        load, run and unload the plugin N times in one process (default )"
        << RunOptions{}.cycles << R"(); the
                    files are those of the last cycle, Tolvane.log and lifecycle.csv hold all
  --unload-at SECONDS  unload the plugin at this virtual time when it comes before the
                    scenario's end (while its script waits, even in the middle of a ramp)
  --check-only      read and check the scenario, print what is wrong or surprising in it
                    (exit codes 0, 2 or 3 as below), and run nothing
  --print-scenario  print the scenario as the simulator understood it, as JSON that it reads
                    back to the same scenario: every field written, those the file left out
                    with their defaults, times in seconds; errors and warnings as with
                    --check-only, and nothing run
  --no-trace        write no trace.csv: for long runs, whose trace grows by some 50 MB a
                    virtual hour (the other files stay small)
  --help, -h        this text
  --version         the release version and the commit it was built from

)";
    // Ordinary literals, so the line breaks are escapes placed by hand around the number. The cast
    // drops a fraction: 2.0 prints as 2, and 2.5 would print as 2 as well.
    out << "A run that takes more than " << static_cast<int>(progressAfterSeconds)
        << " s of the machine's time shows how far it has come on standard\n"
           "error. A disk that fills ends the run at once, with \"no space left on the "
           "device\", and removes\nwhat was written of trace.csv.\n";
    // The file names and column lists are typed out here, not taken from the code that writes the
    // files, so a changed column has to be changed in this text too. Only the re-aiming interval
    // is spliced in.
    out << R"(
Outputs, in the working folder (each run replaces them):
  Tolvane.ini       the run's settings file (none when the scenario has no "settings" and
                    no --settings is given)
  Tolvane.log       the plugin's own log; its stamps are the scenario's local date and time
                    ("start") plus the virtual time
  timeline.csv      the timeline below, with full precision columns:
                    time_s,active,hint,ramp,wind_speed,wind_heading,true_bearing,game_event,
                    event
  trace.csv         every hook call the plugin made, for modders (not with --no-trace):
                    time_s,phase,call,function,hash,arguments,result,meaning,failure
                    (phase: load, run or unload; game functions by name and hash; arguments
                    and results as the hook's 64-bit words; "meaning" decodes them; text
                    pointers are written as text-pointer and the module and keyboard
                    handler addresses left out, because they change from run to run)
  wind.svg          a chart for any browser: the game's wind speed (its own changes dashed)
                    with hint and ramp spans shaded and labelled, a band of when the plugin was
                    active and, marked with its cause, when its script ended, a strip of the
                    game's own events (red: lost, orange: seen late, with a line to when; a
                    run of the same one label with its count), and the wind heading set by
                    the plugin against the true bearing
  shown.csv         the texts the plugin showed on screen: time_s,text
  lifecycle.csv     one row a cycle: what loading registered and unloading removed, the
                    script's state before and after, and the verdict ("ok", or what was
                    wrong: a registration missing, left behind or with the wrong handle)
  errors.csv        every misuse of the hook the stand-in host noticed: cycle,time_s,message

The timeline (standard output and timeline.csv) has one row each virtual second and one at
every moment something happened. Its columns, all read from the hook calls the plugin made
(not guessed from the scenario):
  time s    virtual seconds since the plugin was loaded
  active    the plugin's last pass went through its gates (target point set, no mission,
            radar hidden, as its settings apply them): a pass that reads timer A is active,
            because the plugin reads it only then
  hint      a hint is running: the plugin's passes read timer B, which it does only while a
            hint runs; from the first such pass (its ramp up included) to the end of the
            pass that ends it
  ramp      the plugin is ramping the wind: to-hint, to-normal, or back (to the speed it
            read at start-up, after it stopped being active)
  wind      the wind speed the game has: the scenario's, then as the plugin or the game
            itself (its "game:" rows) last set it; heading the wind direction the game has,
            the scenario's until the plugin sets one
  bearing   the exact bearing from the target to the player, which the plugin sets as the
            wind heading (whole degrees, re-aimed at most every )"
        << controller::reaimAfterMilliseconds << R"( ms); - without a target
  what happened   first the game's own events of that moment, from the scenario ("game:"
            presses, missions, radar, targets, faults, the game's wind changes), each marked
            when the plugin did not take it at once: "lost" (a press no pass polled on its
            frame, the first that starts at or after it: a ramp held the pass, or the
            plugin was inactive), "merged" (a press on the frame of an earlier one, which
            the game counts as one press with it), "seen late at T s" (when the ramp that
            held the pass ended), "no effect" (changed again, or undoing a change the plugin
            never saw, before it next read the gates; the plugin stayed inactive, was not
            loaded, made no call a fault hit, or its script had ended); then the plugin's
            own events, as read from its calls ("plugin inactive" names the world's reason,
            "script ends" the cause when its script ends early); a ramp that the end of the
            run, an unload or the script's end stopped is "cut off", not ended. The same
            events on rows less than a second apart are one row here, with their count and
            the last one's time; timeline.csv keeps every row

Scenario file (JSON; times in seconds "s", positions in metres, "n" a whole number, "v" any
number; only "duration" and "route" are required; a syntax error is told at the mistake's own
line and column with its likely cause, and every error and warning of a file at once):
)";
    // The text before this ends with a line break and the text after starts straight with
    // "Example:", so the field list has to bring its own final line break to keep the two apart.
    out << sim::scenarioFieldsHelp();
    // In the raw literal the \n inside "settings" stays a backslash and an n, as JSON needs; an
    // ordinary literal would print a real line break and spoil the example. Its target times 5 and
    // 100 and its press at 60 lie before the duration of 120, so it asks for nothing after its
    // end. The exit codes are typed by hand and have to match the constants in the header.
    out << R"(Example:
  {
    "duration": 120,
    "windSpeed": 4,
    "windDirection": 90,
    "route": [[0, 0], [100, 0]],
    "walkingSpeed": 1.5,
    "targets": [{"set": 5, "clear": 100, "point": [200, 200]}],
    "revealHudPresses": [60],
    "settings": "Enabled=1\nAutomaticTriggersInterval=40\n"
  }

  tolvane-sim explore [--seed N] [--runs N | --seconds S] [--out DIR]
Generates scenarios from the seed, runs the plugin in each and checks what it promises after
every run; a failure is written as a scenario that tolvane-sim replays, and shrunk.
tolvane-sim explore --help tells the rest.

Exit codes of a run:
  0  the run went through and showed no problem
  1  the run showed a problem: the host recorded a misuse of the hook, loading or
     unloading registered or removed the wrong things (see lifecycle.csv), or the
     plugin's script ended although its settings have it enabled
  2  bad usage, a scenario or settings file that cannot be read or used (every error of
     the scenario is printed with its field, what was found there and what was
     expected), a plugin DLL that cannot be loaded, or a working folder that cannot be
     made or written
  3  the run went through and showed no problem, but the scenario asks for things that
     never happen in it (printed as warnings before the run): an event at or after its
     end, a target set only then, a mission, radar or fault period that outlasts it
)";
}

} // namespace tolvane::sim_tool
