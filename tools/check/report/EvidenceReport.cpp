#include "EvidenceReport.h"

#include "LogFile.h"
#include "SettingsCheck.h"
#include "TextFormat.h"
#include "Translation.h"
#include "WindHintController.h"

namespace tolvane::check {

using language::tr;
using language::trn;

namespace {

std::string timeOf(const LogStamp& stamp) {
    std::tm time{};
    time.tm_year = stamp.year - 1900;
    time.tm_mon = stamp.month - 1;
    time.tm_mday = stamp.day;
    time.tm_hour = stamp.hour;
    time.tm_min = stamp.minute;
    time.tm_sec = stamp.second;
    return language::dateAndTime(time);
}

std::string count(std::size_t number) {
    return language::groupedNumber(number);
}

std::string_view unreadableWhy(Unreadable why) {
    switch (why) {
    case Unreadable::Folder:
        // TRANSLATORS: why a file cannot be read: a folder has its name.
        return tr("it is a folder");
    case Unreadable::NotAFile:
        // TRANSLATORS: why a file cannot be read.
        return tr("it is not a regular file");
    case Unreadable::ReadingFailed:
        // TRANSLATORS: why a file cannot be read.
        return tr("reading it failed part-way");
    case Unreadable::CannotOpen:
        break;
    }
    // TRANSLATORS: why a file cannot be read.
    return tr("it cannot be opened: there is no permission to read it, or another program holds "
              "it locked");
}

std::string unreadableSentence(std::string_view file, Unreadable why) {
    // TRANSLATORS: {file} is Tolvane.log or asiloader.log; {why} says why, as "it is a folder".
    return text::filled(tr("{file} is here but cannot be read: {why}."),
                        {{"file", std::string(file)}, {"why", std::string(unreadableWhy(why))}});
}

// What the settings file of today says against the last start.
void compareWithToday(const CheckOutcome& outcome, const GameFolderEvidence& evidence,
                      const PluginStart& start, std::vector<EvidencePoint>& points) {
    if (!outcome.settingsRead) {
        return;
    }
    const std::string& name = outcome.settingsName;
    if (evidence.settingsWritten && *evidence.settingsWritten > start.stamp) {
        points.push_back(text::filled(
            // TRANSLATORS: {file} is the settings file's name.
            tr("{file} was changed after that start, so the game still uses the settings as they "
               "were then: restart the game for the change to count."),
            {{"file", name}}));
    }
    if (start.settings != SettingsAtStart::Read) {
        return;
    }
    RejectedDigest today;
    forEachLoggedMessage(outcome.settings,
                         [&](std::string_view message) { addWhenRejection(today, message); });
    if (today == start.rejected) {
        return;
    }
    if (today.count == start.rejected.count) {
        points.push_back(text::filled(
            // TRANSLATORS: {file} is the settings file's name.
            trn("At that start the plugin rejected {count} line, but not the one this check finds "
                "in {file} today: the file has changed since.",
                "At that start the plugin rejected {count} lines, but not those this check finds "
                "in {file} today: the file has changed since.",
                today.count),
            {{"file", name}, {"count", count(today.count)}}));
        return;
    }
    points.push_back(text::filled(
        // TRANSLATORS: {file} is the settings file's name; {then} and {today} are "3 rejected
        // lines" or "no problems".
        tr("The lines the plugin rejected at that start ({then}) are not those this check finds "
           "in {file} today ({today}): the file has changed since."),
        {{"file", name},
         {"then", countedFindings(start.rejected.count, 0)},
         {"today", countedFindings(today.count, 0)}}));
}

void failuresSince(const PluginStart& start, std::vector<EvidencePoint>& points) {
    if (start.failures == 0) {
        return;
    }
    const std::string first = timeOf(*start.firstFailure);
    const std::string last = timeOf(*start.lastFailure);
    points.push_back(text::filled(
        // TRANSLATORS: {message} is the plugin's own line in its log, which stays in English;
        // {first} and {last} are dates and times.
        trn("Since that start the plugin caught {count} failure, at {first}: it logged "
            "\"{message}\".",
            "Since that start the plugin caught {count} failures, the first at {first}, the last "
            "at {last}: it logged \"{message}\" for each.",
            start.failures),
        {{"count", count(start.failures)},
         {"first", first},
         {"last", last},
         {"message", std::string(passFailureMessage)}}));
}

void startPoints(const CheckOutcome& outcome, const GameFolderEvidence& evidence,
                 std::vector<EvidencePoint>& points) {
    const PluginLogSummary& log = evidence.log.summary;
    if (!log.lastStart) {
        points.push_back(text::filled(
            // TRANSLATORS: {file} is Tolvane.log.
            tr("{file} holds no start of the plugin's script."),
            {{"file", std::string(logFileName)}}));
    } else {
        const PluginStart& start = *log.lastStart;
        points.push_back(text::filled(
            // TRANSLATORS: {file} is Tolvane.log, {time} a date and time.
            trn("{file}: the plugin last started its script on {time}; the log holds {count} "
                "start.",
                "{file}: the plugin last started its script on {time}; the log holds {count} "
                "starts.",
                log.starts),
            {{"file", std::string(logFileName)},
             {"time", timeOf(start.stamp)},
             {"count", count(log.starts)}}));
        if (start.settings == SettingsAtStart::Missing) {
            points.emplace_back(std::string(
                // TRANSLATORS: Tolvane.ini is the settings file's name: keep it as it is.
                tr("At that start there was no Tolvane.ini to read, so the plugin used its "
                   "built-in settings.")));
        }
        compareWithToday(outcome, evidence, start, points);
        failuresSince(start, points);
    }
    if (log.skippedLines > 0) {
        points.push_back(text::filled(
            // TRANSLATORS: {file} is Tolvane.log.
            trn("{count} line of {file} is not one the plugin writes (edited, damaged or cut "
                "short); it was skipped.",
                "{count} lines of {file} are not ones the plugin writes (edited, damaged or cut "
                "short); they were skipped.",
                log.skippedLines),
            {{"file", std::string(logFileName)}, {"count", count(log.skippedLines)}}));
    }
    if (log.bytes > largeLogBytes) {
        points.push_back(text::filled(
            // TRANSLATORS: {file} is Tolvane.log; {size} and {limit} are numbers of megabytes.
            tr("{file} is {size} MB, more than {limit} MB: deleting it is safe, the plugin "
               "starts a new one."),
            {{"file", std::string(logFileName)},
             {"size", count(log.bytes / (1024 * 1024))},
             {"limit", count(largeLogMegabytes)}}));
    }
}

// Whether the loader's log tells why the plugin did not start: Windows refused it.
bool loaderTellsWhy(const GameFolderEvidence& evidence) {
    return evidence.loader.state == FileState::Read &&
           evidence.loader.summary.outcome == LoaderOutcome::Failed;
}

void missingLog(const CheckOutcome& outcome, const GameFolderEvidence& evidence,
                std::vector<EvidencePoint>& points) {
    if (!evidence.folderTakesFiles) {
        points.push_back(text::filled(
            // TRANSLATORS: {file} is Tolvane.log; Tolvane.ini is the settings file's name and
            // Notepad the Windows editor: keep them as they are.
            tr("There is no {file} here, and this folder does not take new files (a game "
               "installed under Program Files, for example): the plugin cannot make its log "
               "here either, so a missing log proves nothing. An edited Tolvane.ini may not have "
               "been saved here either: Notepad then offers to save it in another folder."),
            {{"file", std::string(logFileName)}}));
        return;
    }
    if (!outcome.installation) {
        points.push_back(text::filled(
            // TRANSLATORS: {log} is Tolvane.log, {file} the settings file's name.
            tr("There is no {log} beside {file}: the plugin has not started its script in that "
               "folder."),
            {{"log", std::string(logFileName)}, {"file", outcome.settingsName}}));
        return;
    }
    if (loaderTellsWhy(evidence)) {
        points.push_back({text::filled(
                              // TRANSLATORS: {file} is Tolvane.log.
                              tr("There is no {file} here: the plugin has not started its script "
                                 "in this folder."),
                              {{"file", std::string(logFileName)}}),
                          {}});
        return;
    }
    points.push_back(
        {text::filled(
             // TRANSLATORS: {file} is Tolvane.log.
             tr("There is no {file} here: the plugin has not started its script in this folder (or "
                "the log was deleted). The likely causes, in the order to check them:"),
             {{"file", std::string(logFileName)}}),
         {}});
    points.back().steps = {
        std::string(
            // TRANSLATORS: a likely cause; ScriptHookRDR2.dll and dinput8.dll are file names.
            tr("the script hook ScriptHookRDR2.dll or its ASI loader dinput8.dll is missing, or "
               "not made for the game's version (after a game update, get the script hook's "
               "new release);")),
        std::string(
            // TRANSLATORS: a likely cause; Tolvane.asi is a file name.
            tr("Tolvane.asi is not in the game's own folder, beside the game's program;")),
        std::string(
            // TRANSLATORS: a likely cause.
            tr("the game has not been started since Tolvane was installed;")),
        std::string(
            // TRANSLATORS: a likely cause; Tolvane.asi is a file name.
            tr("an antivirus removed or blocked Tolvane.asi.")),
    };
}

void loaderPoints(const GameFolderEvidence& evidence, std::vector<EvidencePoint>& points) {
    const LoaderLogFile& loader = evidence.loader;
    if (loader.state == FileState::Missing) {
        return;
    }
    if (loader.state == FileState::Unreadable) {
        points.push_back(unreadableSentence(loaderLogName, loader.why));
        return;
    }
    const std::initializer_list<text::Field> names{{"log", std::string(loaderLogName)},
                                                   {"file", std::string(pluginFileName)}};
    switch (loader.summary.outcome) {
    case LoaderOutcome::Loaded:
        // TRANSLATORS: {log} is asiloader.log, {file} Tolvane.asi.
        points.push_back(text::filled(tr("{log}: the ASI loader loaded {file}."), names));
        return;
    case LoaderOutcome::Failed:
        points.push_back(text::filled(
            // TRANSLATORS: {log} is asiloader.log, {file} Tolvane.asi; "failed to load" is the
            // loader's own words, which stay in English.
            tr("{log}: Windows refused to load {file} (\"failed to load\"). The usual causes: it "
               "is not a 64-bit Windows DLL, it was damaged in the download (download it again), "
               "or an antivirus blocked it."),
            names));
        return;
    case LoaderOutcome::NoOutcome:
        points.push_back(text::filled(
            // TRANSLATORS: {log} is asiloader.log, {file} Tolvane.asi.
            tr("{log}: the ASI loader began to load {file} and logged no outcome: the game may "
               "have stopped while it loaded."),
            names));
        return;
    case LoaderOutcome::NotNamed:
        break;
    }
    points.push_back(text::filled(
        // TRANSLATORS: {log} is asiloader.log, {file} Tolvane.asi.
        tr("{log} does not name {file}: the ASI loader did not find it when the game last "
           "started."),
        names));
}

} // namespace

std::string_view evidenceHeading() {
    // TRANSLATORS: heads what the checker read in the game's logs; Tolvane is the plugin's name.
    return tr("Does Tolvane run? What the game left behind:");
}

std::vector<EvidencePoint> evidencePoints(const CheckOutcome& outcome) {
    std::vector<EvidencePoint> points;
    if (!outcome.evidence) {
        return points;
    }
    const GameFolderEvidence& evidence = *outcome.evidence;
    switch (evidence.log.state) {
    case FileState::Missing:
        // The loader ran before the plugin could have logged anything: its word comes first.
        loaderPoints(evidence, points);
        missingLog(outcome, evidence, points);
        return points;
    case FileState::Unreadable:
        points.push_back(unreadableSentence(logFileName, evidence.log.why));
        break;
    case FileState::Read:
        startPoints(outcome, evidence, points);
        break;
    }
    loaderPoints(evidence, points);
    return points;
}

} // namespace tolvane::check
