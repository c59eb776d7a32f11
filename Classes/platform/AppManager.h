#pragma once
#include <string>

// The host-services facade: rating, the game-services leaderboards and
// achievements, opening links, sharing. Each operation writes a debug line
// and asks the host manager; a host without the method skips the call.
class AppManager {
  public:
    // The deployment setting holding the store's search link for the maker's games.
    static constexpr const char* MORE_GAMES_URL_SETTING = "MORE_GAMES_URL";

    // The object exists from load on; the first call runs init.
    static AppManager* shared();

    void init() {}
    void rateMe();
    void showLeaderBoard();
    void sendScore(int score, const char* id);
    void submitAchievement(const char* id);
    void openUrl(const std::string& url);
    void likeFacebookPage();
    void likeCommunityPage();
    void moreGames();
    void shareTheGame(int n);
    void handleQuitFromMenu();
    void loginGameCenter();
    void vibration() {}
    void followTwitter() {}
    // Stored under "device_token"; "null" until one is set.
    void setIOSDeviceToken(const char* token);
    std::string getIOSDeviceToken();
    // A video's result from the host: hands it to the ad facade.
    void giveVideoReward(int n);

  private:
    AppManager() = default;
    static AppManager s_object;
    static bool s_initialised;
};
