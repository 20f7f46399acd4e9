#!/usr/bin/env python3
r"""Runs a test command in a language's locale, with the checker's messages it must show looked up
in that language's catalogue at the time of the test.

Usage: in_language.py --po PO_FILE --locale NAME [--locale-dir DIR] [--page FILE --lang CODE]
                      -- COMMAND [ARGS...]
  --po PO_FILE     the language's catalogue (tools/language/po/ru.po)
  --locale NAME    the locale the command runs in: LC_ALL and LANG (ru_RU.UTF-8); LANGUAGE unset
  --locale-dir DIR where the locale was generated (LOCPATH; Wine takes the Windows display
                   language from it)
  --page FILE --lang CODE  afterwards the page FILE must be written in CODE (<html lang>)
Each argument of COMMAND written "tr:MESSAGE" or "tr:MESSAGE|name=value|..." becomes the
translation of the English MESSAGE, its {name}s filled. A message the catalogue does not
translate stops the test: the checker would show English, and the test would prove nothing.
Exits with the command's code, or 1.
"""
import ast
import os
import re
import subprocess
import sys


def catalogue(path):
    """msgid -> msgstr of the PO file's translated messages, neither fuzzy nor obsolete."""
    messages = {}
    entry, field, fuzzy = {}, None, False

    def finish():
        if "msgid" in entry and entry.get("msgstr") and not fuzzy:
            messages[entry["msgid"]] = entry["msgstr"]

    for line in open(path, encoding="utf-8").read().splitlines() + [""]:
        line = line.strip()
        if not line:
            finish()
            entry, field, fuzzy = {}, None, False
        elif line.startswith("#,"):
            fuzzy = fuzzy or "fuzzy" in line
        elif line.startswith("#"):
            continue
        else:
            keyword = re.match(r'(msgid|msgstr)\s+(".*")$', line)
            if keyword:
                field = keyword.group(1)
                entry[field] = ast.literal_eval(keyword.group(2))
            elif line.startswith('"') and field:
                entry[field] += ast.literal_eval(line)
            else:
                field = None  # msgid_plural, msgstr[N], msgctxt: not looked up here
    return messages


def translated(argument, messages, po):
    if not argument.startswith("tr:"):
        return argument
    english, *fields = argument[3:].split("|")
    text = messages.get(english)
    if text is None:
        sys.exit(f"FAILED: {po} does not translate {english!r}: the checker would show English")
    for field in fields:
        name, value = field.split("=", 1)
        text = text.replace("{" + name + "}", value)
    if text.isascii():
        print(f"note: the translation of {english!r} is plain ASCII: {text!r}")
    return text


def main():
    arguments = sys.argv[1:]
    if "--" not in arguments:
        sys.exit(__doc__)
    split = arguments.index("--")
    options, command = arguments[:split], arguments[split + 1:]
    settings = dict(zip(options[0::2], options[1::2]))
    if len(options) % 2 or not {"--po", "--locale"} <= settings.keys() or not command:
        sys.exit(__doc__)
    messages = catalogue(settings["--po"])
    command = [translated(argument, messages, settings["--po"]) for argument in command]
    shown = [argument for argument in command if not argument.isascii()]
    if not shown:
        sys.exit("FAILED: no expected text has a letter beyond ASCII; nothing shows the letters")
    environment = dict(os.environ, LC_ALL=settings["--locale"], LANG=settings["--locale"])
    environment.pop("LANGUAGE", None)
    environment.pop("LC_MESSAGES", None)
    if "--locale-dir" in settings:
        environment["LOCPATH"] = settings["--locale-dir"]
    code = subprocess.call(command, env=environment)
    if code == 0 and "--page" in settings:
        page = open(settings["--page"], encoding="utf-8").read()
        expected = '<html lang="%s">' % settings["--lang"]
        if expected not in page:
            print(f"FAILED: the page {settings['--page']} is not marked {expected}")
            return 1
    return code


if __name__ == "__main__":
    sys.exit(main())
