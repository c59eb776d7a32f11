/*
 * Keeps one shared score client and restores the player's registration flag from the key-value
 * store.
 */
#include "game/meta/cLeaderBoardEx.h"

#include "core/cUserProfiles.h"
#include "engine/key_value_store.h"

engine::RefPtr<cLeaderBoardEx> cLeaderBoardEx::s_instance;

cLeaderBoardEx* cLeaderBoardEx::getInstance() {
    // The RefPtr holds its own reference, so the client outlives the autorelease pool.
    if (!s_instance) s_instance = engine::makeAutoreleased<cLeaderBoardEx>();
    return s_instance.get();
}

void cLeaderBoardEx::destroyInstance() {
    s_instance.reset();
}

void cLeaderBoardEx::init(const std::string& key) {
    m_serverKey = key;
    m_isRegistered = engine::KeyValueStore::instance().getBool("InitLeaderBoard", false);
    cUserProfiles* profile = cUserProfiles::getInstance();
    // Clears the name before the test below, so an unregistered player's profile is not asked for.
    if (!m_isRegistered) profile->setUserName("");
    if (!profile->getUserName().empty()) getProfile(1);
}
