#include "game/meta/GiftReward.h"

#include <rapidjson/document.h>

#include "engine/log.h"

namespace {

constexpr const char* kTag = "GiftReward";

struct ItemMember {
    const char* name;
    int item;  // index into m_items_number
};
// In the order they are granted.
constexpr ItemMember kItemMembers[] = {{"bolt", 2},  {"holyleaf", 5}, {"lawnmower", 1}, {"hammer", 3},
                                       {"light", 0}, {"water", 6},    {"tangleRing", 7}};

// The member's amount: 0 when absent, not above 0, not an integer or above max.
int amountOf(const rapidjson::Value& root, const char* name, int max) {
    const auto member = root.FindMember(name);
    if (member == root.MemberEnd()) return 0;
    if (!member->value.IsInt()) {
        engine::Log::error(kTag, "the reward's \"%s\" is not an integer; it grants nothing", name);
        return 0;
    }
    const int amount = member->value.GetInt();
    if (amount > max) {
        engine::Log::error(kTag, "the reward's \"%s\" is above %d; it grants nothing", name, max);
        return 0;
    }
    return amount > 0 ? amount : 0;
}

}  // namespace

int GiftReward::addUpTo(int balance, int amount, int ceiling) {
    if (amount <= 0 || balance >= ceiling) return balance;
    return amount > ceiling - balance ? ceiling : balance + amount;
}

bool GiftReward::read(const std::string& text, GiftReward& reward) {
    reward = GiftReward();
    rapidjson::Document doc;
    // Iterative: a server's text nested a million deep must not use the stack up.
    doc.Parse<rapidjson::kParseIterativeFlag>(text.c_str(), text.size());
    if (doc.HasParseError() || !doc.IsObject()) {
        engine::Log::error(kTag, "a reward that is not one JSON object grants nothing");
        return false;
    }
    reward.coins = amountOf(doc, "coin", MAX_GIFT_COINS);
    for (const ItemMember& m : kItemMembers) reward.items[m.item] = amountOf(doc, m.name, MAX_GIFT_COUNT);
    reward.giftPlants = amountOf(doc, "hoaMai", MAX_GIFT_COUNT);
    return true;
}

bool grantGiftReward(const std::string& text) {
    GiftReward reward;
    if (!GiftReward::read(text, reward)) return false;
    if (reward.coins > 0) {
        m_currentCoin = GiftReward::addUpTo(m_currentCoin, reward.coins, GiftReward::COIN_CEILING);
        RMS_Save(RMS_COIN);
    }
    for (int item = 0; item < NUM_ITEMS; ++item)
        m_items_number[item] =
            GiftReward::addUpTo(m_items_number[item], reward.items[item], GiftReward::COUNT_CEILING);
    m_number_hoaMai = GiftReward::addUpTo(m_number_hoaMai, reward.giftPlants, GiftReward::COUNT_CEILING);
    RMS_Save(RMS_ITEMS);
    return true;
}
