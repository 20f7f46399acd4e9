"""Whether the report page fits its window: no element sticks out to the right, so the page
never scrolls sideways.

Usage: page_fits.py probe PROBED_PAGE WIDTHS LANGUAGE=PAGE...
                      (each language's page in a frame of each width, side by side, measured;
                       WIDTHS: 360,1280)
       page_fits.py check DOM WIDTHS LANGUAGE  (what Chromium's --dump-dom left of that, for the
                                                page of one language)
       page_fits.py size DOM                   (the window that shows the frames whole)
The probing page carries a script of the test's own, which the pages themselves never have: after
each frame's page is laid out, it writes the language the frame was made for, the page's scroll
width and height, its window's width and every element whose right edge lies beyond the window.
One Chromium start measures every page at every width, and one more takes the screenshot of them
all.
"""
import json
import re
import sys

# The page is shown in a frame of the width asked for (a browser window may not be made as narrow
# as a phone), and measured there once it is laid out.
PROBE = """<!DOCTYPE html>
<html><head><meta charset="utf-8"><style>body { margin: 0; display: flex; gap: GAPpx;
align-items: flex-start; } iframe { border: 0; display: block; flex: none; }
</style></head><body>
FRAMES
<script>
const results = [];
function measure(frame) {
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
  return {language: frame.dataset.language, width: Number(frame.width), scrollWidth: root.scrollWidth,
          scrollHeight: root.scrollHeight, clientWidth: root.clientWidth,
          innerWidth: frame.contentWindow.innerWidth, lang: root.lang, wide: wide,
          widest: widest === null ? "" :
            widest.tagName.toLowerCase() + "." + widest.className + " right " +
            Math.round(widest.getBoundingClientRect().right) + ": " +
            (widest.textContent || "").slice(0, 60)};
}
const frames = Array.from(document.querySelectorAll("iframe"));
let loaded = 0;
for (const frame of frames) {
  // A frame may have loaded before its listener is added: then it is measured at once.
  const done = function () {
    if (frame.dataset.measured) {
      return;
    }
    frame.dataset.measured = "yes";
    results.push(measure(frame));
    if (++loaded === frames.length) {
      const result = document.createElement("pre");
      result.id = "fit-probe";
      result.textContent = JSON.stringify(results);
      document.body.appendChild(result);
    }
  };
  frame.addEventListener("load", done);
  if (frame.contentDocument && frame.contentDocument.readyState === "complete" &&
      frame.contentDocument.body && frame.contentDocument.body.childElementCount > 0) {
    done();
  }
}
</script>
</body></html>
"""


GAP = 20  # pixels between two frames
TALLEST = 16000  # pixels: a screenshot's window is never taller


def widths_of(text):
    return [int(width) for width in text.split(",")]


def attribute(text):
    return text.replace("&", "&amp;").replace('"', "&quot;")


def probe(probed, widths, pages):
    frames = []
    for language_page in pages:
        language, page = language_page.split("=", 1)
        framed = attribute(open(page, encoding="utf-8").read())
        frames += ['<iframe data-language="%s" width="%d" height="900" srcdoc="%s"></iframe>' %
                   (attribute(language), width, framed) for width in widths]
    text = PROBE.replace("GAP", str(GAP)).replace("FRAMES", "\n".join(frames))
    open(probed, "w", encoding="utf-8").write(text)


def measurements(dom):
    text = open(dom, encoding="utf-8").read()
    found = re.search(r'<pre id="fit-probe">(.*?)</pre>', text, re.S)
    if not found:
        sys.exit("FAILED: the page's measurement is missing from Chromium's DOM")
    return json.loads(found.group(1).replace("&lt;", "<").replace("&gt;", ">")
                      .replace("&quot;", '"').replace("&amp;", "&"))


def size(dom):
    results = measurements(dom)
    width = sum(result["width"] for result in results) + GAP * (len(results) - 1)
    height = max([900] + [result["scrollHeight"] for result in results])
    print("%d,%d" % (width, min(height, TALLEST)))


def check(dom, widths, language):
    results = {result["width"]: result for result in measurements(dom)
               if result["language"] == language}
    status = 0
    for width in widths:
        if width not in results:
            print("FAILED (%s): no measurement at %d px" % (language, width))
            status = 1
            continue
        status |= check_one(results[width], width, language)
    sys.exit(status)


def check_one(data, width, language):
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
        return 1
    print("fits: %s at %d px (%d px wide)" % (language, width, data["scrollWidth"]))
    return 0


if __name__ == "__main__":
    if len(sys.argv) >= 5 and sys.argv[1] == "probe":
        probe(sys.argv[2], widths_of(sys.argv[3]), sys.argv[4:])
    elif len(sys.argv) == 5 and sys.argv[1] == "check":
        check(sys.argv[2], widths_of(sys.argv[3]), sys.argv[4])
    elif len(sys.argv) == 3 and sys.argv[1] == "size":
        size(sys.argv[2])
    else:
        sys.exit(__doc__)
