// The tables of a scenario file's fields.
#include "ScenarioSchema.h"

#include "GameFunctions.h"
#include "ScenarioKinds.h"

#include <algorithm>

namespace tolvane::sim {
namespace {

// The field `name`, required or not.
template <typename Owner, typename T, typename Slot>
Field<Owner> field(std::string_view name, const ValueKind<T>& kind, Slot slot,
                   bool required = false) {
    // slotField fills in the texts and both functions from the kind; only the required flag is
    // added here.
    Field<Owner> made = slotField<Owner>(name, kind, slot);
    made.required = required;
    return made;
}

// A time that may be absent; written only when present.
template <typename Owner, typename Slot>
Field<Owner> optionalSeconds(std::string_view name, Slot slot, std::string_view absent) {
    // The owner's member is an optional time while the kind handles a plain one, so the field is
    // put together by hand from the parts of secondsKind.
    const ValueKind<Millis> seconds = secondsKind();
    Field<Owner> made;
    made.name = name;
    made.expected = seconds.expected;
    made.shape = seconds.shape;
    // Must not be empty: describeObject would then look up the written default under this name,
    // and the write function below gives none while the time is absent.
    made.absent = absent;
    // The slot returns a reference to the owner's member. It is a generic lambda, so the same one
    // serves here with a mutable owner and in the write function with a const one.
    made.read = [read = seconds.read, slot](FieldReader& reader, const Json& value, const Json&,
                                            const std::string& path, Owner& owner) {
        // When the value cannot be read, the slot keeps what it held.
        if (const std::optional<Millis> at = read(reader, value, path)) {
            slot(owner) = *at;
        }
    };
    made.write = [write = seconds.write, slot](const Owner& owner) -> std::optional<OrderedJson> {
        const std::optional<Millis>& at = slot(owner);
        return at ? std::optional(write(*at)) : std::nullopt;
    };
    return made;
}

// A target with the time it is set, an optional time it is cleared and its place.
ValueKind<TargetPlacement> targetKind() {
    using T = TargetPlacement;
    return objectKind<T>(
        {field<T>(
             "set", secondsKind(), [](auto& t) -> auto& { return t.set; }, true),
         optionalSeconds<T>(
             "clear", [](auto& t) -> auto& { return t.clear; }, "never cleared"),
         field<T>(
             "point", pointKind(), [](auto& t) -> auto& { return t.point; }, true)},
        [](FieldReader& reader, const Json& object, const std::string& path, T& target) {
            // A target that is never cleared has nothing to compare. When clear holds a time,
            // "clear" was in the object, which inOrder needs for quoting it. Clearing at the very
            // time of setting is accepted.
            return !target.clear ||
                   inOrder(reader, object, path, "set", "clear", target.set, *target.clear);
        });
}

// A span of time used by the missions and the radar's showing. Both ends are required, so inOrder
// finds both members; a period that ends when it starts passes.
ValueKind<Period> periodKind() {
    return objectKind<Period>(
        {field<Period>(
             "from", secondsKind(), [](auto& p) -> auto& { return p.from; }, true),
         field<Period>(
             "to", secondsKind(), [](auto& p) -> auto& { return p.to; }, true)},
        [](FieldReader& reader, const Json& object, const std::string& path, Period& period) {
            return inOrder(reader, object, path, "from", "to", period.from, period.to);
        });
}

ValueKind<KeyEvent> keyEventKind() {
    using K = KeyEvent;
    // Only the time and the key must be given. The other fields keep the defaults of KeyEvent,
    // which describeObject writes out into the help, so a changed default there shows up in it.
    // Each number is bounded by the type of its member: a scanCode may be 0 to 255, and 300 is
    // checked against that range before the narrowing cast, which would turn it into 44.
    return objectKind<K>({
        field<K>(
            "time", secondsKind(), [](auto& k) -> auto& { return k.at; }, true),
        field<K>(
            "key", wholeKind<std::uint32_t>(), [](auto& k) -> auto& { return k.key; }, true),
        field<K>(
            "repeats", wholeKind<std::uint16_t>(), [](auto& k) -> auto& { return k.repeats; }),
        field<K>(
            "scanCode", wholeKind<std::uint8_t>(), [](auto& k) -> auto& { return k.scanCode; }),
        field<K>(
            "isExtended", wholeKind<std::int32_t>(), [](auto& k) -> auto& { return k.isExtended; }),
        field<K>(
            "isWithAlt", wholeKind<std::int32_t>(), [](auto& k) -> auto& { return k.isWithAlt; }),
        field<K>(
            "wasDownBefore", wholeKind<std::int32_t>(),
            [](auto& k) -> auto& { return k.wasDownBefore; }),
        field<K>(
            "isUpNow", wholeKind<std::int32_t>(), [](auto& k) -> auto& { return k.isUpNow; }),
    });
}

// One game function's fault. The file keeps "from" and "to" flat beside the name, while the struct
// holds them together in when.
ValueKind<GameFunctionFault> faultKind() {
    using F = GameFunctionFault;
    Field<F> message = field<F>(
        "message", textKind(), [](auto& f) -> auto& { return f.message; });
    // The default depends on the function named in the same object, so no fixed value can be
    // quoted from an empty fault; this text describes it instead.
    message.absent = "\"injected fault in \" and the name";
    return objectKind<F>(
        {field<F>(
             "from", secondsKind(), [](auto& f) -> auto& { return f.when.from; }, true),
         field<F>(
             "to", secondsKind(), [](auto& f) -> auto& { return f.when.to; }, true),
         field<F>(
             "native", nativeKind(), [](auto& f) -> auto& { return f.hash; }, true),
         message},
        [](FieldReader& reader, const Json& object, const std::string& path, F& fault) {
            // Looks for the member in the JSON rather than for an empty message, so that a message
            // given as "" is kept. The lookup by hash is not tested for null: nativeKind yields
            // only hashes of functions it has found, and this check runs only after every field
            // was read without error.
            if (member(object, "message") == nullptr) {
                fault.message =
                    "injected fault in " + std::string(findGameFunction(fault.hash)->name);
            }
            return inOrder(reader, object, path, "from", "to", fault.when.from, fault.when.to);
        });
}

// The speed goes through floatKind, so a change written out reads back as the same float.
ValueKind<WindChange> windChangeKind() {
    using W = WindChange;
    return objectKind<W>(
        {field<W>(
             "time", secondsKind(), [](auto& w) -> auto& { return w.at; }, true),
         field<W>(
             "speed", floatKind(), [](auto& w) -> auto& { return w.speed; }, true)});
}

// Shares frameLengthKind with the scenario's own "frameLength", so a change cannot bring in a
// frame of 0 ms either.
ValueKind<FrameChange> frameChangeKind() {
    using F = FrameChange;
    return objectKind<F>(
        {field<F>(
             "time", secondsKind(), [](auto& f) -> auto& { return f.at; }, true),
         field<F>(
             "length", frameLengthKind(), [](auto& f) -> auto& { return f.length; }, true)});
}

// The offset is read as a point, so each of its two parts has the bounds of a coordinate, -1e7 to
// 1e7, and may be negative.
ValueKind<Jump> jumpKind() {
    using J = Jump;
    return objectKind<J>({field<J>(
                              "time", secondsKind(), [](auto& j) -> auto& { return j.at; }, true),
                          field<J>(
                              "by", pointKind(), [](auto& j) -> auto& { return j.by; }, true)});
}

} // namespace
} // namespace tolvane::sim

namespace tolvane::sim {
namespace {

// Warns of each element of a list that the run never reaches.
template <typename T, typename Warn>
std::function<void(const Scenario&, Warnings&)> eachWarned(std::vector<T> Scenario::*list,
                                                           std::string_view name, Warn warn) {
    // The name is copied into a string because the returned function is kept in the table and
    // outlives the view. The list is held as a pointer to member and looked up in whichever
    // scenario is passed in.
    return [list, name = std::string(name), warn](const Scenario& scenario, Warnings& warnings) {
        const std::vector<T>& items = scenario.*list;
        for (std::size_t index = 0; index < items.size(); ++index) {
            // The index counts the elements that survived reading. If element 0 of the file was
            // refused, its element 1 is items[0] here, so the path is asked of warnings.element
            // instead of being made from the index.
            warn(warnings, warnings.element(name, index), items[index]);
        }
    };
}

// Each element, a time of the event it is.
template <typename T, typename At>
std::function<void(const Scenario&, Warnings&)>
eachEvent(std::vector<T> Scenario::*list, std::string_view name, At at, std::string_view suffix,
          std::string_view never) {
    // Adapts a list of single times to eachWarned: at takes the time out of an element, and never
    // is the text of the warning.
    return eachWarned(list, name,
                      [at, suffix = std::string(suffix), never = std::string(never)](
                          Warnings& warnings, const std::string& path, const T& item) {
                          // The suffix leads from the element to its time field, such as ".time"
                          // for a key event. It is empty where the element is itself the time, as
                          // with the presses of the reveal-HUD control.
                          warnings.event(path + suffix, at(item), never);
                      });
}

// Each element, a period.
std::function<void(const Scenario&, Warnings&)>
eachPeriod(std::vector<Period> Scenario::*list, std::string_view name, std::string_view what) {
    // Adapts a list of plain periods to eachWarned; what names the thing that lasts, for the
    // warning's text.
    return eachWarned(
        list, name,
        [what = std::string(what)](Warnings& warnings, const std::string& path,
                                   const Period& period) { warnings.period(path, period, what); });
}

// Written out instead of using eachEvent, because a target has two times and the second matters
// only if the first is reached.
void warnTargets(const Scenario& scenario, Warnings& warnings) {
    for (std::size_t index = 0; index < scenario.targets.size(); ++index) {
        const TargetPlacement& target = scenario.targets[index];
        const std::string path = warnings.element("targets", index);
        warnings.event(path + ".set", target.set, "the target is never set");
        // With a run that ends at 60 s, a target set at 70 and cleared at 80 is looked at only for
        // its set time, so one mistake is not warned of twice. One set at 50 and cleared at 80 is
        // looked at for both.
        if (target.clear && target.set < warnings.end()) {
            warnings.event(path + ".clear", *target.clear, "the target is never cleared");
        }
    }
}

// The player's speed along the route by name, instead of a plain "walkingSpeed".
Field<Scenario> movementField() {
    // The names and speeds in the help and in the error text are taken from the movements table,
    // so a new entry there appears in both without a change here.
    std::vector<std::string_view> names;
    std::string help = "instead of walkingSpeed, metres per second by name:";
    for (const Movement& movement : movements) {
        names.push_back(movement.name);
        help += " \"" + std::string(movement.name) + "\" " +
                OrderedJson(movement.metresPerSecond).dump();
    }
    // Has no member of its own in Scenario: the read function stores the speed of the named
    // movement in walkingSpeed. That is why the field is built by hand rather than with a kind and
    // a slot.
    Field<Scenario> made;
    made.name = "movement";
    made.expected = "a movement: " + alternatives(names);
    made.shape = "\"name\"";
    made.help = help;
    made.absent = "the speed is walkingSpeed's";
    made.read = [expected = made.expected](FieldReader& reader, const Json& value,
                                           const Json& object, const std::string& path,
                                           Scenario& scenario) {
        // Looks in the whole object and not at the scenario, where a walkingSpeed that was read
        // cannot be told from the default. The result therefore does not depend on the order of
        // the two fields.
        if (member(object, "walkingSpeed") != nullptr) {
            reader.error(path, "found beside \"walkingSpeed\", expected one of the two");
            return;
        }
        const std::optional<std::string> name = reader.text(value, path, expected);
        // Without a name the search is skipped and found is set to the end. It is dereferenced
        // below only when there is a name and the search has found it.
        const auto found =
            name ? std::ranges::find(movements, *name, &Movement::name) : std::end(movements);
        if (name && found == std::end(movements)) {
            reader.wrong(path, value, expected);
        } else if (name) {
            // Only the number is kept, not the name, so a scenario read with "movement" is written
            // with "walkingSpeed".
            scenario.walkingSpeed = found->metresPerSecond;
        }
    };
    // Writing the name as well would put both fields in the file, which the read function refuses.
    made.write = [](const Scenario&) { return std::optional<OrderedJson>(); }; // as walkingSpeed
    return made;
}

// "a, b, c": the names a fault may give.
std::string nativeNames() {
    // Joined from the table of game functions, the same one that nativeKind searches, so the help
    // lists the names that are accepted.
    std::string names;
    for (const GameFunction& native : gameFunctions()) {
        names += (names.empty() ? "" : ", ") + std::string(native.name);
    }
    return names;
}

// Adds the help and the warnings to a field.
Field<Scenario> described(Field<Scenario> field, std::string_view help,
                          std::function<void(const Scenario&, Warnings&)> warn = {}) {
    // Replaces any help and warning the field had, which is why movementField, which sets its own
    // help, is not passed through here. Fields without a warn argument end up with an empty
    // function.
    field.help = help;
    field.warn = std::move(warn);
    return field;
}

// Only "duration" and "route" are required; the others fall back on what a new Scenario holds.
// "duration" is also matched by name in readScenario, which gives no warnings when that field has
// an error, so renaming it here means renaming it there.
std::vector<Field<Scenario>> makeScenarioFields() {
    using S = Scenario;
    // The lists that can be warned about give their name twice, once for the field and once for
    // the path in a warning; the two must agree, or a warning points to a field that does not
    // exist. The route asks for at least one point, so an empty array is refused and a route that
    // was read has a point to start from.
    return {
        described(
            field<S>(
                "duration", durationKind(), [](auto& s) -> auto& { return s.duration; }, true),
            "length of the run, at most " + std::to_string(longestRun / 1000) + " s (" +
                std::to_string(longestRunDays) + " virtual days)"),
        described(
            field<S>(
                "start", calendarKind(), [](auto& s) -> auto& { return s.start; }),
            "the simulated machine's local date and time when the run begins. The machine keeps "
            "no time zone: its calendar clock reads this local time as if it were UTC, and the "
            "plugin's local time is that same time again"),
        described(
            field<S>(
                "frameLength", frameLengthKind(), [](auto& s) -> auto& { return s.frameLength; }),
            "length of a game frame"),
        described(field<S>(
                      "windSpeed", floatKind(), [](auto& s) -> auto& { return s.windSpeed; }),
                  "the game's wind speed before the plugin sets one"),
        described(
            field<S>(
                "windDirection", floatKind(), [](auto& s) -> auto& { return s.windDirection; }),
            "the game's wind heading in degrees before the plugin sets one"),
        described(
            field<S>(
                "player", wholeKind<std::int32_t>(), [](auto& s) -> auto& { return s.player; }),
            "handle of the player's character"),
        described(
            field<S>(
                "route", listKind(pointKind(), 1), [](auto& s) -> auto& { return s.route; }, true),
            "points the player walks along from the first, then stands (coordinates from -1e7 to "
            "1e7)"),
        described(field<S>(
                      "walkingSpeed", speedKind(), [](auto& s) -> auto& { return s.walkingSpeed; }),
                  "metres per second along the route, up to 1e6"),
        movementField(),
        described(
            field<S>(
                "targets", listKind(targetKind()), [](auto& s) -> auto& { return s.targets; }),
            "target points the game sets and clears", warnTargets),
        described(
            field<S>(
                "missions", listKind(periodKind()), [](auto& s) -> auto& { return s.missions; }),
            "while a mission runs", eachPeriod(&S::missions, "missions", "the mission")),
        described(field<S>(
                      "radarVisible", listKind(periodKind()),
                      [](auto& s) -> auto& { return s.radarVisible; }),
                  "while the radar is shown",
                  eachPeriod(&S::radarVisible, "radarVisible", "the radar's showing")),
        described(field<S>(
                      "revealHudPresses", listKind(secondsKind()),
                      [](auto& s) -> auto& { return s.revealHudPresses; }),
                  "presses of the reveal-HUD control",
                  eachEvent(
                      &S::revealHudPresses, "revealHudPresses", [](Millis at) { return at; }, "",
                      "the press never happens")),
        described(field<S>(
                      "keyEvents", listKind(keyEventKind()),
                      [](auto& s) -> auto& { return s.keyEvents; }),
                  "events handed to the plugin's keyboard handler, with the seven values the hook "
                  "hands it",
                  eachEvent(
                      &S::keyEvents, "keyEvents", [](const KeyEvent& e) { return e.at; }, ".time",
                      "the key event never happens")),
        described(field<S>(
                      "settings", settingsKind(), [](auto& s) -> auto& { return s.settingsFile; }),
                  "the content of Tolvane.ini as one string; null: no file"),
        described(field<S>(
                      "faults", listKind(faultKind()), [](auto& s) -> auto& { return s.faults; }),
                  "the game function named throws while the fault lasts, from \"from\" to "
                  "\"to\". The names: " +
                      nativeNames(),
                  eachWarned(&S::faults, "faults",
                             [](Warnings& warnings, const std::string& path,
                                const GameFunctionFault& fault) {
                                 // A fault keeps its period in when, beside the hash and the
                                 // message, so eachPeriod, which takes lists of plain periods,
                                 // does not fit.
                                 warnings.period(path, fault.when, "the fault");
                             })),
        described(field<S>(
                      "windChanges", listKind(windChangeKind()),
                      [](auto& s) -> auto& { return s.windChanges; }),
                  "the game sets its own wind speed (on the first frame at or after the time)",
                  eachEvent(
                      &S::windChanges, "windChanges", [](const WindChange& c) { return c.at; },
                      ".time", "the wind never changes")),
        described(field<S>(
                      "frameChanges", listKind(frameChangeKind()),
                      [](auto& s) -> auto& { return s.frameChanges; }),
                  "frames last this long from then on (from the first frame at or after the "
                  "time)",
                  eachEvent(
                      &S::frameChanges, "frameChanges", [](const FrameChange& c) { return c.at; },
                      ".time", "the frames never change")),
        described(field<S>(
                      "jumps", listKind(jumpKind()), [](auto& s) -> auto& { return s.jumps; }),
                  "the player is moved at once by [dx, dy] (on the first frame at or after the "
                  "time)",
                  eachEvent(
                      &S::jumps, "jumps", [](const Jump& j) { return j.at; }, ".time",
                      "the jump never happens")),
    };
}

} // namespace

// The one table behind both reading and writing, so a field added to it is handled in both
// directions.
const std::vector<Field<Scenario>>& scenarioFields() {
    // Built on the first call and kept until the program ends, so the reference stays valid for
    // callers. Building it this late also means that the tables it draws names from need not be
    // ready before this file's own static data.
    static const std::vector<Field<Scenario>> fields = makeScenarioFields();
    return fields;
}

} // namespace tolvane::sim
