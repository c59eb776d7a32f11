// A gift's reward JSON comes from a mail server. Any text must read as a
// reward within one gift's limits, or as no reward at all, without asserting
// in the JSON library or running out of stack on deep nesting.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "fuzz_env.h"
#include "game/meta/GiftReward.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::start();
    GiftReward reward;
    const bool read = GiftReward::read(std::string(reinterpret_cast<const char*>(data), size), reward);
    auto within = [](int amount, int most) { return amount >= 0 && amount <= most; };
    if (!within(reward.coins, GiftReward::MAX_GIFT_COINS)) std::abort();
    if (!within(reward.giftPlants, GiftReward::MAX_GIFT_COUNT)) std::abort();
    for (int item = 0; item < NUM_ITEMS; ++item) {
        if (!within(reward.items[item], GiftReward::MAX_GIFT_COUNT)) std::abort();
        if (!read && reward.items[item] != 0) std::abort();
    }
    if (!read && (reward.coins != 0 || reward.giftPlants != 0)) std::abort();
    return 0;
}
