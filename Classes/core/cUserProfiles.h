#pragma once
#include <string>

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

// The player's profile: name and rank on the score server, per-kind scores and
// the device identifiers. The same class serves as one leaderboard row, made
// with the row constructor from what the server sent.
class cUserProfiles {
  public:
    static constexpr int SCORE_KINDS = 10;
    // Per-kind score indexes the high-score screen fills before sending.
    static constexpr int SCORE_CUPS = 0;
    static constexpr int SCORE_COINS = 1;

    static cUserProfiles* getInstance();
    // Deletes the instance if there is one.
    static void destroyInstance();

    // The device's profile: reads "phoneUDID" and "ServerUDID" from the
    // key/value store.
    cUserProfiles();
    // A leaderboard row; touches no store.
    cUserProfiles(std::string userName, int rank, int rowScore);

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

    // The best known device identifier: the phone's (asked of the platform
    // once and then kept under "phoneUDID"), else the one the score server
    // issued; with neither, the server is asked for one and the answer is "".
    std::string getPhoneUDID();
    // The device name, asked of the platform once per run.
    const std::string& getPhoneName();
    // The two above, ready to stand in a URL's query: every byte outside
    // RFC 3986's unreserved set is percent-encoded (a space as "%20").
    std::string getPhoneUDIDURL();
    std::string getPhoneNameURL();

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
