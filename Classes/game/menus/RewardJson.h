#pragma once
// The reward a gift or a code carries: the text of one JSON object whose
// optional integer members add coins, item stocks or gift plants, such as
// {"coin": 500, "hammer": 2}. It comes from outside (a mail, a server's
// answer), so it is read with care: a text that is not an object grants
// nothing, a member that is not a whole number above 0 is skipped with a log
// line, and every sum stops at the largest int instead of wrapping.

#include <string>

#include "core/SaveStore.h"

struct Reward {
    int coins = 0;
    int items[NUM_ITEMS] = {};
    int hoaMai = 0;
};

// The members and what each grants, in the order they are granted.
struct RewardMember {
    const char* key;
    int item;  // the stock it adds to; REWARD_ITEM_NONE for coins and gift plants
};
constexpr int REWARD_ITEM_NONE = -1;
inline constexpr RewardMember REWARD_MEMBERS[] = {
    {"coin", REWARD_ITEM_NONE}, {"bolt", 2}, {"holyleaf", 5},   {"lawnmower", 1},        {"hammer", 3},
    {"light", 0},               {"water", 6}, {"tangleRing", 7}, {"hoaMai", REWARD_ITEM_NONE},
};

// False, with a log line, when the text is not a JSON object; out then grants nothing.
bool parseReward(const std::string& text, Reward& out);
// Adds the coins (without saving) and the stocks and gift plants; saturating.
void grantReward(const Reward& reward);
// a + b, held at the largest int.
int saturatingAdd(int a, int b);
