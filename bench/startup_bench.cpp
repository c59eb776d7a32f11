// The save store's bulk save, which runs whenever the pause menu opens or a
// volume slider moves, and the logo state's data loading (the two level
// spreadsheets and the whole save), which stands between the launch and the
// first frame of the logo.

#include <benchmark/benchmark.h>

#include <string>

#include "core/GameHelpers.h"
#include "core/LevelFiles.h"
#include "core/SaveStore.h"
#include "engine/file_utils.h"
#include "engine/key_value_store.h"
#include "engine/runtime.h"
#include "game/states/StateLogo.h"
#include "../tests/support/scratch_folder.h"

namespace {

// An engine that saves into `dir`.
engine::RuntimeConfig savingInto(const ScratchFolder& dir) {
    engine::RuntimeConfig config;
    config.writableDirectory = dir.path();
    return config;
}

void useGameAssets() {
    engine::FileUtils::instance().setSearchPaths({LAWN_RES_DIR});
    resetGameHelperGlobals();
}

// Every key of the bulk save handed to the store (the frame-end commit is the
// store's own benchmark).
void BM_RMS_SaveBulk(benchmark::State& state) {
    ScratchFolder dir("startup-bench");
    engine::Runtime runtime(savingInto(dir));
    useGameAssets();
    RMS_Save();
    engine::KeyValueStore::instance().commit();
    int coins = 0;
    for (auto _ : state) {
        m_currentCoin = ++coins;  // a real save always has something new
        RMS_Save();
    }
}
BENCHMARK(BM_RMS_SaveBulk)->Unit(benchmark::kMicrosecond);

// The bulk save followed by the commit that ends its frame.
void BM_RMS_SaveBulkAndCommit(benchmark::State& state) {
    ScratchFolder dir("startup-bench");
    engine::Runtime runtime(savingInto(dir));
    useGameAssets();
    int coins = 0;
    for (auto _ : state) {
        m_currentCoin = ++coins;
        RMS_Save();
        benchmark::DoNotOptimize(engine::KeyValueStore::instance().commit());
    }
}
BENCHMARK(BM_RMS_SaveBulkAndCommit)->Unit(benchmark::kMicrosecond);

// The shipped spreadsheets parsed and a saved game loaded, as the logo's entry does.
void BM_LogoDataLoading(benchmark::State& state) {
    ScratchFolder dir("startup-bench");
    engine::Runtime runtime(savingInto(dir));
    useGameAssets();
    m_lFirstRunGameTime = 1700000000;
    RMS_Save();
    RMS_Save(RMS_FIRST_RUN);
    engine::KeyValueStore::instance().commit();
    for (auto _ : state) {
        state.PauseTiming();
        freeLevelDocuments();
        state.ResumeTiming();
        StateLogo::loadStartUpData();
    }
    freeLevelDocuments();
}
BENCHMARK(BM_LogoDataLoading)->Unit(benchmark::kMicrosecond);

}  // namespace
