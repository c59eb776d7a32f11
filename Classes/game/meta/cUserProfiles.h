#pragma once

// The player's profile. Its fields come with the meta-game.
class cUserProfiles {
public:
    static cUserProfiles* getInstance();
    // Deletes the instance if there is one.
    static void destroyInstance();

private:
    cUserProfiles() = default;
    static cUserProfiles* s_instance;
};
