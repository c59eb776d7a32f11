// A crowded lawn: 300 armatures of 20 bones each, every bone keyed in a
// looping 30-frame movement, two frame events per cycle, at the zombie walk's
// speed scale. Measures one whole director frame (the animation step
// dominates), in microseconds; then the same frame with the scene walk that
// composes every node's world transform (as drawing does, into a context that
// draws nothing); then a plain struct-of-arrays loop doing that job for the
// same bones (sample each bone's four keys, build its turn and scale, compose
// it with its parent's). The walk benchmark times that loop interleaved with
// its own frames, the same way (the mean over the run), and reports its mean
// as `reference_us` and its own over it as `vs_reference`.

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/armature.h"
#include "engine/anim/skeleton_parser.h"
#include "engine/director.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/render_context.h"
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

// The same bones, keys and tree as plain arrays: what a frame must do at the
// least. Every bone keeps and samples its own timeline, as the engine's bones
// must (the keys happen to be alike here; nothing may take advantage of that).
// It leaves out what is the engine's alone: the scene graph (nodes, their
// display children and the dirty flags that spare unchanged transforms),
// frame events and their listeners, and the movement's state machine.
struct ReferenceCrowd {
    struct Key {
        float frame, x, rotation, scaleX, scaleY, opacity;
    };
    std::vector<std::vector<Key>> keys;              // per bone of one armature
    std::vector<int> parent;                         // per bone of one armature
    std::vector<float> time;                         // per armature
    std::vector<float> a, b, c, d, tx, ty, opacity;  // per bone: world transform and opacity
    std::vector<float> originX, originY;             // per armature

    ReferenceCrowd() {
        for (int i = 0; i < kBones; ++i) {
            parent.push_back(i == 0 ? -1 : (i - 1) / 3);
            keys.push_back({{0, 0, 0, 1, 1, 255}, {10, 2, 8, 1, 1, 255}, {20, 0, 0, 1.1f, 0.9f, 200}, {29, 0, 0, 1, 1, 255}});
        }
        for (int i = 0; i < kArmatures; ++i) {
            time.push_back(static_cast<float>(i % 30));
            originX.push_back(static_cast<float>(i % 30) * 25.f);
            originY.push_back(static_cast<float>(i / 30) * 45.f);
        }
        const std::size_t n = static_cast<std::size_t>(kArmatures * kBones);
        for (auto* v : {&a, &b, &c, &d, &tx, &ty, &opacity}) v->assign(n, 0.f);
    }

    void frame() {
        for (int arm = 0; arm < kArmatures; ++arm) {
            float& t = time[static_cast<std::size_t>(arm)];
            t += 1.2278f;
            if (t >= 30.f) t -= 30.f;
            for (int bone = 0; bone < kBones; ++bone) {
                const std::vector<Key>& bk = keys[static_cast<std::size_t>(bone)];
                std::size_t k = 0;
                while (k + 2 < bk.size() && bk[k + 1].frame <= t) ++k;
                const Key &p = bk[k], &q = bk[k + 1];
                const float u = std::min(1.f, (t - p.frame) / (q.frame - p.frame));
                const float x = 4.f + p.x + (q.x - p.x) * u, y = 6.f;
                const float rot = (p.rotation + (q.rotation - p.rotation) * u) * 3.14159265f / 180.f;
                const float sx = p.scaleX + (q.scaleX - p.scaleX) * u, sy = p.scaleY + (q.scaleY - p.scaleY) * u;
                const float op = p.opacity + (q.opacity - p.opacity) * u;
                const float cs = std::cos(rot), sn = std::sin(rot);
                const std::size_t i = static_cast<std::size_t>(arm * kBones + bone);
                // Local: translate, turn, scale; then the parent's world (or the armature's place).
                const float la = cs * sx, lb = -sn * sx, lc = sn * sy, ld = cs * sy;
                const int pb = parent[static_cast<std::size_t>(bone)];
                if (pb < 0) {
                    a[i] = la, b[i] = lb, c[i] = lc, d[i] = ld;
                    tx[i] = originX[static_cast<std::size_t>(arm)] + x;
                    ty[i] = originY[static_cast<std::size_t>(arm)] + y;
                } else {
                    const std::size_t j = static_cast<std::size_t>(arm * kBones + pb);
                    a[i] = a[j] * la + c[j] * lb;
                    b[i] = b[j] * la + d[j] * lb;
                    c[i] = a[j] * lc + c[j] * ld;
                    d[i] = b[j] * lc + d[j] * ld;
                    tx[i] = a[j] * x + c[j] * y + tx[j];
                    ty[i] = b[j] * x + d[j] * y + ty[j];
                }
                opacity[i] = op;
            }
        }
        benchmark::DoNotOptimize(a.data());
        benchmark::DoNotOptimize(tx.data());
    }
};

void BM_CrowdReferenceLoop(benchmark::State& state) {
    ReferenceCrowd crowd;
    for (auto _ : state) crowd.frame();
}

void BM_CrowdFrame(benchmark::State& state) {
    const bool walk = state.range(0) != 0;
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

    engine::RenderContext nothing;  // draws nothing: what is left is the walk
    ReferenceCrowd reference;
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double, std::micro> took{}, referenceTook{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        engine::Director::instance().tick();
        if (walk) scene->visit(nothing, engine::Affine::identity());
        const auto t1 = Clock::now();
        took += t1 - t0;
        if (walk) {
            // The reference's frame, timed the same way, between two of the engine's.
            state.PauseTiming();
            const auto r0 = Clock::now();
            reference.frame();
            referenceTook += Clock::now() - r0;
            state.ResumeTiming();
        }
    }

    // The time column is the figure: microseconds per frame.
    state.counters["events_per_frame"] =
        benchmark::Counter(static_cast<double>(events) / static_cast<double>(state.iterations() + 1));
    if (walk) {
        state.counters["reference_us"] = referenceTook.count() / static_cast<double>(state.iterations());
        state.counters["vs_reference"] = took.count() / referenceTook.count();
    }
    engine::Log::setSink({});
}

}  // namespace

BENCHMARK(BM_CrowdFrame)->ArgName("walk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdReferenceLoop)->Unit(benchmark::kMicrosecond);
