#include "social/ScoreManager.h"

#include "core/GameApplication.h"
#include "social/FacebookManager.h"

ScoreManager* ScoreManager::getInstance() {
    static ScoreManager instance;
    return &instance;
}

void ScoreManager::LoadScores(std::function<void(bool)> done) {
    GameApplication* app = GameApplication::getInstance();
    bool online = app ? app->checkNetworkConnection() : true;
    if (online && FacebookManager::getInstance()->isLoggedIn()) {
        m_pendingLoad = std::move(done);
        return;
    }
    if (done) done(false);
}
