#include "engine/line_breaker.h"

namespace engine {
namespace {

constexpr std::size_t kNone = std::u32string_view::npos;

// The largest j in [start, end] for which text[start, j) fits; start when not
// even one character does. Probes double and then halve, so the runs measured
// stay within about twice the line, however long the paragraph.
std::size_t longestFit(std::size_t start, std::size_t end, float width, const RunMeasure& measure) {
    auto fits = [&](std::size_t j) { return measure(start, j) <= width + kLineFitTolerance; };
    std::size_t fit = start, tooLong = end + 1;
    for (std::size_t step = 1; fit < end; step *= 2) {
        const std::size_t probe = end - fit > step ? fit + step : end;
        if (!fits(probe)) {
            tooLong = probe;
            break;
        }
        fit = probe;
    }
    while (tooLong - fit > 1 && fit < end) {
        const std::size_t mid = fit + (tooLong - fit) / 2;
        (fits(mid) ? fit : tooLong) = mid;
    }
    return fit;
}

void wrapParagraph(std::u32string_view text, std::size_t begin, std::size_t end, float width,
                   const RunMeasure& measure, std::vector<LineSpan>& lines) {
    std::size_t start = begin;
    for (;;) {
        const std::size_t fit = longestFit(start, end, width, measure);
        if (fit == end) {
            lines.push_back({start, end});
            return;
        }
        // The last word that ends within what fits; a word is the spaces before it and its letters.
        std::size_t cut = fit;
        while (cut > start && !(text[cut - 1] != U' ' && text[cut] == U' ')) --cut;
        if (cut == start) {
            // The first word alone is too long: split it between characters, at least one a line.
            std::size_t i = start;
            while (i < end && text[i] == U' ') ++i;
            if (i == end) {  // nothing but spaces: let them overhang
                lines.push_back({start, end});
                return;
            }
            cut = fit > i ? fit : i + 1;
        }
        lines.push_back({start, cut});
        start = cut;
        while (start < end && text[start] == U' ') ++start;
        if (start == end) return;
    }
}

}  // namespace

std::vector<LineSpan> breakLines(std::u32string_view text, float width, const RunMeasure& measure) {
    std::vector<LineSpan> lines;
    if (text.empty()) return lines;
    for (std::size_t start = 0;;) {
        const std::size_t nl = text.find(U'\n', start);
        std::size_t stop = nl == kNone ? text.size() : nl;
        if (stop > start && text[stop - 1] == U'\r') --stop;
        if (width > 0.f)
            wrapParagraph(text, start, stop, width, measure, lines);
        else
            lines.push_back({start, stop});
        if (nl == kNone) break;
        start = nl + 1;
    }
    return lines;
}

}  // namespace engine
