#include "core/GameHelpers.h"

#include <cstddef>

#include "core/MinigameGlobals.h"
#include "core/SaveStore.h"
#include "engine/random.h"

int getRandomFromListIndex(const std::vector<int>& list) {
    if (list.empty()) return -1;
    size_t i =
        static_cast<size_t>(engine::Random::global().nextFraction() * static_cast<double>(list.size()));
    return list[i < list.size() ? i : list.size() - 1];
}

const char* getBackgroundID() {
    return "menu_background_en.png";
}

void resetGameHelperGlobals() {
    m_iOldCoin = 0;
    m_iChangeCoin = 0;
    resetSaveStoreGlobals();
    resetMinigameGlobals();
}
