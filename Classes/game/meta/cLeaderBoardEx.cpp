#include "game/meta/cLeaderBoardEx.h"

#include "core/cUserProfiles.h"
#include "engine/key_value_store.h"

cLeaderBoardEx* cLeaderBoardEx::s_instance = nullptr;

cLeaderBoardEx* cLeaderBoardEx::getInstance() {
    if (!s_instance) s_instance = new cLeaderBoardEx();
    return s_instance;
}

void cLeaderBoardEx::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

void cLeaderBoardEx::init(const std::string& key) {
    m_serverKey = key;
    m_isRegistered = engine::KeyValueStore::instance().getBool("InitLeaderBoard", false);
    cUserProfiles* profile = cUserProfiles::getInstance();
    if (!m_isRegistered) profile->setUserName("");
    if (!profile->getUserName().empty()) getProfile(1);
}
