#include "engine/line_breaker.h"

namespace engine {
namespace {

constexpr std::size_t kNone = std::u32string_view::npos;

void wrapParagraph(std::u32string_view text, std::size_t begin, std::size_t end, float width,
                   const RunMeasure& measure, std::vector<LineSpan>& lines) {
    auto fits = [&](std::size_t a, std::size_t b) { return measure(a, b) <= width + kLineFitTolerance; };
    std::size_t start = begin;
    for (;;) {
        // The longest run of whole words that fits; a word is the spaces before it and its letters.
        std::size_t fit = kNone;
        for (std::size_t pos = start; pos < end;) {
            std::size_t q = pos;
            while (q < end && text[q] == U' ') ++q;
            while (q < end && text[q] != U' ') ++q;
            if (!fits(start, q)) break;
            fit = pos = q;
        }
        if (start == end || fit == end) {
            lines.push_back({start, end});
            return;
        }
        std::size_t cut = fit;
        if (fit == kNone) {
            // The first word alone is too long: split it between characters.
            std::size_t i = start;
            while (i < end && text[i] == U' ') ++i;
            if (i == end) {  // nothing but spaces: let them overhang
                lines.push_back({start, end});
                return;
            }
            cut = i + 1;
            while (cut < end && fits(start, cut + 1)) ++cut;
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
