// A crowded lawn of zombies: 100 normal zombies over the five lanes, half of
// them eating the walls of columns 0 to 4 (two at each wall), half walking in
// columns 5 to 8. Measures one frame as the level runs it for them, in
// microseconds: the walls taking their bites, the lane flags, the zombies'
// steps, then the engine's step (their skeletons, with the frame events that
// make them step and bite; nothing is drawn). Between frames, outside the
// measure, the walls are healed and a walker that reached column 4 goes back
// to the right, so the crowd stays as it is.
//
// The same run times a plain loop over arrays doing the zombies' rules for
// the same crowd: a clock per zombie for its walk or eating cycle, a step
// between the cycle's start and end frames, a bite a cycle, the cell marks
// and the walls' inboxes. One of its frames follows each of the lawn's, timed
// the same way, and BM_ZombieFrame reports it as `reference_us`, with the
// frame over it as `vs_reference`. The reference leaves out the nodes and
// skeletons (no bone is sampled or composed, no body placed), the frame
// events that the zombies' steps and bites wait for (it reads its clocks
// instead) and the sounds of the bites: `vs_reference` is what those cost on
// top of the rules.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <vector>

#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/anim/armature.h"
#include "engine/audio.h"
#include "engine/audio_recording.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/ActorList.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/PlantTables.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cPlant.h"
#include "game/actors/cRowBatchNode.h"
#include "game/actors/cZombie.h"
#include "lawn_bench.h"

namespace {

constexpr int kZombies = 100;
constexpr int kWallColumns = 5;
constexpr int kWallHealth = 1000000;
constexpr float kWalkFrom = 800.f;
constexpr float kWalkUntil = 560.f;  // still in column 5

class Lawn {
  public:
    Lawn() {
        for (int row = 0; row < NUM_LANES; ++row)
            for (int col = 0; col < kWallColumns; ++col) {
                cPlant* wall = createGPPlant(PLANT_WALL, row, col);
                laneNode(row)->addChild(wall, Z_PLANT);
                plants_.add(wall);
                m_slot_plant.set(row, col, true);
            }
        for (int i = 0; i < kZombies; ++i) {
            const int lane = i % NUM_LANES;
            const int k = i / NUM_LANES;  // 0..19 in the lane
            cZombie* zombie = k < 10 ? createZombie(ZOMBIE_NORMAL, lane, k % kWallColumns, false)
                                     : createZombie(ZOMBIE_NORMAL, lane, false);
            if (k >= 10) zombie->m_posX = kWalkUntil + 10.f + static_cast<float>(k - 10) * 22.f;
            laneNode(lane)->addChild(zombie, Z_ZOMBIE);
            zombies_.add(zombie);
        }
        for (int i = 0; i < 120; ++i) {  // every eater at its wall, every walker under way
            frame();
            topUp();
        }
    }

    ~Lawn() {
        plants_.clear();
        zombies_.clear();
    }

    void frame() {
        plants_.updateAll();
        clearLaneFlags();
        for (std::size_t i = 0; i < zombies_.size(); ++i) zombies_.at(i)->update();
        engine::Director::instance().tick();
    }

    void topUp() {
        for (std::size_t i = 0; i < plants_.size(); ++i) plants_.at(i)->m_health = kWallHealth;
        for (std::size_t i = 0; i < zombies_.size(); ++i) {
            cZombie* zombie = zombies_.at(i);
            if (zombie->m_state == cZombie::STATE_WALK && zombie->m_posX < kWalkUntil) {
                sentBack_ += kWalkFrom - zombie->m_posX;
                zombie->m_posX = kWalkFrom;
            }
        }
        if (engine::RecordingAudioBackend* recorder = engine::Audio::instance().recorder())
            recorder->clearCalls();
    }

    // How far the walkers have walked, in all (a walker sent back counts its walk so far).
    float walked() const {
        float sum = 0.f;
        for (std::size_t i = 0; i < zombies_.size(); ++i) {
            const cZombie* z = zombies_.at(i);
            if (z->m_state == cZombie::STATE_WALK) sum += kWalkFrom - z->m_posX;
        }
        return sum;
    }
    // The zombies' walk plays: the generated art is there.
    bool animated() const { return zombies_.at(0)->getBody()->animation().isPlaying(); }
    int eating() const {
        return zombies_.count([](cZombie* z) { return z->m_state == cZombie::STATE_EAT; });
    }

    float sentBack() const { return sentBack_; }
    const cZombie* at(int i) const { return zombies_.at(static_cast<std::size_t>(i)); }

  private:
    LawnBenchScene scene_;
    float sentBack_ = 0.f;
    ActorList<cPlant> plants_;
    ActorList<cZombie> zombies_;
};

// The zombies' rules for the same crowd, as plain arrays.
struct ReferenceLawn {
    static constexpr float kWalkFrames = 60.f, kStepFrom = 20.f, kStepTo = 37.f, kBiteAt = 30.f;
    std::array<float, kZombies> x{}, clock{}, speed{};
    std::array<int, kZombies> lane{}, state{};
    std::array<bool, kZombies> biteWait{};
    std::array<int, NUM_LANES * NUM_COLUMNS> inbox{}, health{};
    std::array<bool, NUM_LANES * NUM_COLUMNS> enemy{}, plant{};

    ReferenceLawn() {
        for (int i = 0; i < kZombies; ++i) {
            lane[i] = i % NUM_LANES;
            const int k = i / NUM_LANES;
            x[i] = k < 10 ? 255.f + 65.f * static_cast<float>(k % kWallColumns)
                          : kWalkUntil + 10.f + static_cast<float>(k - 10) * 22.f;
            clock[i] = static_cast<float>(i % 30);
        }
        for (int row = 0; row < NUM_LANES; ++row)
            for (int col = 0; col < kWallColumns; ++col) {
                plant[row * NUM_COLUMNS + col] = true;
                health[row * NUM_COLUMNS + col] = kWallHealth;
            }
    }

    void frame() {
        for (std::size_t c = 0; c < inbox.size(); ++c) {
            health[c] -= inbox[c];
            inbox[c] = 0;
        }
        enemy.fill(false);
        const float walkScale = ZOMBIE_SPEED[0] / ZOMBIE_SPEED_NORMAL[0];
        for (int i = 0; i < kZombies; ++i) {
            const int col = static_cast<int>((x[i] - 223.f) / 65.f);
            const bool onBoard = col >= 0 && col < NUM_COLUMNS;
            const int cell = lane[i] * NUM_COLUMNS + col;
            if (onBoard) enemy[static_cast<std::size_t>(cell)] = true;
            const float before = clock[i];
            if (state[i] == 0) {
                x[i] -= speed[i];
                if (onBoard && plant[static_cast<std::size_t>(cell)]) {
                    state[i] = 1;
                    inbox[static_cast<std::size_t>(cell)] += 1;
                }
                clock[i] = std::fmod(before + walkScale, kWalkFrames);
                if (before < kStepFrom && clock[i] >= kStepFrom) speed[i] = ZOMBIE_SPEED[0];
                if ((before < kStepTo && clock[i] >= kStepTo) || clock[i] < before) speed[i] = 0.f;
            } else {
                if (!biteWait[i] && onBoard) {
                    inbox[static_cast<std::size_t>(cell)] += static_cast<int>(ZOMBIE_DAME[0]);
                    biteWait[i] = true;
                }
                clock[i] = std::fmod(before + 1.f, kWalkFrames);
                if (before < kBiteAt && clock[i] >= kBiteAt) biteWait[i] = false;
            }
            if (state[i] == 0 && x[i] < kWalkUntil) x[i] = kWalkFrom;
        }
        benchmark::DoNotOptimize(x.data());
        benchmark::DoNotOptimize(health.data());
    }
};

void BM_ZombieFrame(benchmark::State& state) {
    engine::Log::setSink([](const engine::LogRecord&) {});
    {
        engine::Runtime runtime;
        Lawn lawn;
        if (!lawn.animated()) {
            state.SkipWithError("the zombies' art is missing (build the assets target)");
            engine::Log::setSink({});
            return;
        }
        // The reference runs beside the frame, one of its frames after each
        // of the lawn's, so that both see the same machine.
        ReferenceLawn plain;
        for (int i = 0; i < 200; ++i) plain.frame();
        long eatingSum = 0;
        const float walkedBefore = lawn.walked() + lawn.sentBack();
        std::chrono::duration<double, std::micro> frameTook{0}, referenceTook{0};
        for (auto _ : state) {
            const auto start = std::chrono::steady_clock::now();
            lawn.frame();
            frameTook += std::chrono::steady_clock::now() - start;
            state.PauseTiming();
            const auto referenceStart = std::chrono::steady_clock::now();
            plain.frame();
            referenceTook += std::chrono::steady_clock::now() - referenceStart;
            eatingSum += lawn.eating();
            lawn.topUp();
            state.ResumeTiming();
        }
        const double frames = static_cast<double>(std::max<benchmark::IterationCount>(state.iterations(), 1));
        state.counters["walker_px_per_frame"] =
            (lawn.walked() + lawn.sentBack() - walkedBefore) / frames / 50.0;
        state.counters["eating"] =
            benchmark::Counter(static_cast<double>(eatingSum), benchmark::Counter::kAvgIterations);
        state.counters["reference_us"] = referenceTook.count() / frames;
        state.counters["vs_reference"] = frameTook.count() / referenceTook.count();
    }
    engine::Log::setSink({});
}
BENCHMARK(BM_ZombieFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
