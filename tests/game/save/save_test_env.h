#pragma once
// Save tests work on the store in the fixture's temporary writable directory.

#include <set>
#include <string>

#include "core/GameHelpers.h"
#include "core/SaveStore.h"
#include "core/cSoundManagement.h"
#include "core/cUserProfiles.h"
#include "core/cUtils.h"
#include "engine/audio.h"
#include "engine/key_value_store.h"
#include "game/actors/GamePlayGlobals.h"
#include "game_fixture.h"

class SaveTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        forgetGame();
    }
    void TearDown() override {
        forgetGame();
        GameTest::TearDown();
    }
    engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }
    // Stops the engine, as at exit, and starts it afresh: the store commits and
    // the next use reads the file again.
    void restart() {
        forgetGame();
        GameTest::restart();
    }
    // The game's memory of the save, as at a fresh start.
    void forgetGame() {
        resetGameHelperGlobals();
        resetGamePlayGlobals();
        cUtils::setLanguage(0);
        cUserProfiles::destroyInstance();
        cSoundManagement::destroyInstance();
    }
    std::set<std::string> storedKeys() {
        auto keys = store().keys();
        return std::set<std::string>(keys.begin(), keys.end());
    }
    void clearStore() {
        for (const std::string& key : store().keys()) store().remove(key);
    }
};
