#pragma once

// The leaderboard client. Its requests come with the meta-game.
class cLeaderBoardEx {
public:
    static cLeaderBoardEx* getInstance();
    // Deletes the instance if there is one.
    static void destroyInstance();

private:
    cLeaderBoardEx() = default;
    static cLeaderBoardEx* s_instance;
};
