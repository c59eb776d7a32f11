#pragma once
// Breaking text into lines, for every kind of label: the caller says how wide
// a run of text is drawn, the rules live here once.
//
// - '\n' ends a line (a '\r' before it is dropped); text ending in '\n' ends
//   with an empty line, and empty text has no lines.
// - Without a width (0 or less) nothing else breaks a line.
// - With one, words wrap greedily: each line takes the longest run of whole
//   words that fits, and the spaces at a break belong to neither line.
// - A word longer than a line is split between characters, with at least one
//   character a line, so even a line narrower than one letter makes progress.
// - A run fits when it is at most kLineFitTolerance wider than the line, so
//   rounding in a sum of advances never pushes a line that fits exactly onto two.

#include <cstddef>
#include <functional>
#include <string_view>
#include <vector>

namespace engine {

inline constexpr float kLineFitTolerance = 1e-3f;

// Code points [begin, end) of the text.
struct LineSpan {
    std::size_t begin = 0;
    std::size_t end = 0;
    bool operator==(const LineSpan& o) const { return begin == o.begin && end == o.end; }
};

// The drawn width of code points [begin, end) set as one run.
using RunMeasure = std::function<float(std::size_t begin, std::size_t end)>;

std::vector<LineSpan> breakLines(std::u32string_view text, float width, const RunMeasure& measure);

}  // namespace engine
