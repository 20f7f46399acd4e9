#pragma once
// The lines of a settings file's text as the plugin cuts them, held as the text itself: a report
// quotes a few of them, and a file of a million lines costs no more than its bytes.

#include "SharedText.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace tolvane::check {

class FileLines {
  public:
    FileLines() = default;
    // The lines of this text (LineSpans.h), which they keep.
    explicit FileLines(text::SharedText text);

    // How many lines the plugin cuts the text into: at least 1, but none for no text.
    std::size_t size() const { return count_; }
    bool empty() const { return count_ == 0; }

    // The line at `index` (0 for the first), without its line end.
    std::string_view operator[](std::size_t index) const;

    // The text the lines are cut from.
    std::string_view text() const { return text_; }

    // The same, shared: another holder of the very bytes costs nothing.
    const text::SharedText& shared() const { return text_; }

    // The same lines, line by line.
    friend bool operator==(const FileLines& lines, const FileLines& other);

  private:
    text::SharedText text_;
    std::size_t count_ = 0;
    // Where every `stride`th line begins: a line is found by cutting at most that many lines.
    std::vector<std::size_t> starts_;
};

} // namespace tolvane::check
