#pragma once
// Room for the wind chart's labels: the box a text takes, estimated from its size and length
// on the wide side of the usual sans-serif fonts, and the boxes already taken by labels and by
// the marks they must not cross (ticks, the lines). A label goes where its box is free, or is
// left out and counted.

#include "ChartDrawing.h"

#include <string>
#include <string_view>
#include <vector>

namespace tolvane::outputs::chart {

struct Box {
    double left = 0.0;
    double top = 0.0;
    double right = 0.0;
    double bottom = 0.0;
};

// Whether the two boxes share any area; a tick (a box of no width) overlaps what it crosses.
bool overlaps(const Box& a, const Box& b);
bool inside(const Box& inner, const Box& outer);
Box widened(const Box& box, double by);

enum class Anchor { Start, Middle, End };

// The box of a text whose baseline starts, centres or ends (by `anchor`) at (x, y).
Box textBox(double x, double y, std::string_view text, double fontSize, Anchor anchor);
// The same text turned a quarter anticlockwise about (x, y), reading upwards.
Box turnedTextBox(double x, double y, std::string_view text, double fontSize, Anchor anchor);
// The box of a line's segment from (x1, y1) to (x2, y2).
Box segmentBox(double x1, double y1, double x2, double y2);

// The mark of the script's end at `at`: a line down the speed panel and the activity band.
Box scriptEndMark(const Scale& scale, Millis at);

// Whether a line through points in order of x crosses the box.
bool crosses(const Points& line, const Box& box);

// The boxes taken so far on one part of the chart.
class LabelRoom {
  public:
    bool isFree(const Box& box) const;
    void take(const Box& box);

  private:
    std::vector<Box> taken_;
};

// How many labels of one kind were drawn and how many found no room.
struct LabelCount {
    std::size_t shown = 0;
    std::size_t leftOut = 0;
};

} // namespace tolvane::outputs::chart
