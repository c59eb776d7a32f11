#pragma once
// The best time of a loop, for a benchmark that reports its ratio to a plain
// reference loop from one run.

#include <algorithm>
#include <chrono>

// Microseconds per call of frame(), the best of five rounds of `calls` after a warm-up.
template <class Frame>
double bestMicrosecondsPerFrame(Frame&& frame, int calls) {
    for (int i = 0; i < calls / 10 + 1; ++i) frame();
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < calls; ++i) frame();
        const std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / calls);
    }
    return best;
}
