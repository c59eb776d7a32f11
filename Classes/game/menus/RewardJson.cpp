#include "game/menus/RewardJson.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <climits>
#include <cstring>

#include "engine/log.h"

namespace {
constexpr const char* kTag = "reward";

// The member's value when it is a whole number above 0; 0 otherwise.
int grantOf(const rapidjson::Value& root, const char* key) {
    auto it = root.FindMember(key);
    if (it == root.MemberEnd()) return 0;
    const rapidjson::Value& v = it->value;
    if (!v.IsInt()) {
        engine::Log::error(kTag, "reward member \"%s\" is not a whole number in range; skipped", key);
        return 0;
    }
    return v.GetInt() > 0 ? v.GetInt() : 0;
}
}  // namespace

int saturatingAdd(int a, int b) {
    int sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) return b > 0 ? INT_MAX : INT_MIN;
    return sum;
}

bool parseReward(const std::string& text, Reward& out) {
    out = Reward();
    rapidjson::Document doc;
    doc.Parse(text.c_str(), text.size());
    if (doc.HasParseError()) {
        engine::Log::error(kTag, "reward text is not JSON (%s at %zu); nothing granted",
                           rapidjson::GetParseError_En(doc.GetParseError()), doc.GetErrorOffset());
        return false;
    }
    if (!doc.IsObject()) {
        engine::Log::error(kTag, "reward text is not a JSON object; nothing granted");
        return false;
    }
    for (const RewardMember& m : REWARD_MEMBERS) {
        const int n = grantOf(doc, m.key);
        if (m.item != REWARD_ITEM_NONE)
            out.items[m.item] = saturatingAdd(out.items[m.item], n);
        else if (std::strcmp(m.key, "coin") == 0)
            out.coins = n;
        else
            out.hoaMai = n;
    }
    return true;
}

void grantReward(const Reward& reward) {
    m_currentCoin = saturatingAdd(m_currentCoin, reward.coins);
    for (int i = 0; i < NUM_ITEMS; ++i) m_items_number[i] = saturatingAdd(m_items_number[i], reward.items[i]);
    m_number_hoaMai = saturatingAdd(m_number_hoaMai, reward.hoaMai);
}
