#include "game/actors/cWaveGeneration.h"

#include "game/actors/LawnArmature.h"

namespace {

constexpr int kPicksPerLevel = 5;

// Every zombie of the type: ordinals 0..n-1, a random draw taken for each as the picks always were.
void pickAll(std::deque<int>& list, int n) {
    for (int j = 0; j < n; ++j) list.push_back(static_cast<int>(lawnRandom() + static_cast<float>(j)));
}

// Takes the type's next ordinal off the list when it is its front; drops stale fronts.
bool takeFront(std::deque<int>& list, int next) {
    if (list.empty()) return false;
    if (list.front() == next) {
        list.pop_front();
        return true;
    }
    if (list.front() < next)
        while (!list.empty() && list.front() < next - 1) list.pop_front();
    return false;
}

}  // namespace

void cWaveGeneration::reset() {
    for (int t = 0; t < NUM_ZOMBIE_TYPES; ++t) {
        m_numberZombie[t] = m_spawnCount[t] = 0;
        m_upgradeLevel2[t].clear();
        m_upgradeLevel3[t].clear();
    }
}

void cWaveGeneration::increaseNumberZombie(int type, int n) {
    if (isZombieType(type)) m_numberZombie[type] += n;
}

void cWaveGeneration::generateRandomZombieUp(int level, int base) {
    if (level <= base) return;
    int c = kPicksPerLevel * (level - base);
    for (int t = 0; t < NUM_ZOMBIE_TYPES && c > 0; ++t) {
        const int n = m_numberZombie[t];
        if (n == 0) continue;
        if (c >= n) {
            pickAll(m_upgradeLevel2[t], n);
            c -= n;
            continue;
        }
        // One ordinal from each of c blocks of n / c.
        const int d = n / c;
        for (int j = 0; j < c; ++j)
            m_upgradeLevel2[t].push_back(
                static_cast<int>(lawnRandom() * static_cast<float>(d) + static_cast<float>(j * d)));
        c = 0;
    }
    for (int t = 0; t < NUM_ZOMBIE_TYPES && c > 0; ++t) {
        const int n = m_numberZombie[t];
        if (c < n) break;
        pickAll(m_upgradeLevel3[t], n);
        c -= n;
    }
}

int cWaveGeneration::getLevelZombie(int type) {
    if (!isZombieType(type)) return -1;
    if (m_upgradeLevel2[type].empty() && m_upgradeLevel3[type].empty()) return -1;
    const int next = m_spawnCount[type];
    int result = -1;
    if (takeFront(m_upgradeLevel3[type], next)) result = 3;
    if (result == -1 && takeFront(m_upgradeLevel2[type], next)) result = 2;
    m_spawnCount[type] += 1;
    return result;
}
