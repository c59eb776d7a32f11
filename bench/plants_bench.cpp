// A crowded battle: 45 plants (every cell; guns, frozen guns and carrot
// shooters, a third each, by column) shooting at 100 zombies standing at the
// right end of the five lanes, with 200 bullets in flight. Measures one
// battle frame as the level runs it, in microseconds: the bullets' step, the
// plants, the lane flags, the zombies with their bullet contacts, then the
// engine's step (actions, and the skeletons of every plant, zombie and
// bullet; nothing is drawn). Between frames, outside the measure, the
// zombies are healed and the bullets in flight topped up to 200.

#include <benchmark/benchmark.h>

#include <memory>

#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/anim/armature.h"
#include "engine/audio.h"
#include "engine/audio_recording.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/ActorList.h"
#include "game/actors/BulletContacts.h"
#include "game/actors/BulletPool.h"
#include "game/actors/BulletTables.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cPlant.h"
#include "game/actors/cRowBatchNode.h"
#include "game/actors/cZombie.h"
#include "lawn_bench.h"

namespace {

constexpr int kZombies = 100;
constexpr int kBulletsInFlight = 200;
constexpr int kHealth = 1000000;

// A zombie that stands where it is put, walking on the spot.
class StandingZombie : public cZombie {
  public:
    StandingZombie(int lane, float x)
        : cZombie(0, lane, engine::Vec2(x, 345.f - 81.f * static_cast<float>(lane)), false) {
        m_health = m_maxHealth = kHealth;
        m_body = createLawnArmature(0);
        m_body->setAnchor(engine::Vec2(0.7f, 0.f));
        m_body->animation().playByIndex(0);
        addChild(m_body.get(), -1);
    }
    // It stands and marks its cell; it eats nothing.
    void update() override {
        m_col = columnAtX(m_posX);
        setEnemyInLane();
        m_body->setPosition(m_posX, m_posY);
    }
};

class Battle {
  public:
    Battle() {
        for (int row = 0; row < NUM_LANES; ++row)
            for (int col = 0; col < NUM_COLUMNS; ++col) {
                const int type = col < 3 ? PLANT_GUN : (col < 6 ? PLANT_FROZEN_GUN : PLANT_CARROT);
                cPlant* plant = createGPPlant(type, row, col);
                laneNode(row)->addChild(plant, Z_PLANT);
                plants_.add(plant);
                m_slot_plant.set(row, col, true);
            }
        for (int i = 0; i < kZombies; ++i) {
            const int lane = i % NUM_LANES;
            auto* zombie = new StandingZombie(lane, 770.f + static_cast<float>(i / NUM_LANES) * 2.f);
            zombie->autorelease();
            laneNode(lane)->addChild(zombie, Z_ZOMBIE);
            zombies_.add(zombie);
        }
        for (int i = 0; i < 120; ++i) frame();  // every shooter under way
        topUp();
    }

    ~Battle() {
        releasePooledBullets();
        plants_.clear();
        zombies_.clear();
    }

    void frame() {
        updatePooledBullets();
        plants_.updateAll();
        clearLaneFlags();
        for (std::size_t i = 0; i < zombies_.size(); ++i) {
            cZombie* zombie = zombies_.at(i);
            zombie->update();
            if (!zombie->isDeadandRemove()) applyBulletContacts(zombie, zombies_);
        }
        engine::Director::instance().tick();
    }

    // The zombies healed, the bullets in flight made up to 200 with peas spread over the lanes.
    void topUp() {
        for (std::size_t i = 0; i < zombies_.size(); ++i) zombies_.at(i)->m_health = kHealth;
        int flying = m_list_plant_bullets.count([](cBullet* b) { return b->isFlying() || b->isCreated(); });
        for (int i = 0; flying < kBulletsInFlight; ++i, ++flying) {
            const int lane = i % NUM_LANES;
            const float x = 250.f + static_cast<float>((i * 37) % 480);
            const float y = 387.f - 81.f * static_cast<float>(lane);
            createPooledBullet(lane, 0, engine::Vec2(x, y), static_cast<int>(y), BULLET_PEA);
        }
        if (engine::RecordingAudioBackend* recorder = engine::Audio::instance().recorder())
            recorder->clearCalls();
    }

    int flying() const {
        return m_list_plant_bullets.count([](cBullet* b) { return b->isFlying(); });
    }

  private:
    LawnBenchScene scene_;
    ActorList<cPlant> plants_;
    ActorList<cZombie> zombies_;
};

void BM_BattleFrame(benchmark::State& state) {
    engine::Log::setSink([](const engine::LogRecord&) {});
    {
        engine::Runtime runtime;
        Battle battle;
        long flyingSum = 0;
        for (auto _ : state) {
            battle.frame();
            state.PauseTiming();
            flyingSum += battle.flying();
            battle.topUp();
            state.ResumeTiming();
        }
        state.counters["pool"] = static_cast<double>(m_list_plant_bullets.size());
        state.counters["bullets_flying_after"] =
            benchmark::Counter(static_cast<double>(flyingSum), benchmark::Counter::kAvgIterations);
    }
    engine::Log::setSink({});
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
