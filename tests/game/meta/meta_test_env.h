#pragma once
// The meta-game's stores on a fresh engine and key/value store per test; the
// game's singletons they use are gone before and after each test.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/cUserProfiles.h"
#include "engine/key_value_store.h"
#include "game/meta/LeaderBoardTransport.h"
#include "game/meta/cLeaderBoardEx.h"
#include "game/meta/cMailBox.h"
#include "game_fixture.h"

class MetaTest : public GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        forget();
    }
    void TearDown() override {
        forget();
        GameTest::TearDown();
    }
    static void forget() {
        cLeaderBoardEx::destroyInstance();
        cUserProfiles::destroyInstance();
        cMailBox::destroyInstance();
    }
    static engine::KeyValueStore& store() { return engine::KeyValueStore::instance(); }
};

// A score server the test answers by hand: it keeps every request.
class ScriptedTransport : public LeaderBoardTransport {
  public:
    struct Log {
        std::vector<int> profiles;            // getProfile kinds
        std::vector<std::string> names;       // changeName names
        std::vector<std::vector<int>> scores; // updateScore payloads
        std::vector<Done> registers, renames, updates;
        std::vector<ListDone> lists;
    };
    explicit ScriptedTransport(Log* log) : log_(log) {}

    void registerPlayer(Done done) override { log_->registers.push_back(std::move(done)); }
    void getProfile(int kind) override { log_->profiles.push_back(kind); }
    void changeName(const std::string& name, Done done) override {
        log_->names.push_back(name);
        log_->renames.push_back(std::move(done));
    }
    void updateScore(const std::vector<int>& scores, Done done) override {
        log_->scores.push_back(scores);
        log_->updates.push_back(std::move(done));
    }
    void getList(int, int, ListDone done) override { log_->lists.push_back(std::move(done)); }

  private:
    Log* log_;
};
