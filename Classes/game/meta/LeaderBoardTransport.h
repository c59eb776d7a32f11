#pragma once
#include <functional>
#include <string>
#include <vector>

// The leaderboard client's way to the score server. The server's protocol and
// address are not part of this game: the transport it runs with by default
// sends nothing and never answers, so every server operation stays inert.
// A deployment that has a server, or a test, installs its own transport with
// cLeaderBoardEx::setTransport.
//
// Each request is answered at most once, with a result code: 201 (the change
// was made) or 0 (the list came back) for success, 10 for no connection, any
// other value an error the caller shows.
class LeaderBoardTransport {
  public:
    struct Row {
        std::string userName;
        int score = 0;
    };
    struct ListAnswer {
        int code = 0;
        std::vector<Row> rows;  // index 0 = rank 1
        int playerRank = 0;     // 0: the player has no rank yet
    };
    using Done = std::function<void(int code)>;
    using ListDone = std::function<void(ListAnswer answer)>;

    virtual ~LeaderBoardTransport() = default;

    virtual void registerPlayer(Done done) = 0;
    virtual void getProfile(int kind) = 0;
    virtual void changeName(const std::string& name, Done done) = 0;
    // scores: the profile's per-kind scores (cups at 0, coins at 1).
    virtual void updateScore(const std::vector<int>& scores, Done done) = 0;
    virtual void getList(int scoreKind, int leaderBoardKind, ListDone done) = 0;
};

// Sends nothing, answers nothing.
class InertLeaderBoardTransport : public LeaderBoardTransport {
  public:
    void registerPlayer(Done) override {}
    void getProfile(int) override {}
    void changeName(const std::string&, Done) override {}
    void updateScore(const std::vector<int>&, Done) override {}
    void getList(int, int, ListDone) override {}
};
