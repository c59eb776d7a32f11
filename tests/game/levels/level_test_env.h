#pragma once
// Level-data tests read their files from one folder of tests/fixtures/levels/.

#include <string>

#include "core/GameHelpers.h"
#include "core/LevelFiles.h"
#include "engine/file_utils.h"
#include "game/actors/cWaveManagement.h"
#include "game_fixture.h"

class LevelDataTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        freeLevelDocuments();
        cWaveManagement::destroyInstance();
        use("good");
    }
    void TearDown() override {
        freeLevelDocuments();
        cWaveManagement::destroyInstance();
        GameTest::TearDown();
    }
    // Makes the fixture folder `name` the only place assets are found.
    void use(const std::string& name) {
        engine::FileUtils::instance().setSearchPaths({std::string(LAWN_FIXTURE_DIR) + "/levels/" + name});
        engine::FileUtils::instance().purgeCachedEntries();
    }
};
