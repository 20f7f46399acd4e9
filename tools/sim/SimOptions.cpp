#include "SimOptions.h"

#include "SettingsCheck.h"

namespace tolvane::simtool {

namespace {

Command parseCheck(std::span<const std::string> arguments) {
    if (arguments.size() > 1) {
        return UsageError{"check takes at most one settings file", checkNotChecked};
    }
    if (arguments.size() == 1 && arguments[0].starts_with('-')) {
        return UsageError{"unknown option for check: " + arguments[0], checkNotChecked};
    }
    CheckOptions options;
    if (!arguments.empty()) {
        options.file = arguments[0];
    }
    return options;
}

} // namespace

Command parseCommand(std::span<const std::string> arguments) {
    if (!arguments.empty() && arguments[0] == "check") {
        return parseCheck(arguments.subspan(1));
    }
    RunOptions options;
    for (std::size_t index = 0; index < arguments.size(); ++index) {
        const std::string& argument = arguments[index];
        if (argument == "--help" || argument == "-h") {
            return HelpOptions{};
        }
        if (argument == "--quiet" || argument == "-q") {
            options.quiet = true;
        } else if (argument == "--out" || argument == "-o") {
            if (index + 1 == arguments.size() || arguments[index + 1].empty()) {
                return UsageError{argument + " needs a folder"};
            }
            options.out = arguments[++index];
        } else if (argument.starts_with('-')) {
            return UsageError{"unknown option: " + argument};
        } else if (options.scenario) {
            return UsageError{"more than one scenario file: " + argument};
        } else {
            options.scenario = argument;
        }
    }
    return options;
}

void writeUsage(std::ostream& out) {
    out << "Usage: tolvane-sim [SCENARIO.json] [--out DIR] [--quiet]\n"
           "       tolvane-sim check [FILE]\n"
           "       tolvane-sim --help\n";
}

void writeHelp(std::ostream& out) {
    writeUsage(out);
    out << R"(
Runs the real Tolvane plugin in a simulated game and shows what it did to the wind.

The simulator loads the plugin exactly as the game's script hook does (the script and the
keyboard handler are registered as on load), runs it on a virtual clock frame by frame against
a simulated world that follows a scenario, and unloads it at the scenario's end. The plugin's
clocks (its wall clock and tick count) run on the virtual time too, so a ten-minute scenario
takes a fraction of a second and every run gives the same result.

Options:
  SCENARIO.json     the scenario to run (format below); without one, the built-in default:
                    a ten-minute walk toward a target point, with an automatic hint, a
                    reveal-HUD press at 120 s, a mission from 200 to 260 s, the radar shown
                    from 320 to 350 s and the target cleared at 540 s
  --out DIR, -o DIR the run's working folder (default: ./tolvane-sim-out). The plugin runs
                    with it as its current directory: the scenario's settings are written
                    there as Tolvane.ini and the plugin writes its Tolvane.log there
  --quiet, -q       print no timeline, only the summary
  --help, -h        this text

Outputs, in the working folder (each run replaces them):
  Tolvane.ini       the scenario's settings file (none when the scenario has no "settings")
  Tolvane.log       the plugin's own log; its stamps are the machine's real local time
  timeline.csv      the timeline below, with full precision columns:
                    time_s,active,hint,ramp,wind_speed,wind_heading,true_bearing,event
  trace.csv         every hook call the plugin made, for modders:
                    time_s,call,function,hash,arguments,result,meaning,failure
                    (game functions by name and hash; arguments and results as the hook's
                    64-bit words; "meaning" decodes them; text pointers are written as
                    text-pointer because their addresses change from run to run)
  wind.svg          a chart for any browser: wind speed with hint and ramp spans shaded and
                    labelled, a band of when the plugin was active, and the wind heading set
                    by the plugin against the true bearing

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
  wind      the wind speed the game has, heading the wind direction the plugin set (the
            scenario's before it set any)
  bearing   the exact bearing from the target to the player, which the plugin aims the wind
            along (whole degrees, re-aimed at most every 500 ms); - without a target
  what happened   the events of that moment; "plugin inactive" names the world's reason

Scenario file (JSON; times in seconds, positions in metres; only "duration" and "route" are
required):
  duration          length of the run
  frameLength       length of a game frame (default 0.033)
  windSpeed         the game's wind speed before the plugin sets one (default 0)
  windDirection     the game's wind heading in degrees before the plugin sets one (default 0)
  player            handle of the player's character (default 1)
  route             points [x, y] the player walks along from the first, then stands
  walkingSpeed      metres per second along the route (default 0)
  targets           [{"set": s, "clear": s, "point": [x, y]}], "clear" optional
  missions          [{"from": s, "to": s}] while a mission runs
  radarVisible      [{"from": s, "to": s}] while the radar is shown
  revealHudPresses  [s, ...] presses of the reveal-HUD control
  keyEvents         [{"time": s, "key": n, "repeats": n, "scanCode": n, "isExtended": n,
                      "isWithAlt": n, "wasDownBefore": n, "isUpNow": n}]
  settings          the content of Tolvane.ini as one string; absent or null: no file
  faults            [{"from": s, "to": s, "native": "getWindSpeed", "message": "..."}]
                    the game function throws while the fault lasts
  windChanges       [{"time": s, "speed": v}] the game sets its own wind speed
  frameChanges      [{"time": s, "length": s}] frames last this long from then on
  jumps             [{"time": s, "by": [dx, dy]}] the player is moved at once
                    (each of these three on the first frame at or after its time)
Example:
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

  tolvane-sim check [FILE]
Checks a settings file (default: Tolvane.ini in the current folder) the way the plugin reads
it, as tolvane-check does, with its exit codes:

)";
    explainSettingsCheck(out);
    out << R"(
Exit codes of a run:
  0  the run went through and showed no problem
  1  the run showed a problem: the host recorded a misuse of the hook, or the plugin's
     script ended although its settings have it enabled
  2  bad usage, a scenario file that cannot be read or used (the message names the file
     and the field), or a working folder that cannot be made or written
)";
}

} // namespace tolvane::simtool
