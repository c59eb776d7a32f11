#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "game/meta/LeaderBoardTransport.h"
#include "platform/LifetimeToken.h"

class cUserProfiles;

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

// The client of the score server: it keeps the server key, the player's
// registration flag, the leaderboard rows and the kinds the high-score screen
// asks for. Its requests go through a LeaderBoardTransport; the default one
// sends nothing, so in this game no completion is ever called.
//
// Completion contract: each operation that takes a completion calls it at
// most once, with the code the server answered (see resultOf).
//
// The client is a plain allocation owned by its static pointer, never handed
// to the engine's reference counting.
class cLeaderBoardEx : public engine::Ref {
  public:
    using Completion = std::function<void(int code)>;

    // Result codes of the completions.
    static constexpr int CODE_CHANGED = 201;  // register, change name, update score
    static constexpr int CODE_LISTED = 0;     // get list
    static constexpr int CODE_NO_CONNECTION = 10;

    enum class Operation { Register, ChangeName, UpdateScore, GetList };
    enum class Result { Success, NoConnection, Error };
    // What a code means for an operation: 201 is success for the three that
    // change something and 0 for the list; 10 is no connection; anything
    // else is an error (0 from an update is an error, 201 from a list too).
    static Result resultOf(Operation operation, int code);

    static cLeaderBoardEx* getInstance();
    // Deletes the instance if there is one.
    static void destroyInstance();

    // Keeps the server key and reads the stored registration flag
    // ("InitLeaderBoard"). A registered player with a name has the server
    // asked for the profile. The saved name is kept either way.
    void init(const std::string& key);

    void registerLeaderBoard();
    void getProfile(int kind);
    // On success the accepted name becomes the profile's before `done` runs,
    // so the caller's save of the profile section stores it.
    void changeName(const std::string& name, Completion done);
    // Sends the profile's per-kind scores.
    void updateScore(Completion done);
    // On success the rows are replaced by the server's and the profile takes
    // the player's rank, before `done` runs.
    void getListHighScore(Completion done);

    // Response handlers of a server reached over the engine's HTTP client;
    // nothing sends such a request, so nothing calls them.
    void onFinishedRegister(engine::HttpClient*, engine::HttpResponse*) {}
    void onFinishedChangeName(engine::HttpClient*, engine::HttpResponse*) {}
    void onFinishedUpdateScore(engine::HttpClient*, engine::HttpResponse*) {}
    void onFinishedGetProfile(engine::HttpClient*, engine::HttpResponse*) {}
    void onFinishedGetList(engine::HttpClient*, engine::HttpResponse*) {}

    // The row at index (0 = rank 1), or null outside the list.
    cUserProfiles* getUserIndex(int index) const;
    int getUserCount() const { return static_cast<int>(m_users.size()); }
    void clearUserList();

    void setTypeScore(int kind) { m_typeScore = kind; }
    int getTypeScore() const { return m_typeScore; }
    void setTypeLeaderBoard(int kind) { m_typeLeaderBoard = kind; }
    int getTypeLeaderBoard() const { return m_typeLeaderBoard; }

    // The key travels to the server only; it is never logged or shown.
    const std::string& getServerKey() const { return m_serverKey; }
    bool isRegistered() const { return m_isRegistered; }

    // Null restores the inert transport.
    void setTransport(std::unique_ptr<LeaderBoardTransport> transport);

  private:
    enum Slot { SLOT_REGISTER, SLOT_CHANGE_NAME, SLOT_UPDATE_SCORE, SLOT_GET_PROFILE, SLOT_GET_LIST, SLOT_COUNT };

    cLeaderBoardEx();
    ~cLeaderBoardEx() override;
    static cLeaderBoardEx* s_instance;

    // Stores `done` in the slot and returns the request's number. A newer
    // request of the same kind replaces an unanswered one, whose late answer
    // is then dropped.
    uint64_t arm(Slot slot, Completion done);
    // The answer to `request`: true (and the slot emptied into `done`) only
    // for the slot's pending request, so each completion runs at most once.
    bool take(Slot slot, uint64_t request, Completion& done);

    int m_typeScore = 0;
    int m_typeLeaderBoard = 0;
    std::vector<std::unique_ptr<cUserProfiles>> m_users;
    std::string m_serverKey;
    bool m_isRegistered = false;
    Completion m_completions[SLOT_COUNT];
    uint64_t m_pending[SLOT_COUNT] = {};  // 0: none
    uint64_t m_lastRequest = 0;
    std::unique_ptr<LeaderBoardTransport> m_transport;
    // Answers that come after the client is gone are dropped.
    LifetimeToken m_lifetime;
};
