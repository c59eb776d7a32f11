#pragma once
// The bridge to the social network, whose SDK lives on the host's Java side.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

class FacebookManager {
  public:
    static FacebookManager* getInstance();

    // Asks the host for the pending game requests; they arrive later.
    void GetRequests();
    // Asks the host for the friend list; `completion` gets the host's answer.
    void GetFriends(std::function<void(bool)> completion);
    bool isLoggedIn();
    std::string GetUserID();
    // The cached picture path of a user ("<writable dir><id>.jpg"), or "" when
    // there is none yet.
    std::string GetUserProfilePicture(const std::string& userId, bool fetch);

    // Takes the stored completion with that number out of its table and calls it.
    static void runBooleanCallback(uint32_t number, bool value);

  private:
    FacebookManager() = default;
};
