#pragma once
#include <string>

#include "engine/ref.h"

// The client of the score server. The server itself is not part of this
// system: the client keeps its key and the player's registration flag, and its
// requests send nothing.
class cLeaderBoardEx : public engine::Ref {
  public:
    static cLeaderBoardEx* getInstance();
    // Lets go of the instance if there is one.
    static void destroyInstance();

    ~cLeaderBoardEx() override = default;

    // Keeps the server key and reads the stored registration flag
    // ("InitLeaderBoard"); an unregistered player's profile name is cleared.
    void init(const std::string& key);
    // Would fetch the player's profile; sends nothing.
    void getProfile(int kind) {}

    const std::string& getServerKey() const { return m_serverKey; }
    bool isRegistered() const { return m_isRegistered; }

  private:
    friend cLeaderBoardEx* engine::makeAutoreleased<cLeaderBoardEx>();
    cLeaderBoardEx() = default;
    static engine::RefPtr<cLeaderBoardEx> s_instance;

    std::string m_serverKey;
    bool m_isRegistered = false;
};
