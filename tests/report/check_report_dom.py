"""Checks the report page as Chromium rendered it against what the checker printed.

Usage: check_report_dom.py DOM CHECKER_OUTPUT DRY_RUN_OUTPUT SETTINGS_FILE [VERDICT_START]
(DRY_RUN_OUTPUT: the patch tolvane-check --fix --dry-run --patch printed for the file.)
(VERDICT_START: what the verdict must begin with, such as the file's encoding problem; the
note on the file must then follow the verdict.)
"""
import codecs
import difflib
import re
import sys
from html.parser import HTMLParser

VOID = {"meta", "br", "img", "link", "input", "hr", "wbr", "source", "col", "area", "base"}
FORBIDDEN = {"script", "link", "img", "iframe", "object", "embed", "frame", "audio", "video",
             "source", "base", "form"}


class Node:
    def __init__(self, tag, attrs, parent):
        self.tag, self.attrs, self.parent = tag, dict(attrs), parent
        self.children = []

    def text(self):
        return "".join(c if isinstance(c, str) else c.text() for c in self.children)

    def walk(self):
        yield self
        for child in self.children:
            if isinstance(child, Node):
                yield from child.walk()

    def classes(self):
        return self.attrs.get("class", "").split()

    def find_all(self, tag=None, cls=None):
        return [n for n in self.walk() if (tag is None or n.tag == tag) and
                (cls is None or cls in n.classes())]


class Tree(HTMLParser):
    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.root = Node("#root", [], None)
        self.current = self.root

    def handle_starttag(self, tag, attrs):
        node = Node(tag, attrs, self.current)
        self.current.children.append(node)
        if tag not in VOID:
            self.current = node

    def handle_startendtag(self, tag, attrs):
        self.current.children.append(Node(tag, attrs, self.current))

    def handle_endtag(self, tag):
        node = self.current
        while node is not self.root and node.tag != tag:
            node = node.parent
        if node is not self.root:
            self.current = node.parent

    def handle_data(self, data):
        self.current.children.append(data)


# What the checker adds where it first names "EnalbeHintWind".
SPELLING = "(this is how the plugin spells it)"

failures = []


def expect(condition, message):
    if not condition:
        failures.append(message)


def shown_bytes(raw):
    """The line as the page must show it: UTF-8 as characters, any other byte as \\xNN."""
    def hex_bytes(error):
        bad = error.object[error.start:error.end]
        return ("".join("\\x%02X" % b for b in bad), error.end)
    codecs.register_error("tolvane-hex", hex_bytes)
    text = raw.decode("utf-8", errors="tolvane-hex")
    return "".join(c if ord(c) >= 0x20 and ord(c) != 0x7F else "\\x%02X" % ord(c) for c in text)


def changed_lines(patch, original):
    """The lines the patch removes and adds, as text: a file saved in UTF-16 is one change of
    every line, in which the lines that only changed their encoding are left out."""
    pieces = patch.split(b"\n")
    hunks = []
    # The "---" and "+++" lines first, then the hunks.
    for line in [piece + b"\n" for piece in pieces[2:-1]] + [pieces[-1]]:
        if line.startswith(b"\\"):  # "\ No newline at end of file": the line before has no LF
            hunks[-1] = hunks[-1][:-1]
        elif line.startswith((b" ", b"-", b"+")):
            hunks.append(line)
    def text(mark, encoding):
        chosen = b"".join(line[1:] for line in hunks if line.startswith(mark))
        return chosen.decode(encoding, errors="replace").lstrip("\ufeff").splitlines()
    utf16 = original.startswith((codecs.BOM_UTF16_LE, codecs.BOM_UTF16_BE))
    old, new = text(b"-", "utf-16" if utf16 else "utf-8"), text(b"+", "utf-8")
    matcher = difflib.SequenceMatcher(a=old, b=new, autojunk=False)
    changes = [op for op in matcher.get_opcodes() if op[0] != "equal"]
    return ([line for _, i1, i2, _, _ in changes for line in old[i1:i2]],
            [line for _, _, _, j1, j2 in changes for line in new[j1:j2]])


def main(dom_file, output_file, dry_run_file, settings_file, verdict_start=None):
    parser = Tree()
    parser.feed(open(dom_file, encoding="utf-8").read())
    root = parser.root
    output = open(output_file, encoding="utf-8", errors="replace").read().splitlines()
    raw = open(settings_file, "rb").read()
    if raw[:2] in (b"\xff\xfe", b"\xfe\xff"):
        # The findings of a UTF-16 file quote the lines of the text it holds.
        raw = raw.decode("utf-16").encode("utf-8")
    lines = raw.split(b"\n")

    # The plugin's spelling "EnalbeHintWind" is remarked on once on the page and once in the
    # printed report; the rest of the comparison leaves the remark out.
    expect(root.text().count(SPELLING) == 1,
           "the page remarks %d times on the plugin's spelling" % root.text().count(SPELLING))
    printed_remarks = sum(line.count(SPELLING) for line in output)
    expect(printed_remarks == 1,
           "the checker remarks %d times on the plugin's spelling" % printed_remarks)
    output = [line.replace("  " + SPELLING, "").replace(" " + SPELLING, "") for line in output]

    # Nothing that runs or is fetched.
    for node in root.walk():
        expect(node.tag not in FORBIDDEN, "the page holds a <%s> element" % node.tag)
        for name, value in node.attrs.items():
            expect(not name.startswith("on"), "the page has an event handler %s" % name)
            if name in ("href", "src", "xlink:href"):
                expect((value or "").startswith("#"), "the page refers to %s" % value)
    for style in root.find_all("style"):
        expect("url(" not in style.text() and "@import" not in style.text(),
               "the style sheet fetches something")

    # The verdict comes first and agrees with the checker's summary.
    sections = root.find_all("section")
    expect(sections and sections[0].attrs.get("id") == "verdict", "the verdict is not at the top")
    verdict = " ".join(root.find_all("section", "verdict")[0].text().split()) if sections else ""
    summary = output[-2] if output[-1].startswith("Report page:") else output[-1]
    counts = re.match(r"(?:(\d+) rejected lines?)?(?:, )?(?:(\d+) warnings?)?"
                      r"(?:; once saved as ANSI: .*)?\.$", summary)
    expect(counts is not None and any(counts.groups()),
           "unexpected summary from the checker: %r" % summary)
    if counts:
        rejected, warnings = counts.groups()
        expect((rejected is None or "ignores %s line" % rejected in verdict) and
               (warnings is None or "%s warning" % warnings in verdict),
               "the verdict %r does not match %r" % (verdict, summary))
    if verdict_start:
        expect(verdict.startswith(verdict_start),
               "the verdict %r does not begin with %r" % (verdict, verdict_start))
        expect(len(sections) > 1 and sections[1].attrs.get("id") == "file",
               "the note on the file does not follow the verdict")
        notes = [" ".join(s.text().split()) for s in sections if s.attrs.get("id") == "file"]
        # The note is what the report prints about the file before its log lines, after what the
        # game left behind (a paragraph of its own that ends at a blank line).
        before_log = output[:output.index("loading settings file: Tolvane.ini")]
        if before_log and before_log[0].startswith("Does Tolvane run?"):
            before_log = before_log[before_log.index("") + 1:]
        printed_note = " ".join(before_log)
        expect(notes and notes[0] == printed_note,
               "the note on the page %r differs from the printed one %r" % (notes, printed_note))

    # Every finding, with its line number and that line's text.
    printed = [re.match(r"Tolvane\.ini(?::(\d+))?: (rejected|warning): (.*)$", line)
               for line in output]
    printed = [m for m in printed if m]
    items = root.find_all("li", "finding")
    expect(len(items) == len(printed),
           "the page shows %d findings, the checker printed %d" % (len(items), len(printed)))
    for item, match in zip(items, printed):
        number, kind, text = match.groups()
        content = item.text().replace(" " + SPELLING, "")
        expect(kind in item.classes(), "finding %r is not marked %s" % (text, kind))
        expect(content.endswith(text), "finding %r is shown as %r" % (text, content))
        if number:
            expect("line %s" % number in content, "finding %r lacks line %s" % (text, number))
            code = item.find_all("code", "line")
            expect(code and code[0].text() == shown_bytes(lines[int(number) - 1]),
                   "line %s is shown as %r" % (number, code[0].text() if code else None))

    # The settings table, row for row as the checker printed it.
    start = output.index("Settings the plugin reads:")
    printed_rows = []
    for line in output[start + 1:]:
        if not line.startswith("  "):
            break
        name, value, *source = line.split()
        printed_rows.append([name, value, "built-in value" if source == ["default"]
                             else " ".join(source)])
    tables = [s for s in sections if s.attrs.get("id") == "settings"]
    rows = [[td.text().replace(" " + SPELLING, "") for td in tr.find_all("td")]
            for tr in tables[0].find_all("tr")][1:] if tables else []
    expect(rows == printed_rows, "settings table %r, checker printed %r" % (rows, printed_rows))

    # The repair: on the page when the checker offers one, each line it replaces (those that
    # take a suggested name apart) and each line that takes its place the ones --fix --dry-run
    # prints as removed and added, in the same order.
    offered = any(line.startswith(("--fix repairs", "--fix --names repairs")) for line in output)
    repairs = [s for s in sections if s.attrs.get("id") == "repair"]
    expect(bool(repairs) == offered, "the page %s a repair, the checker offers %s" %
           ("shows" if repairs else "shows no", "one" if offered else "none"))
    changed_rows = 0
    if repairs:
        repair = repairs[0]
        expect("tolvane-check --fix" in repair.text(), "the repair does not say how to have it")
        def lines_of(kind):
            return [row.find_all("code")[0].text() for row in repair.find_all("div", kind)
                    if "names" not in row.classes()]
        removed, added = changed_lines(open(dry_run_file, "rb").read(),
                                       open(settings_file, "rb").read())
        expect(lines_of("old") == removed,
               "the page replaces %r, --fix --dry-run %r" % (lines_of("old"), removed))
        expect(lines_of("new") == added,
               "the page puts %r in their place, --fix --dry-run %r" % (lines_of("new"), added))
        changed_rows = len(removed)

    # The chart of the walk.
    previews = [s for s in sections if s.attrs.get("id") == "preview"]
    charts = previews[0].find_all("svg") if previews else []
    expect(len(charts) == 1, "the preview holds %d charts" % len(charts))
    if charts:
        expect(len(charts[0].find_all("polyline")) >= 3, "the chart has no lines")
        expect("Tolvane in the simulated game" in charts[0].text(), "the chart has no title")

    for failure in failures:
        print("FAILED:", failure)
    if not failures:
        print("report page: verdict %r, %d findings, %d lines repaired, %d settings, chart present"
              % (verdict, len(items), changed_rows, len(rows)))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:]))
