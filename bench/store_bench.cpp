// The store's frame-end commit: it runs every frame that changed anything.

#include <benchmark/benchmark.h>

#include <string>

#include "engine/key_value_store.h"
#include "../tests/support/scratch_folder.h"

namespace {

// A save of the game's size (a few hundred keys), then frames that each change `changed` keys.
void BM_CommitFrame(benchmark::State& state) {
    const int changed = static_cast<int>(state.range(0));
    ScratchFolder dir("store-bench");
    engine::KeyValueStore store;
    store.open(dir.file("save.db"));
    for (int i = 0; i < 300; ++i) store.setInt("key" + std::to_string(i), i);
    store.setString("brain_collect", std::string(150, '0'));
    store.commit();

    int frame = 0;
    for (auto _ : state) {
        ++frame;
        state.PauseTiming();
        for (int i = 0; i < changed; ++i) store.setInt("key" + std::to_string((frame * 7 + i) % 300), frame);
        state.ResumeTiming();
        benchmark::DoNotOptimize(store.commit());
    }
    state.SetItemsProcessed(state.iterations() * changed);
}
BENCHMARK(BM_CommitFrame)->Arg(1)->Arg(50);

// Most frames change nothing; their commit must cost next to nothing.
void BM_CommitUnchangedFrame(benchmark::State& state) {
    ScratchFolder dir("store-bench");
    engine::KeyValueStore store;
    store.open(dir.file("save.db"));
    for (int i = 0; i < 300; ++i) store.setInt("key" + std::to_string(i), i);
    store.commit();
    for (auto _ : state) benchmark::DoNotOptimize(store.commit());
}
BENCHMARK(BM_CommitUnchangedFrame);

}  // namespace
