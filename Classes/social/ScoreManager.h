#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

// The score of the level being played, counted from the events gameplay
// reports, and the friends' scores table of the social leaderboard. The score
// server's side has empty bodies: nothing fills the friends' table and no score
// is sent anywhere.
class ScoreManager {
  public:
    // Points a type is worth are its table entry divided by this (integer division).
    static constexpr int POINTS_DIVISOR = 25;
    // Brains a puzzle zombie costs, by zombie type 0..5.
    static const int ZOMBIE_SPAWN_BRAIN[6];
    // Suns a plant costs, by plant type 0..6.
    static const int MONEY_COST_PLANT[7];
    // Endless level ids are the level plus this.
    static constexpr int ENDLESS_LEVEL_ID_OFFSET = 1000000;

    // One row of the friends' leaderboard.
    struct ScoreItem {
        std::string userId;
        std::string name;
        int level = 0;
        unsigned score = 0;
    };

    static ScoreManager* getInstance();
    // Forgets the instance with its score, flag and tables (tests).
    static void destroyInstance();
    virtual ~ScoreManager() = default;

    // --- score events ---------------------------------------------------------
    // A collected sun: 1 point, in every mode.
    void StarCollected();
    // Classic and endless levels count kills and plantings; the puzzle (reverse
    // mode) counts zombies sent and plants destroyed. Types outside the tables
    // count nothing.
    void ZombieKilled(int type);
    void PlantCreated(int type);
    void ZombieSpawn(int type);
    void PlantKilled(int type);
    // Left-overs at a win: n / 25 points (a negative n takes points away).
    void BrainsRemain(int n);
    void StarsRemain(int n);

    int getScore() const { return m_score; }
    // Score 0; the reverse flag stays.
    void reset() { m_score = 0; }
    void setReverseMode(bool reverse) { m_reverseMode = reverse; }
    bool isReverseMode() const { return m_reverseMode; }

    // --- friends' scores --------------------------------------------------------
    // The leaderboard id of a level: level + 1000000 in endless mode (which wins
    // over reverse), -level in the puzzle, else the level.
    int ConvertLevelToID(int level, bool reverse, bool endless) const;
    // The friends' scores of the level, highest first; equal scores in
    // ascending user-id order. Names come from the social bridge's friend list.
    std::vector<ScoreItem> getTopScores(int level, bool reverse, bool endless) const;
    // A pending load, for CancelLoad; NO_LOAD when nothing waits.
    using LoadTicket = uint64_t;
    static constexpr LoadTicket NO_LOAD = 0;
    // Signed in and online: `done` waits for scores that no server sends, so it
    // is kept, never called, until its ticket is cancelled. Otherwise
    // done(false) at once and NO_LOAD. An empty `done` is not kept.
    LoadTicket LoadScores(std::function<void(bool)> done);
    // Drops a waiting completion (its asker gave up or is gone); a ticket
    // that is not waiting is ignored.
    void CancelLoad(LoadTicket ticket);
    void PublishScore(int level, bool reverse, bool endless) {}
    void GetTotalScore(std::function<void(unsigned)> done) {}
    void onScorePublished(engine::HttpClient* client, engine::HttpResponse* response) {}
    void onGotScores(engine::HttpClient* client, engine::HttpResponse* response) {}
    void onGotTotalScore(engine::HttpClient* client, engine::HttpResponse* response) {}

    // The table getTopScores reads: level id -> user id -> score. Only a score
    // server would fill it; tests do.
    std::map<int, std::map<std::string, unsigned>>& friendsScores() { return m_friendsScores; }
    std::size_t pendingLoadCount() const { return m_pendingLoads.size(); }

  private:
    ScoreManager() = default;
    void add(int points) { m_score += points; }

    int m_score = 0;
    bool m_reverseMode = false;
    std::map<int, std::map<std::string, unsigned>> m_friendsScores;
    std::map<LoadTicket, std::function<void(bool)>> m_pendingLoads;
    LoadTicket m_lastTicket = NO_LOAD;
};
