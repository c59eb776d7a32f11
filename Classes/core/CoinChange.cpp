/*
 * Changes the coin balance and keeps the old balance and the delta in two globals, from which
 * showAnimChangingCoin builds its count, so it shows the latest change only.
 */
#include "core/CoinChange.h"

#include <climits>
#include <cstdint>

#include "core/MoneyCounting.h"
#include "core/SaveStore.h"
#include "engine/node.h"

int m_iOldCoin = 0;
int m_iChangeCoin = 0;

void changeCurrentCoin(int delta, bool) {
    m_iOldCoin = m_currentCoin;
    m_iChangeCoin = delta;
    // Added in 64 bits so the clamp sees the true sum: 2147483600 + 100 is stored as 2147483647.
    int64_t sum = static_cast<int64_t>(m_currentCoin) + delta;
    m_currentCoin = static_cast<int>(sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : sum);
    RMS_Save(RMS_COIN);
}

void changeCurrentCoin(int delta) {
    changeCurrentCoin(delta, false);
}

void showAnimChangingCoin(engine::Node* label, double seconds) {
    if (!label) return;
    label->run(MoneyCounting::create(static_cast<float>(seconds), m_iOldCoin,
                                     static_cast<int64_t>(m_iOldCoin) + m_iChangeCoin));
}
