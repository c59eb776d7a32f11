/*
 * Creates the shared profile on first request and reads its stored device identifiers on
 * construction.
 */
#include "core/cUserProfiles.h"

#include "engine/key_value_store.h"

cUserProfiles* cUserProfiles::s_instance = nullptr;

cUserProfiles* cUserProfiles::getInstance() {
    if (!s_instance) s_instance = new cUserProfiles();
    return s_instance;
}

void cUserProfiles::destroyInstance() {
    // Deleting null does nothing, and clearing the pointer lets the next getInstance() build a new
    // profile that reads the store again.
    delete s_instance;
    s_instance = nullptr;
}

cUserProfiles::cUserProfiles() {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    m_phoneUDID = store.getString("phoneUDID", "");
    m_serverUDID = store.getString("ServerUDID", "");
}

void cUserProfiles::setScore(int kind, int value) {
    if (kind >= 0 && kind < SCORE_KINDS) m_scores[kind] = value;
}

int cUserProfiles::getScore(int kind) const {
    return kind >= 0 && kind < SCORE_KINDS ? m_scores[kind] : 0;
}
