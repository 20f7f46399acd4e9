"""Whether the report page fits its window: no element sticks out to the right, so the page
never scrolls sideways.

Usage: page_fits.py probe PAGE WIDTH PROBED_PAGE (the page in a frame WIDTH wide, measured)
       page_fits.py check DOM WIDTH LANGUAGE      (what Chromium's --dump-dom left of that)
The frame's page carries a script of the test's own, which the page itself never has: after the
page is laid out, it writes the page's scroll width, its window's width and every element whose
right edge lies beyond the window.
"""
import json
import re
import sys

# The page is shown in a frame of the width asked for (a browser window may not be made as narrow
# as a phone), and measured there once it is laid out.
PROBE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><style>body { margin: 0; } iframe { border: 0; display: block; }
</style></head><body>
<iframe id="page" width="WIDTH" height="900" srcdoc="PAGE"></iframe>
<script>
const frame = document.getElementById("page");
frame.addEventListener("load", function () {
  const root = frame.contentDocument.documentElement;
  const wide = [];
  let widest = null;
  for (const element of frame.contentDocument.body.querySelectorAll("*")) {
    const right = element.getBoundingClientRect().right;
    const parentRight = element.parentElement.getBoundingClientRect().right;
    if (widest === null || right > widest.getBoundingClientRect().right) {
      widest = element;
    }
    // The outermost elements that stick out: their insides stick out with them.
    if (right > root.clientWidth + 0.5 && parentRight <= root.clientWidth + 0.5) {
      wide.push(element.tagName.toLowerCase() + "." + element.className + " right " +
                Math.round(right) + ": " + (element.textContent || "").slice(0, 60));
    }
  }
  // Text can reach past the element that holds it: a word too long for its line.
  const texts = frame.contentDocument.createTreeWalker(frame.contentDocument.body,
                                                      NodeFilter.SHOW_TEXT);
  for (let text = texts.nextNode(); text !== null; text = texts.nextNode()) {
    const range = frame.contentDocument.createRange();
    range.selectNodeContents(text);
    const right = range.getBoundingClientRect().right;
    if (right > root.clientWidth + 0.5) {
      wide.push("text in " + text.parentElement.tagName.toLowerCase() + "." +
                text.parentElement.className + " right " + Math.round(right) + ": " +
                text.textContent.slice(0, 60));
    }
  }
  frame.height = String(root.scrollHeight);
  const result = document.createElement("pre");
  result.id = "fit-probe";
  result.textContent = JSON.stringify({scrollWidth: root.scrollWidth,
                                       clientWidth: root.clientWidth,
                                       innerWidth: frame.contentWindow.innerWidth,
                                       lang: root.lang, wide: wide,
                                       widest: widest === null ? "" :
                                         widest.tagName.toLowerCase() + "." + widest.className +
                                         " right " + Math.round(widest.getBoundingClientRect().right) +
                                         ": " + (widest.textContent || "").slice(0, 60)});
  document.body.appendChild(result);
});
</script>
</body></html>
"""


def probe(page, width, probed):
    html = open(page, encoding="utf-8").read()
    framed = html.replace("&", "&amp;").replace('"', "&quot;")
    text = PROBE.replace("WIDTH", str(width)).replace("PAGE", framed)
    open(probed, "w", encoding="utf-8").write(text)


def check(dom, width, language):
    text = open(dom, encoding="utf-8").read()
    found = re.search(r'<pre id="fit-probe">(.*?)</pre>', text, re.S)
    if not found:
        sys.exit("FAILED: the page's measurement is missing from Chromium's DOM")
    data = json.loads(found.group(1).replace("&lt;", "<").replace("&gt;", ">")
                      .replace("&quot;", '"').replace("&amp;", "&"))
    failures = []
    if data["innerWidth"] != width:
        failures.append("the window is %d wide, not %d" % (data["innerWidth"], width))
    if data["lang"] != language:
        failures.append("the page's language is %r, not %r" % (data["lang"], language))
    if data["scrollWidth"] > data["clientWidth"]:
        failures.append("the page is %d wide in a window %d wide: it scrolls sideways" %
                        (data["scrollWidth"], data["clientWidth"]))
    failures += ["sticks out: " + element for element in data["wide"][:20]]
    if failures:
        failures.append("reaches furthest: " + data["widest"])
    if failures:
        print("FAILED (%s, %d px):" % (language, width))
        for failure in failures:
            print("  " + failure)
        sys.exit(1)
    print("fits: %s at %d px (%d px wide)" % (language, width, data["scrollWidth"]))


if __name__ == "__main__":
    if len(sys.argv) == 5 and sys.argv[1] == "probe":
        probe(sys.argv[2], int(sys.argv[3]), sys.argv[4])
    elif len(sys.argv) == 5 and sys.argv[1] == "check":
        check(sys.argv[2], int(sys.argv[3]), sys.argv[4])
    else:
        sys.exit(__doc__)
