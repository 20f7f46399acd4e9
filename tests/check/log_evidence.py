#!/usr/bin/env python3
"""What tolvane-check says of a game folder's Tolvane.log, held against the log the real plugin
wrote in tolvane-sim runs (natively the plugin linked in, under Wine the DLL): runs appended to
one log as a game's starts append to it, a start with a settings file and failures, one without
a settings file, a Tolvane.ini changed after the last start or not. The claims are checked
against the log's own lines, read here apart from the checker's code. The game folder's name
holds letters beyond ASCII.

usage: log_evidence.py --sim SIM [--plugin ASI] --checker CHECKER --dll DLL --scenarios DIR
                       --work DIR [--emulator A|B]"""
import argparse
import hashlib
import os
import re
import shutil
import subprocess
import sys
import time
from datetime import datetime, timedelta

STAMP = r"\[(\d+)/(\d+)/(\d+) (\d+):(\d+):(\d+)\] "
START = re.compile(STAMP + r"(loading settings file: Tolvane\.ini|Unable to load from data file, "
                   r"please make sure it exists\.)\r$")
FAILURE = re.compile(STAMP + r"Something wrong happened\r$")
REJECTED = re.compile(STAMP + r"cannot parse line: ")
MONTHS = "Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec".split()
FOLDER = "Red Dead Redemption 2 \u2013 \u00c6r\u00f8 \u0451\u0436\u0438\u043a"

failures = []


def expect(condition, what):
    if not condition:
        failures.append(what)


def stamp_of(match):
    day, month, year, hour, minute, second = (int(g) for g in match.groups()[:6])
    return datetime(year, month, day, hour, minute, second)


def english(moment):
    return "%d %s %d, %02d:%02d:%02d" % (moment.day, MONTHS[moment.month - 1], moment.year,
                                         moment.hour, moment.minute, moment.second)


def run(command, cwd=None):
    done = subprocess.run(command, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                          env=dict(os.environ, LC_ALL="C.UTF-8"))
    return done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode(
        "utf-8", "replace")


def sim_run(args, emulator, scenario, out, extra=()):
    command = emulator + [args.sim, os.path.join(args.scenarios, scenario), "--out", out,
                          "--quiet", *extra]
    if args.plugin:
        command += ["--plugin", args.plugin]
    code, output, errors = run(command)
    if code != 0:
        sys.exit("tolvane-sim %s ended with %d:\n%s%s" % (scenario, code, output, errors))
    with open(os.path.join(out, "Tolvane.log"), "rb") as log:
        return log.read()


def what_happened(log):
    """The starts and the failures since the last one, read from the plugin's own lines."""
    lines = log.decode("latin-1").split("\n")
    starts = [(i, m) for i, line in enumerate(lines) for m in [START.match(line)] if m]
    last_index, last = starts[-1]
    after = lines[last_index + 1:]
    caught = [stamp_of(m) for line in after for m in [FAILURE.match(line)] if m]
    rejected = sum(1 for line in after if REJECTED.match(line))
    return len(starts), stamp_of(last), last.group(7), caught, rejected


def check_folder(args, emulator, work, name, log, settings, written, changes):
    folder = os.path.join(work, name, FOLDER)
    os.makedirs(folder)
    checker = os.path.join(folder, os.path.basename(args.checker))
    shutil.copy(args.checker, checker)
    for dll in ("Tolvane.asi", "ScriptHookRDR2.dll"):
        shutil.copy(args.dll, os.path.join(folder, dll))
    with open(os.path.join(folder, "Tolvane.log"), "wb") as out:
        out.write(log)
    if settings is not None:
        path = os.path.join(folder, "Tolvane.ini")
        with open(path, "wb") as out:
            out.write(settings)
        moment = time.mktime(written.timetuple())
        os.utime(path, (moment, moment))
    code, output, errors = run(emulator + [checker, "--no-wait"], cwd=os.path.join(work, name))
    shown = " ".join(output.split())
    starts, last, kind, caught, rejected = what_happened(log)
    where = "%s (exit %d):\n%s%s" % (name, code, output, errors)
    expect("the plugin last started its script on %s; the log holds %d start%s." %
           (english(last), starts, "" if starts == 1 else "s") in shown,
           "the last start is not told as in the log: " + where)
    if caught:
        told = ("Since that start the plugin caught 1 failure, at %s" % english(caught[0])
                if len(caught) == 1 else
                "Since that start the plugin caught %d failures, the first at %s, the last at %s:"
                % (len(caught), english(caught[0]), english(caught[-1])))
        expect(told + ' it logged "Something wrong happened"' in shown or told in shown,
               "the failures are not told as in the log (%s): %s" % (told, where))
    else:
        expect("failure" not in shown, "failures told where the log has none: " + where)
    expect(("At that start there was no Tolvane.ini" in shown) == kind.startswith("Unable"),
           "the start without settings is not told as in the log: " + where)
    expect(("was changed after that start" in shown) == ("changed" in changes),
           "the change after the start is not told as it happened: " + where)
    expect(("are not those this check finds" in shown or "but not the one" in shown or
            "but not those" in shown) == ("rejections" in changes),
           "the rejected lines are not held right against today's file (%d then): %s" %
           (rejected, where))
    with open(os.path.join(folder, "Tolvane.log"), "rb") as after:
        expect(after.read() == log, "the check changed Tolvane.log: " + where)
    left = sorted(os.listdir(folder))
    expect(all(not n.endswith(".tmp") for n in left), "the check left a file behind: %s" % left)


def check_support(args, emulator, work, log, settings):
    """--support in a game folder under a home folder whose user is PrivateName, with a loader's
    log that names that user's folder: the summary gives the plugin's true size and SHA-256 and
    holds no part of the private path."""
    home = os.path.join(work, "support", "PrivateName")
    folder = os.path.join(home, "Games", FOLDER)
    os.makedirs(folder)
    checker = os.path.join(folder, os.path.basename(args.checker))
    shutil.copy(args.checker, checker)
    plugin = args.plugin or args.dll
    shutil.copy(plugin, os.path.join(folder, "Tolvane.asi"))
    shutil.copy(args.dll, os.path.join(folder, "ScriptHookRDR2.dll"))
    with open(os.path.join(folder, "Tolvane.log"), "wb") as out:
        out.write(log)
    with open(os.path.join(folder, "Tolvane.ini"), "wb") as out:
        out.write(settings)
    with open(os.path.join(folder, "asiloader.log"), "w") as out:
        out.write('ASI: Loading "C:\\Users\\PrivateName\\Games\\RDR2\\Tolvane.asi"\r\n'
                  '"Tolvane.asi" => 00007FF8ABCD0000\r\n')
    with open(plugin, "rb") as dll:
        digest = hashlib.sha256(dll.read()).hexdigest()
    size = os.path.getsize(plugin)
    environment = dict(os.environ, HOME=home)
    # The file given by a relative name: a Windows program's narrow command line cannot hold the
    # folder's letters beyond its code page.
    for arguments, cwd in (([], work), (["Tolvane.ini"], folder)):
        done = subprocess.run(emulator + [checker, "--support"] + arguments, cwd=cwd,
                              stdout=subprocess.PIPE, stderr=subprocess.PIPE,
                              env=dict(environment, LC_ALL="C.UTF-8"))
        text = done.stdout.decode("utf-8", "replace")
        where = "--support %s (exit %d):\n%s%s" % (arguments, done.returncode, text,
                                                  done.stderr.decode("utf-8", "replace"))
        expect("PrivateName" not in text and work not in text,
               "the summary names a private folder: " + where)
        expect("Tolvane.asi: {:,} bytes, SHA-256 {}".format(size, digest) in text,
               "the summary's size or digest of Tolvane.asi is not the file's: " + where)
        expect("Games/" + FOLDER + "\n" in text, "the folder is not named by its last two: " +
               where)
        expect(not args.plugin or ", version " + "none" not in text,
               "the plugin's version resource is not read: " + where)
    left = sorted(os.listdir(folder))
    expect(left == sorted(["Tolvane.asi", "ScriptHookRDR2.dll", "Tolvane.ini", "Tolvane.log",
                           "asiloader.log", os.path.basename(checker)]),
           "--support wrote into the folder: %s" % left)


def check_unwritable(args, work):
    """A game folder no one may write (a game under Program Files): no log proves nothing there.
    Natively only: the folder's permissions bind everyone but the administrator, so the checker
    runs as the user nobody when the test runs as the administrator."""
    folder = os.path.join(work, "unwritable", FOLDER)
    os.makedirs(folder)
    checker = os.path.join(folder, os.path.basename(args.checker))
    shutil.copy(args.checker, checker)
    for dll in ("Tolvane.asi", "ScriptHookRDR2.dll"):
        shutil.copy(args.dll, os.path.join(folder, dll))
    with open(os.path.join(folder, "Tolvane.ini"), "w") as out:
        out.write("Enabled=1\n")
    os.chmod(folder, 0o555)
    try:
        command = [checker, "--no-wait"]
        if os.geteuid() == 0:
            command = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"] + command
        code, output, errors = run(command, cwd="/")
    finally:
        os.chmod(folder, 0o755)
    shown = " ".join(output.split())
    where = "unwritable (exit %d):\n%s%s" % (code, output, errors)
    expect("this folder does not take new files" in shown and "proves nothing" in shown,
           "an unwritable folder is not told: " + where)
    expect("The likely causes" not in shown, "causes given where the log could not be: " + where)
    expect(sorted(os.listdir(folder)) == sorted(["Tolvane.asi", "ScriptHookRDR2.dll",
                                                 "Tolvane.ini", os.path.basename(checker)]),
           "the folder changed: %s" % os.listdir(folder))


def main():
    parser = argparse.ArgumentParser()
    for option in ("--sim", "--checker", "--dll", "--scenarios", "--work"):
        parser.add_argument(option, required=True)
    parser.add_argument("--plugin")
    parser.add_argument("--emulator", default="")
    args = parser.parse_args()
    emulator = [part for part in args.emulator.split("|") if part]
    shutil.rmtree(args.work, ignore_errors=True)
    os.makedirs(args.work)

    without = sim_run(args, emulator, "no-settings.json", os.path.join(args.work, "run-a"))
    failing = sim_run(args, emulator, "failures.json", os.path.join(args.work, "run-b"),
                      ["--cycles", "2"])
    with open(os.path.join(args.work, "run-b", "Tolvane.ini"), "rb") as ini:
        settings = ini.read()
    expect(len(what_happened(failing)[3]) >= 2,
           "the runs caught too few failures to test with")
    log = without + failing
    last = what_happened(log)[1]
    two_days = timedelta(days=2)
    check_folder(args, emulator, args.work, "as-it-was", log, settings, last - two_days, ())
    check_folder(args, emulator, args.work, "changed-since", log,
                 settings + b"NormalWindSpeed=fast\r\n", last + two_days,
                 ("changed", "rejections"))
    check_folder(args, emulator, args.work, "last-without-settings", failing + without, settings,
                 last + two_days, ("changed",))
    check_support(args, emulator, args.work, log, settings)
    if not emulator:
        check_unwritable(args, args.work)
    if failures:
        sys.exit("FAILED:\n" + "\n\n".join(failures))
    print("the checker tells the starts and failures the plugin logged")


if __name__ == "__main__":
    main()
