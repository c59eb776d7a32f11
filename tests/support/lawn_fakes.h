#pragma once
// What the suites of the lawn's actors share (plants, bullets, zombies and the
// level loop extend it):
//   - ScriptedRandom: the engine's random source, answering scripted fractions;
//   - SoundLog: the sound ids the game played and stopped, read from the
//     recording audio backend through the real sound manager;
//   - FakeLevel: the level state with its services recorded (the plant
//     cards' colours, the coin and raw-item counters, items used, shops
//     opened, the confirm bubble) and a coin counter label;
//   - FakeZombie: a zombie of a type standing still where it is put, its
//     body the type's skeleton, recording the hits and blasts it takes;
//   - FakePuzzle: the zombie puzzle with the brains it was asked for recorded;
//   - LawnTest: a running scene holding a FakeLevel the way a level holds its
//     lawn: the scene root _nodeGP, the game node with the five lane nodes and
//     the sun layer, with the generated art, a fresh key/value store, every
//     global reset and a check that no object outlives the test. It plants,
//     sets zombies down (fake ones, or real ones of the zombie factories) and
//     runs battle frames in the level's order, the wave schedule and the
//     removal of dead zombies included.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/bitmap_label.h"
#include "engine/geometry.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/ref.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/cZombie.h"
#include "game/states/StateGamePlay.h"
#include "game/states/StateMinigameZombie.h"
#include "scene_test.h"
#include "temp_dir.h"

class cSun;

namespace engine {
class Image;
}

// How many pixels of the square of side 2 * half around p (design space, y
// up) differ between two 800 x 480 frames: whether something is drawn there.
int pixelsChangedAround(const engine::Image& a, const engine::Image& b, engine::Vec2 p, int half);

// Director ticks in that many seconds (60 a second).
inline int ticksIn(float seconds) {
    return static_cast<int>(seconds * 60.f + 0.5f);
}

// Answers the scripted fractions in order, then `after` for ever.
class ScriptedRandom : public engine::Random {
  public:
    explicit ScriptedRandom(std::vector<double> fractions = {}, double after = 0.5);
    double nextFraction() override;
    uint32_t nextU32() override;
    void push(double fraction) { script_.push_back(fraction); }
    int taken() const { return taken_; }

  private:
    std::deque<double> script_;
    double after_;
    int taken_ = 0;
};

// Makes a ScriptedRandom the global random source and returns it.
ScriptedRandom& useScriptedRandom(std::vector<double> fractions, double after = 0.5);

// The sound ids played (one-shot or looped) and stopped since the last
// clear(); a stop is known by the play it stops, so both must be after it.
struct SoundLog {
    static std::vector<int> played();
    static int count(int soundId);
    static std::vector<int> stopped();
    static void clear();
};

class FakeLevel : public StateGamePlay {
  public:
    static FakeLevel* create();

    // A level the test puts together by hand: none of the battle screen is
    // built; it becomes the running level and keeps its result dialogs, and
    // its exit lets the lawn's actors, the lane nodes and the loading
    // state's preparations go.
    void onEnter() override;
    void onExit() override;

    void updateColorButtonBuy() override { ++colorButtonUpdates; }
    void updateNumberRawItem() override { ++rawItemCounterUpdates; }
    void setTextCoin() override { ++coinTextUpdates; }
    void usingItem(int item) override;
    void showShopItem(int item) override { shopsOpened.push_back(item); }
    bool isConfirmBubbleTouched(engine::Vec2) override { return bubbleTouched; }

    int colorButtonUpdates = 0;
    int rawItemCounterUpdates = 0;
    int coinTextUpdates = 0;
    std::vector<int> itemsUsed;
    std::vector<int> shopsOpened;
    bool bubbleTouched = false;
    // Also m_lbCurrentCoin: the counter collected coins count up on.
    engine::BitmapLabel* coinLabel = nullptr;

  private:
    FakeLevel();
};

class FakeZombie : public cZombie {
  public:
    struct Hit {
        int damage, kind;
    };
    // The height of a zombie's feet in a lane, as zombies set down at a column stand.
    static float feetY(int lane) { return 345.f - 81.f * static_cast<float>(lane); }

    // A zombie of that type and health with its feet at (x, feetY(lane)); a
    // balloon (type 5) flies. Not yet on the lawn: see LawnTest::addZombie.
    static FakeZombie* create(int type, int lane, float x, int health = 10000);

    // It stands: the column, the lane mark, the body placed; nothing else.
    void update() override;
    bool getHit(int damage, int kind) override;
    void boom(int strength) override;
    // A flying balloon marks the balloon flags, as the balloon kind does.
    void setEnemyInLane() override;

    std::vector<Hit> hits;
    std::vector<int> booms;

  private:
    FakeZombie(int type, int lane, float x, int health);
};

class FakePuzzle : public StateMinigameZombie {
  public:
    static FakePuzzle* create();
    // The running puzzle, with no screen built: only its zombies and brains.
    bool init() override {
        becomeInstance();
        return true;
    }
    void GenBrain(engine::Vec2 point) override { brains.push_back(point); }
    std::vector<engine::Vec2> brains;
};

class LawnTest : public SceneTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // n frames. Each runs `update` first, where the level's frame update would
    // drive the actors, then the engine's step (actions, animations).
    void frames(int n, const std::function<void()>& update = {});
    // Installs a random source answering these fractions first.
    ScriptedRandom& script(std::vector<double> fractions, double after = 0.5);

    // The lawn's picture under the lanes, as a level shows it during the fight.
    void addLawnPicture();
    // Actors placed the way the level places them.
    cSun* addSun(int x, int y, int type);
    cCar* addCar(int lane);
    cGraveStone* addGrave(int row, int col);
    cNuclearHole* addHole(int row, int col);
    // A plant set on the cell as planting sets it (the light plant as its item
    // does): on its lane's node (the light plant on the game node), in the
    // level's plant list, its cell marked.
    cPlant* addPlant(int type, int row, int col);
    // A zombie on the lawn: in its lane's node and the level's zombie list,
    // its column and lane mark set as its first tick would.
    FakeZombie* addZombie(int type, int lane, float x, int health = 10000);
    // n battle frames in the level's order: the bullets, the plants, the lane
    // flags cleared, the zombies with their bullet contacts, the removal of
    // finished plants; then the engine's step.
    void battleFrames(int n);
    // A zombie the factories made, on the lawn as the wave schedule puts one:
    // in its lane's node (a plant-stealing bungee below the others) and the
    // level's zombie list.
    cZombie* putOnLawn(cZombie* zombie);
    // n frames of the level's loop as far as zombies go: the bullets, the wave
    // schedule (when `waves`; its last progress in `progress`), the plants, the
    // lane flags cleared, the zombies with their bullet contacts, then the
    // removal pass (finished plants; removed zombies with their coin and raw
    // item); then the engine's step.
    void levelFrames(int n, bool waves = false);
    // The level's removal of the zombies in state 5, with what they leave.
    void removeDeadZombies();
    float progress = 0.f;
    // How many bullets of that type the pool has handed out (in any state).
    int bulletsOfType(int type) const;
    // The error lines logged so far that name `text`.
    std::size_t errorsAbout(const std::string& text) const;

    FakeLevel* level = nullptr;
    engine::Node* gameNode = nullptr;  // holds the lane nodes
    engine::LogCapture logs;

  private:
    void levelStep(bool waves, bool removeZombies);

    TempDir data_;
    engine::RefPtr<engine::Node> root_;  // _nodeGP
};
