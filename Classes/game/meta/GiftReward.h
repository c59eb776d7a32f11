#pragma once
// The reward a mailbox gift (or a promotion code) carries: the text of one
// JSON object whose optional integer members grant coins ("coin"), item
// stocks ("light", "lawnmower", "bolt", "hammer", "holyleaf", "water",
// "tangleRing") and gift plants ("hoaMai"). Other members are ignored.
//
// The text comes from a server, so it is read with care: a root that is not
// an object grants nothing; a member that is not an integer, or is above the
// most one gift may give, grants nothing (with a log line); 0 and negative
// amounts grant nothing. Sums stop at the balances' ceilings, never wrapping.

#include <string>

#include "core/SaveStore.h"

struct GiftReward {
    // The most one gift may give of each.
    static constexpr int MAX_GIFT_COINS = 1'000'000;
    static constexpr int MAX_GIFT_COUNT = 1'000;  // of an item or of gift plants
    // Where the sums stop.
    static constexpr int COIN_CEILING = 999'999'999;
    static constexpr int COUNT_CEILING = 9'999;

    int coins = 0;
    int items[NUM_ITEMS] = {};
    int giftPlants = 0;

    // False, with nothing read, when the text is not a JSON object.
    static bool read(const std::string& text, GiftReward& reward);
    // balance + amount, stopping at ceiling instead of wrapping; a balance
    // already above it stays. An amount of 0 or less adds nothing.
    static int addUpTo(int balance, int amount, int ceiling);
};

// Grants the reward text: the coins (saving the coin section when there are
// any), then the item stocks and gift plants (saving the item section once,
// even when nothing was granted). False, granting and saving nothing, when
// the text is not a JSON object.
bool grantGiftReward(const std::string& text);
