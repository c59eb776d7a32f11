// A crowded lawn: 300 armatures of 20 bones each, every bone keyed in a
// looping 30-frame movement, two frame events per cycle, at the zombie walk's
// speed scale. Measures one whole director frame (the animation step
// dominates), in microseconds.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/anim/armature.h"
#include "engine/anim/skeleton_parser.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"

namespace {

constexpr int kArmatures = 300;
constexpr int kBones = 20;

// Bone 0 is the root; the others hang in a tree three levels deep, each with
// two displays and a timeline of four keys (move, turn, squash, fade).
std::string crowdExport() {
    std::string bones, timelines;
    for (int i = 0; i < kBones; ++i) {
        std::string name = "b" + std::to_string(i);
        std::string parent = i == 0 ? "" : "b" + std::to_string((i - 1) / 3);
        bones += (i ? "," : "") + std::string(R"({"name": ")") + name + R"(", "parent": ")" + parent +
                 R"(", "x": 4, "y": 6, "z": )" + std::to_string(i % 3 - 1) +
                 R"(, "displays": [{"frame": "crowd/part.png"}, {"frame": "crowd/part_hurt.png"}]})";
        timelines += (i ? "," : "") + std::string(R"({"bone": ")") + name + R"(", "frames": [)" +
                     R"({"frame": 0}, {"frame": 10, "x": 2, "rotation": 8}, )" +
                     R"({"frame": 20, "scaleX": 1.1, "scaleY": 0.9, "opacity": 200}, {"frame": 29}]})";
    }
    return R"({"version": 1, "armatures": [{"name": "crowd", "bones": [)" + bones +
           R"(], "movements": [{"name": "walk", "duration": 30, "loop": true, "timelines": [)" + timelines +
           R"(], "events": [{"frame": 4, "bone": "b0", "name": "startMove"},
                            {"frame": 19, "bone": "b0", "name": "endMove"}]}]}]})";
}

void BM_CrowdFrame(benchmark::State& state) {
    engine::Log::setSink([](const engine::LogRecord&) {});
    engine::Runtime runtime;
    engine::SpriteFrameCache::instance().addFrame(
        "crowd/part.png", engine::SpriteFrame::wholeImage("crowd.png", engine::Size(20, 30)));
    engine::SpriteFrameCache::instance().addFrame(
        "crowd/part_hurt.png", engine::SpriteFrame::wholeImage("crowd.png", engine::Size(20, 30)));
    std::string error;
    auto file = engine::SkeletonParser::parse(crowdExport(), &error);
    if (!file) {
        state.SkipWithError(error.c_str());
        engine::Log::setSink({});
        return;
    }
    auto data = std::make_shared<const engine::ArmatureData>(std::move(file->armatures[0]));

    engine::Scene* scene = engine::Scene::create();
    engine::Director::instance().runWithScene(scene);
    engine::Director::instance().tick();
    long events = 0;
    for (int i = 0; i < kArmatures; ++i) {
        engine::Armature* a = engine::Armature::createWithData(data);
        a->setPosition(static_cast<float>(i % 30) * 25.f, static_cast<float>(i / 30) * 45.f);
        a->animation().setFrameEventListener(
            [&events](engine::Bone*, const std::string&, int, int) { ++events; });
        a->animation().setSpeedScale(1.2278f);
        a->animation().play("walk");
        a->animation().gotoAndPlay(i % 30);  // out of step, as a real crowd is
        scene->addChild(a);
    }
    engine::Director::instance().tick();

    for (auto _ : state) engine::Director::instance().tick();

    // The time column is the figure: microseconds per frame.
    state.counters["events_per_frame"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations() + 1));
    engine::Log::setSink({});
}

}  // namespace

BENCHMARK(BM_CrowdFrame)->Unit(benchmark::kMicrosecond);
