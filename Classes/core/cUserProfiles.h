#pragma once
#include <string>

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

// The player's profile: name and rank on the score server, per-kind scores and
// the device identifiers. The same class serves as one leaderboard row.
class cUserProfiles {
  public:
    static constexpr int SCORE_KINDS = 10;

    static cUserProfiles* getInstance();
    // Deletes the instance if there is one.
    static void destroyInstance();

    // Reads "phoneUDID" and "ServerUDID" from the key/value store.
    cUserProfiles();

    void setUserName(const std::string& name) { m_userName = name; }
    std::string getUserName() const { return m_userName; }
    void setRank(int rank) { m_rank = rank; }
    int getRank() const { return m_rank; }
    // Kinds outside 0..9 are ignored (0 when read).
    void setScore(int kind, int value);
    int getScore(int kind) const;
    // The row score of a leaderboard row.
    int getScore() const { return m_score; }
    void setServerUDID(const std::string& id) { m_serverUDID = id; }
    const std::string& getServerUDID() const { return m_serverUDID; }

    // The score server is not part of this system: these send nothing.
    void getUDIDFromServer() {}
    void onGetUDIDDone(engine::HttpClient* client, engine::HttpResponse* response) {}

  private:
    static cUserProfiles* s_instance;

    std::string m_phoneUDID;
    std::string m_phoneName;
    int m_rank = -1;
    std::string m_userName;
    int m_score = 0;
    int m_scores[SCORE_KINDS] = {};
    std::string m_serverUDID;
};
