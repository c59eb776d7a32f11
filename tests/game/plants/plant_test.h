#pragma once
// What the plant and bullet suites share beyond the lawn fakes: the frames
// in which a lawn of plants fires.

#include <vector>

#include "core/SoundTables.h"
#include "lawn_fakes.h"

class PlantTest : public LawnTest {
  protected:
    // The battle frames (1 = the first of these) in which a bullet was made,
    // told by its creation sound: the frozen gun's ball has sounds of its own.
    std::vector<int> shotFrames(int n) {
        std::vector<int> out;
        int before = shotsHeard();
        for (int frame = 1; frame <= n; ++frame) {
            battleFrames(1);
            const int now = shotsHeard();
            for (int i = before; i < now; ++i) out.push_back(frame);
            before = now;
        }
        return out;
    }
    static int shotsHeard() {
        return SoundLog::count(SOUND_SHOOT) + SoundLog::count(SOUND_BULLET_ICE) +
               SoundLog::count(SOUND_BULLET_ICE_2) + SoundLog::count(SOUND_BULLET_ICE_3);
    }
    // The gaps between consecutive entries.
    static std::vector<int> gaps(const std::vector<int>& frames) {
        std::vector<int> out;
        for (std::size_t i = 1; i < frames.size(); ++i) out.push_back(frames[i] - frames[i - 1]);
        return out;
    }
};
