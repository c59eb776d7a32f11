// The classic level as the game runs it: the real application launched on
// the built assets, level 16 entered through the loading state, its loadout
// chosen, its fight begun. Every frame is the runtime's whole frame without
// drawing: the level's battle frame (bullets, cars, suns, cool-downs, the
// wave schedule, plants, zombies with their bullet and car contacts,
// removals), then the engine's step (actions, timelines and the skeletons of
// every plant, zombie, bullet and car).
//
// BM_CrowdedBattleFrame: 45 plants (every cell; guns, frozen guns and carrot
// shooters by column), 100 zombies walking at the right end of the five
// lanes and 200 bullets in flight. Between frames, outside the measure, the
// zombies go back to where they stood and are healed, the plants are healed
// and the bullets in flight topped up to 200. The same run times a plain
// loop doing the frame's least work on plain arrays (move the bullets, tick
// the shooters, walk the zombies, test each zombie against the bullets of
// its lane, sample and compose every bone of the scene), one of its frames
// after each of the level's, each timed on its own clock reading, and reports
// it as `reference_us`, with the frame over it as `vs_reference`. It leaves
// out the nodes (no position set, no action run), the actors' state machines
// and frame events, the cars, the wave schedule, the cards' cool-downs, the
// sounds and the removals.
//
// BM_LevelThreeMinutes: the same level played for 10,800 frames (three
// minutes at 60 frames a second) with a defence of sun flowers, shooters
// and walls against its own wave schedule, in seconds.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "../tests/support/scratch_folder.h"
#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "engine/anim/armature.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/audio_recording.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/runtime.h"
#include "engine/ui/timeline_manager.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/BulletPool.h"
#include "game/actors/BulletTables.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cRowBatchNode.h"
#include "game/actors/cWaveManagement.h"
#include "game/states/StateGamePlay.h"
#include "game/states/cDialogEquip.h"

namespace {

constexpr int kLevel = 16;
constexpr int kZombies = 100;
constexpr int kBulletsInFlight = 200;
constexpr int kHealth = 1000000;
constexpr int kThreeMinutes = 10800;

// The game launched on a fresh save, in level 16 with its fight begun.
class RunningLevel {
  public:
    RunningLevel() {
        engine::RuntimeConfig config;
        config.resourceRoot = std::filesystem::path(LAWN_RES_DIR).parent_path().string();
        config.writableDirectory = folder_.path();
        config.seed = 1;
        config.frameClockStartMs = 1700000000000;
        resetGameStateGlobals();
        resetGameHelperGlobals();
        resetGamePlayGlobals();
        runtime_ = std::make_unique<engine::Runtime>(config);
        if (!runtime_->launch(engine::createApplication())) return;
        frames(5);
        m_level = m_levelSave = kLevel;
        setGameStateWithLoading(STATE_GAME_PLAY);
        if (!framesUntil([] { return runningLevel() != nullptr; })) return;
        level_ = runningLevel();
        // The loadout dialog: six plants, five items, and the fight.
        if (!framesUntil([] {
                return !engine::TimelineManager::instance().isPlaying(StateGamePlay::BATTLE_LAYOUT,
                                                                      "showZombieBG");
            }))
            return;
        const int plants[] = {0, 1, 2, 3, 4, 5}, items[] = {1, 2, 3, 4, 5};
        std::copy(std::begin(plants), std::end(plants), m_index_choose_plant);
        std::copy(std::begin(items), std::end(items), m_index_choose_item);
        level_->handleDialogEquip(cDialogEquip::ANSWER_FIGHTING);
        StateGamePlay* level = level_;
        if (!framesUntil([level] { return level->m_isBattleStarted; })) level_ = nullptr;
    }
    ~RunningLevel() {
        runtime_.reset();
        releaseLevelPreloads();
        releasePooledBullets();
    }

    StateGamePlay* level() const { return level_; }
    void frame() { runtime_->frame(); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) runtime_->frame();
    }

  private:
    static StateGamePlay* runningLevel() {
        auto* level = dynamic_cast<StateGamePlay*>(curLayer);
        return level && level->isRunning() && currentState == STATE_GAME_PLAY ? level : nullptr;
    }
    template <class Done>
    bool framesUntil(Done done) {
        for (int n = 0; n < 1000; ++n) {
            if (done()) return true;
            runtime_->frame();
        }
        return false;
    }

    ScratchFolder folder_{"level-bench"};
    std::unique_ptr<engine::Runtime> runtime_;
    StateGamePlay* level_ = nullptr;
};

int bonesUnder(const engine::Node* node) {
    int n = 0;
    if (auto* armature = dynamic_cast<const engine::Armature*>(node))
        n += static_cast<int>(armature->bones().size());
    for (const engine::Node* child : node->children()) n += bonesUnder(child);
    return n;
}

// The crowded lawn on the running level; topUp() puts it back between frames.
class CrowdedLawn {
  public:
    explicit CrowdedLawn(StateGamePlay* level) : level_(level) {
        // The crowd is all there is: no wave rows, no grave stones.
        cWaveManagement::getInstance()->clearWave();
        level->m_list_graves.clear();
        for (int row = 0; row < NUM_LANES; ++row)
            for (int col = 0; col < NUM_COLUMNS; ++col) {
                const int type = col < 3 ? PLANT_GUN : (col < 6 ? PLANT_FROZEN_GUN : PLANT_CARROT);
                // The zombies of the last column bite on; the plants there never give way.
                if (cPlant* plant = level->insertPlantToGP(type, row, col))
                    plant->m_health = plant->m_maxHealth = kHealth;
            }
        for (int i = 0; i < kZombies; ++i) {
            const int lane = i % NUM_LANES;
            cZombie* zombie = createZombie(0, lane, false);
            if (!zombie) continue;
            zombie->m_posX = 770.f + static_cast<float>(i / NUM_LANES) * 2.f;
            zombie->m_health = zombie->m_maxHealth = kHealth;
            laneNode(lane)->addChild(zombie, Z_ZOMBIE);
            level->m_list_zombies.add(zombie);
            startX_.push_back(zombie->m_posX);
        }
    }

    void topUp() {
        for (std::size_t i = 0; i < level_->m_list_zombies.size() && i < startX_.size(); ++i) {
            cZombie* zombie = level_->m_list_zombies.at(i);
            zombie->m_posX = startX_[i];
            zombie->m_health = kHealth;
        }
        for (std::size_t i = 0; i < level_->m_list_plants.size(); ++i) {
            cPlant* plant = level_->m_list_plants.at(i);
            plant->m_health = plant->m_maxHealth;
        }
        int flying = m_list_plant_bullets.count([](cBullet* b) { return b->isFlying() || b->isCreated(); });
        for (int i = 0; flying < kBulletsInFlight; ++i, ++flying) {
            const int lane = i % NUM_LANES;
            const float x = 250.f + static_cast<float>((i * 37) % 480);
            const float y = 387.f - 81.f * static_cast<float>(lane);
            level_->createBullet(lane, 0, engine::Vec2(x, y), static_cast<int>(y), BULLET_PEA);
        }
        // The desktop's audio keeps a record of every sound played; a phone's mixer keeps none.
        if (engine::RecordingAudioBackend* recorder = engine::Audio::instance().recorder())
            recorder->clearCalls();
    }

    int flying() const {
        return m_list_plant_bullets.count([](cBullet* b) { return b->isFlying(); });
    }

  private:
    StateGamePlay* level_;
    std::vector<float> startX_;
};

// The crowded frame's least work on plain arrays: bullets kept by lane, each
// zombie tested against those of its lane; `bones` bones in skeletons of
// about 12 bones each, every one sampled and composed.
class ReferenceFrame {
  public:
    explicit ReferenceFrame(int bones) {
        for (int i = 0; i < kBulletsInFlight; ++i) {
            bulletX_[static_cast<std::size_t>(i % NUM_LANES)].push_back(250.f +
                                                                        static_cast<float>((i * 37) % 480));
        }
        for (int i = 0; i < kZombies; ++i) {
            startX_.push_back(770.f + static_cast<float>(i / NUM_LANES) * 2.f);
            zombieLane_.push_back(i % NUM_LANES);
            health_.push_back(kHealth);
        }
        zombieX_ = startX_;
        cadence_.assign(NUM_LANES * NUM_COLUMNS, 0);
        const std::size_t n = static_cast<std::size_t>(bones);
        for (std::size_t i = 0; i < n; ++i) {
            parent_.push_back(i % 12 == 0 ? -1 : static_cast<int>(i - 1 - (i % 12) / 3));
            time_.push_back(static_cast<float>(i % 30));
        }
        for (auto* v : {&a_, &b_, &c_, &d_, &tx_, &ty_}) v->assign(n, 0.f);
    }

    void frame() {
        for (std::vector<float>& lane : bulletX_)
            for (float& x : lane) x = x + 5.f > 800.f ? 250.f : x + 5.f;
        for (int& c : cadence_) c = c >= 90 ? 0 : c + 1;
        for (std::size_t z = 0; z < zombieX_.size(); ++z) {
            zombieX_[z] = startX_[z] - 0.25f;  // walking on the spot, as the crowd does
            for (float& x : bulletX_[static_cast<std::size_t>(zombieLane_[z])]) {
                if (x > zombieX_[z] - 30.f && x < zombieX_[z]) {
                    health_[z] -= 20;
                    x = 250.f;
                }
            }
        }
        // Each bone: two keys sampled, its turn and scale built and composed with its parent's.
        for (std::size_t i = 0; i < time_.size(); ++i) {
            float& t = time_[i];
            t = t + 1.f >= 30.f ? 0.f : t + 1.f;
            const float u = t / 30.f;
            const float x = 4.f + 2.f * u, y = 6.f, rot = 0.14f * u, sx = 1.f + 0.1f * u, sy = 1.f - 0.1f * u;
            const float cs = std::cos(rot), sn = std::sin(rot);
            const float la = cs * sx, lb = -sn * sx, lc = sn * sy, ld = cs * sy;
            const int p = parent_[i];
            if (p < 0) {
                a_[i] = la, b_[i] = lb, c_[i] = lc, d_[i] = ld, tx_[i] = x, ty_[i] = y;
                continue;
            }
            const std::size_t j = static_cast<std::size_t>(p);
            a_[i] = a_[j] * la + c_[j] * lb;
            b_[i] = b_[j] * la + d_[j] * lb;
            c_[i] = a_[j] * lc + c_[j] * ld;
            d_[i] = b_[j] * lc + d_[j] * ld;
            tx_[i] = a_[j] * x + c_[j] * y + tx_[j];
            ty_[i] = b_[j] * x + d_[j] * y + ty_[j];
        }
        benchmark::DoNotOptimize(health_.data());
        benchmark::DoNotOptimize(a_.data());
        benchmark::DoNotOptimize(tx_.data());
    }

  private:
    std::vector<float> bulletX_[NUM_LANES];  // by lane
    std::vector<float> startX_, zombieX_;
    std::vector<int> zombieLane_, health_, cadence_;
    std::vector<int> parent_;
    std::vector<float> time_, a_, b_, c_, d_, tx_, ty_;
};

void BM_CrowdedBattleFrame(benchmark::State& state) {
    engine::Log::setSink([](const engine::LogRecord&) {});
    {
        RunningLevel run;
        if (!run.level()) {
            state.SkipWithError("the level did not reach its fight");
            engine::Log::setSink({});
            return;
        }
        CrowdedLawn lawn(run.level());
        for (int i = 0; i < 120; ++i) {  // every shooter under way
            run.frame();
            lawn.topUp();
        }
        // The reference runs beside the frame, one of its frames after each
        // of the level's, so that both see the same machine.
        ReferenceFrame reference(bonesUnder(run.level()));
        for (int i = 0; i < 20; ++i) reference.frame();
        long flyingSum = 0;
        std::chrono::duration<double, std::micro> frameTook{0}, referenceTook{0};
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            run.frame();
            frameTook += std::chrono::steady_clock::now() - start;
            state.PauseTiming();
            const auto referenceStart = std::chrono::steady_clock::now();
            reference.frame();
            referenceTook += std::chrono::steady_clock::now() - referenceStart;
            flyingSum += lawn.flying();
            lawn.topUp();
            state.ResumeTiming();
        }
        const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["zombies"] = static_cast<double>(run.level()->m_list_zombies.size());
        state.counters["plants"] = static_cast<double>(run.level()->m_list_plants.size());
        state.counters["bullets_flying_after"] =
            benchmark::Counter(static_cast<double>(flyingSum), benchmark::Counter::kAvgIterations);
        state.counters["bones"] = bonesUnder(run.level());
        state.counters["pool"] = static_cast<double>(m_list_plant_bullets.size());
        state.counters["reference_us"] = referenceTook.count() / frames;
        state.counters["vs_reference"] = frameTook.count() / referenceTook.count();
    }
    engine::Log::setSink({});
}
BENCHMARK(BM_CrowdedBattleFrame)->Unit(benchmark::kMicrosecond);

void BM_LevelThreeMinutes(benchmark::State& state) {
    engine::Log::setSink([](const engine::LogRecord&) {});
    for (auto _ : state) {
        state.PauseTiming();
        {
            RunningLevel run;
            StateGamePlay* level = run.level();
            if (!level) {
                state.SkipWithError("the level did not reach its fight");
                break;
            }
            // A defence: sun flowers, then guns and frozen guns, walls in front.
            for (int row = 0; row < NUM_LANES; ++row) {
                level->insertPlantToGP(PLANT_SUN_FLOWER, row, 0);
                level->insertPlantToGP(PLANT_GUN, row, 1);
                level->insertPlantToGP(PLANT_GUN, row, 2);
                level->insertPlantToGP(PLANT_FROZEN_GUN, row, 3);
                level->insertPlantToGP(PLANT_WALL, row, 5);
            }
            state.ResumeTiming();
            run.frames(kThreeMinutes);
            state.PauseTiming();
            state.counters["zombies_left"] = static_cast<double>(level->m_list_zombies.size());
            state.counters["over"] = m_isGameEnd ? 1 : 0;
        }
        state.ResumeTiming();
    }
    engine::Log::setSink({});
}
BENCHMARK(BM_LevelThreeMinutes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
