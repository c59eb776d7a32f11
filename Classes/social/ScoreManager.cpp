#include "social/ScoreManager.h"

#include <algorithm>
#include <memory>

#include "core/GameApplication.h"
#include "social/FacebookManager.h"

const int ScoreManager::ZOMBIE_SPAWN_BRAIN[6] = {75, 125, 200, 225, 300, 900};
const int ScoreManager::MONEY_COST_PLANT[7] = {50, 100, 50, 135, 150, 155, 50};

namespace {

std::unique_ptr<ScoreManager>& slot() {
    static std::unique_ptr<ScoreManager> instance;
    return instance;
}

// N is deduced from the table, so the bounds follow its length: type 6 is valid for the seven
// plant costs but earns 0 from the six zombie costs. The integer division drops any remainder.
template <std::size_t N>
int pointsOf(const int (&table)[N], int type) {
    if (type < 0 || type >= static_cast<int>(N)) return 0;
    return table[type] / ScoreManager::POINTS_DIVISOR;
}

}  // namespace

ScoreManager* ScoreManager::getInstance() {
    if (!slot()) slot().reset(new ScoreManager());
    return slot().get();
}

void ScoreManager::destroyInstance() {
    slot().reset();
}

void ScoreManager::StarCollected() {
    add(1);
}

void ScoreManager::ZombieKilled(int type) {
    if (!m_reverseMode) add(pointsOf(ZOMBIE_SPAWN_BRAIN, type));
}

void ScoreManager::PlantCreated(int type) {
    if (!m_reverseMode) add(pointsOf(MONEY_COST_PLANT, type));
}

void ScoreManager::ZombieSpawn(int type) {
    if (m_reverseMode) add(pointsOf(ZOMBIE_SPAWN_BRAIN, type));
}

void ScoreManager::PlantKilled(int type) {
    if (m_reverseMode) add(pointsOf(MONEY_COST_PLANT, type));
}

void ScoreManager::BrainsRemain(int n) {
    add(n / POINTS_DIVISOR);
}

void ScoreManager::StarsRemain(int n) {
    add(n / POINTS_DIVISOR);
}

// Level 16 becomes 16, or -16 in reverse, so both modes share one map without colliding. Endless
// is tested first and ignores reverse.
int ScoreManager::ConvertLevelToID(int level, bool reverse, bool endless) const {
    if (endless) return level + ENDLESS_LEVEL_ID_OFFSET;
    return reverse ? -level : level;
}

std::vector<ScoreManager::ScoreItem> ScoreManager::getTopScores(int level, bool reverse, bool endless) const {
    std::vector<ScoreItem> items;
    auto entry = m_friendsScores.find(ConvertLevelToID(level, reverse, endless));
    if (entry == m_friendsScores.end()) return items;
    FacebookManager* social = FacebookManager::getInstance();
    for (const auto& [userId, score] : entry->second)
        items.push_back(ScoreItem{userId, social->GetFriendName(userId), level, score});
    // Highest first; equal scores keep the order in which the table listed them.
    std::stable_sort(items.begin(), items.end(),
                     [](const ScoreItem& a, const ScoreItem& b) { return a.score > b.score; });
    return items;
}

ScoreManager::LoadTicket ScoreManager::LoadScores(std::function<void(bool)> done) {
    GameApplication* app = GameApplication::getInstance();
    const bool online = app ? app->checkNetworkConnection() : true;
    if (online && FacebookManager::getInstance()->isLoggedIn()) {
        if (!done) return NO_LOAD;
        m_pendingLoads.emplace(++m_lastTicket, std::move(done));
        return m_lastTicket;
    }
    if (done) done(false);
    return NO_LOAD;
}

void ScoreManager::CancelLoad(LoadTicket ticket) {
    m_pendingLoads.erase(ticket);
}
