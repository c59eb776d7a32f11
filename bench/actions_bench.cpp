// One frame of a crowded scene: 2,000 nodes, each running a repeating
// sequence of a move, a scaling, a fade, a delay and a callback, the mix the
// game's actors run. Reported as time per frame (Director tick).

#include <benchmark/benchmark.h>

#include "engine/actions.h"
#include "engine/director.h"
#include "engine/runtime.h"
#include "engine/scene.h"

namespace {

void BM_FrameOfActionNodes(benchmark::State& state) {
    using namespace engine;
    const int nodes = static_cast<int>(state.range(0));
    Runtime runtime;
    Scene* scene = Scene::create();
    Director::instance().runWithScene(scene);
    long calls = 0;
    for (int i = 0; i < nodes; ++i) {
        Node* n = Node::create();
        n->setPosition(static_cast<float>(i % 800), static_cast<float>(i % 480));
        scene->addChild(n);
        // Staggered lengths so the nodes are at different points of their cycles.
        const float d = 0.1f + 0.05f * static_cast<float>(i % 7);
        n->run(RepeatForever::create(Sequence::create(
            MoveBy::create(d, Vec2(10, -5)), ScaleTo::create(d, 1.2f), FadeTo::create(d, 128),
            DelayTime::create(d), CallFunc::create([&calls] { ++calls; }))));
    }
    Director::instance().tick();
    for (auto _ : state) Director::instance().tick();
    state.counters["callbacks"] = static_cast<double>(calls);
}
BENCHMARK(BM_FrameOfActionNodes)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
