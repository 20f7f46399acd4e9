"""The charts tolvane-sim wrote, as a browser draws them: no text runs into another or off the
chart, and none is drawn longer than the chart's own estimate of it, on which its placing of
labels rests (0.65 of the font size a character).

Usage: chart_in_browser.py CHROMIUM WORK SVG...
One Chromium start draws every chart, each in a frame of its own page, and a script of the test's
own measures each text as drawn; the page is kept in WORK with a screenshot for a person to see.
"""
import json
import pathlib
import re
import subprocess
import sys

CHARACTER_WIDTH = 0.65  # the chart's estimate, in units of the font size (ChartLayout.cpp)
SLACK = 0.5  # pixels: rounding of the drawing

PROBE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><style>body { margin: 0; } div { width: 1200px; }</style>
</head><body>
CHARTS
<pre id="measured"></pre>
<script>
const charts = [];
for (const svg of document.querySelectorAll("svg")) {
  const page = svg.getBoundingClientRect();
  const texts = [];
  for (const text of svg.querySelectorAll("text")) {
    const box = text.getBoundingClientRect();
    const turned = (text.getAttribute("transform") || "").startsWith("rotate(-90");
    texts.push({text: text.textContent, size: Number(text.getAttribute("font-size") || 12),
                turned: turned, left: box.left - page.left, top: box.top - page.top,
                right: box.right - page.left, bottom: box.bottom - page.top,
                length: turned ? box.height : box.width});
  }
  charts.push({width: page.width, height: page.height, texts: texts});
}
document.getElementById("measured").textContent = JSON.stringify(charts);
</script></body></html>
"""


def inline(svg):
    return re.sub(r"^<\?xml[^>]*\?>\s*", "", svg)


def overlap(a, b):
    return (a["left"] + SLACK < b["right"] and b["left"] + SLACK < a["right"] and
            a["top"] + SLACK < b["bottom"] and b["top"] + SLACK < a["bottom"])


def problems(name, chart):
    found = []
    texts = [t for t in chart["texts"] if t["text"].strip()]
    for index, text in enumerate(texts):
        estimate = CHARACTER_WIDTH * text["size"] * len(text["text"])
        if text["length"] > estimate + SLACK:
            found.append("%s: '%s' is drawn %.1f long, more than the estimate %.1f"
                         % (name, text["text"], text["length"], estimate))
        if (text["left"] < -SLACK or text["top"] < -SLACK or
                text["right"] > chart["width"] + SLACK or text["bottom"] > chart["height"] + SLACK):
            found.append("%s: '%s' leaves the chart" % (name, text["text"]))
        for other in texts[index + 1:]:
            # The vertical extent of a drawn line of text is the font's, taller than the
            # estimate's; rows of labels are spaced by the estimate, so only widths are held
            # strictly and heights with the font's own leading.
            if overlap(shrunk(text), shrunk(other)):
                found.append("%s: '%s' runs into '%s'" % (name, text["text"], other["text"]))
    return found


def shrunk(text):
    """The box of the glyphs themselves: a line box less its leading above and below."""
    leading = 0.1 * text["size"]
    box = dict(text)
    if text["turned"]:
        box["left"] += leading
        box["right"] -= leading
    else:
        box["top"] += leading
        box["bottom"] -= leading
    return box


def main():
    chromium, work, svgs = sys.argv[1], pathlib.Path(sys.argv[2]), sys.argv[3:]
    work.mkdir(parents=True, exist_ok=True)
    charts = "\n".join("<div>%s</div>" % inline(pathlib.Path(svg).read_text(encoding="utf-8"))
                       for svg in svgs)
    page = work / "charts.html"
    page.write_text(PROBE.replace("CHARTS", charts), encoding="utf-8")
    browser = [chromium, "--headless", "--no-sandbox", "--disable-gpu",
               "--disable-background-networking", "--disable-component-update", "--disable-sync",
               "--no-first-run", "--hide-scrollbars", "--user-data-dir=%s" % (work / "profile")]
    dom = subprocess.run(browser + ["--window-size=1200,900", "--dump-dom", page.as_uri()],
                         capture_output=True, text=True, timeout=120).stdout
    measured = re.search(r'<pre id="measured">(.*?)</pre>', dom, re.S)
    if not measured or not measured.group(1):
        print("FAILED: Chromium drew no measurements")
        return 1
    results = json.loads(measured.group(1).replace("&quot;", '"').replace("&lt;", "<")
                         .replace("&gt;", ">").replace("&amp;", "&"))
    subprocess.run(browser + ["--window-size=1200,%d" % (740 * len(svgs)),
                              "--screenshot=%s" % (work / "charts.png"), page.as_uri()],
                   capture_output=True, timeout=120)
    found = []
    for svg, chart in zip(svgs, results):
        found += problems(pathlib.Path(svg).parent.name + "/" + pathlib.Path(svg).name, chart)
        print("%s: %d texts measured" % (svg, len(chart["texts"])))
    for problem in found:
        print("FAILED: " + problem)
    print("screenshot: %s" % (work / "charts.png"))
    return 1 if found or len(results) != len(svgs) else 0


if __name__ == "__main__":
    sys.exit(main())
