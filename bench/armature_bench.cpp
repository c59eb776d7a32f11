// A crowded lawn: 300 armatures of 20 bones each, every bone keyed in a
// looping 30-frame movement, two frame events per cycle, at the zombie walk's
// speed scale. Measures one whole director frame (the animation step
// dominates), in microseconds; then the same frame with the scene walk that
// composes every node's world transform and draws every display (into a
// context that draws nothing); then a plain loop over arrays doing that job
// for the same bones (see ReferenceCrowd). The walk benchmark times that loop
// interleaved with its own frames, the same way (the mean over the run), and
// reports its mean as `reference_us` and its own over it as `vs_reference`,
// with what each side drew in one frame and the events each passed.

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

// Draws nothing, but counts what it is handed: the engine and the reference
// can be seen to draw the same.
struct CountingContext : engine::RenderContext {
    long placeholders = 0;
    void drawPlaceholder(const engine::Rect&, const engine::Affine&, uint8_t) override { ++placeholders; }
};

// The context as the reference sees it: through a pointer the compiler cannot
// follow, so that its draw call stays a call through the vtable, as the
// engine's walk makes it.
engine::RenderContext& opaque(engine::RenderContext& ctx) {
    engine::RenderContext* volatile hidden = &ctx;
    return *hidden;
}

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

// The same bones, keys, tree and displays as plain arrays: what a frame must
// do at the least. Each armature advances its playhead and calls the listener
// for each frame event it passes. Every bone samples its own timeline's six
// channels, as the engine's bones must (the keys, setup poses and displays
// happen to be alike here; nothing may take advantage of that), adds its setup
// pose, builds its turn and scale and composes them with its parent's world;
// then its display's placement is composed with that and the display is handed
// to the context with its opacity (the key's, rounded, times the bone's and
// the display's own), as the engine's walk draws it.
// It leaves out what is the engine's alone: the scene graph (nodes, their
// visibility, the draw order and the dirty flags that spare unchanged
// transforms and opacities), the movement's state machine, and the
// listener's arguments (it is called inline, to count). It takes every turn's
// cosine and sine, where the engine takes them only for a bone that turned:
// checking for that made this loop slower.
struct ReferenceCrowd {
    struct Key {
        float frame, x, y, rotation, scaleX, scaleY, opacity;
    };
    struct Setup {
        float x, y, rotation, scaleX, scaleY;
    };
    // Per bone of one armature (the data all of the crowd shares).
    std::vector<std::vector<Key>> keys;
    std::vector<Setup> setup;
    std::vector<int> parent;
    std::vector<engine::Affine> placement;  // the shown display's, in its bone's space
    std::vector<engine::Rect> picture;      // the placeholder it draws, in its own space
    std::vector<uint8_t> displayOpacity;
    // The movement's frame events.
    std::vector<float> eventFrames{4.f, 19.f};
    // Per armature.
    std::vector<float> time;
    std::vector<engine::Affine> place;
    std::vector<uint8_t> boneOpacity;
    // Per bone of the crowd: its world transform.
    std::vector<engine::Affine> world;
    std::vector<uint8_t> opacity;  // its display's

    ReferenceCrowd() {
        for (int i = 0; i < kBones; ++i) {
            parent.push_back(i == 0 ? -1 : (i - 1) / 3);
            keys.push_back({{0, 0, 0, 0, 1, 1, 255},
                            {10, 2, 0, 8, 1, 1, 255},
                            {20, 0, 0, 0, 1.1f, 0.9f, 200},
                            {29, 0, 0, 0, 1, 1, 255}});
            setup.push_back({4, 6, 0, 1, 1});
            // A 20x30 picture anchored at its middle.
            placement.push_back(engine::Affine::translation(-10.f, -15.f));
            picture.push_back(engine::Rect(0, 0, 20, 30));
            displayOpacity.push_back(255);
        }
        for (int i = 0; i < kArmatures; ++i) {
            time.push_back(static_cast<float>(i % 30));
            place.push_back(engine::Affine::translation(static_cast<float>(i % 30) * 25.f,
                                                        static_cast<float>(i / 30) * 45.f));
            boneOpacity.push_back(255);
        }
        const std::size_t n = static_cast<std::size_t>(kArmatures * kBones);
        world.assign(n, engine::Affine());
        opacity.assign(n, 0);
    }

    static uint8_t multiply(uint8_t p, uint8_t q) { return static_cast<uint8_t>((p * q + 127) / 255); }

    template <typename Listener>
    void frame(engine::RenderContext& ctx, Listener&& listener) {
        // Plain pointers: the opacities' bytes may alias anything, so through
        // the vectors every store would reload where their arrays are.
        engine::Affine* const worlds = world.data();
        uint8_t* const shown = opacity.data();
        const Setup* const rest = setup.data();
        const int* const parentOf = parent.data();
        const engine::Affine* const placed = placement.data();
        const engine::Rect* const pictures = picture.data();
        const uint8_t* const ownOpacity = displayOpacity.data();
        for (std::size_t arm = 0; arm < static_cast<std::size_t>(kArmatures); ++arm) {
            float& t = time[arm];
            const float from = t;
            t += 1.2278f;
            const bool wrapped = t >= 30.f;
            if (wrapped) t -= 30.f;
            for (float e : eventFrames)
                if (wrapped ? (e > from || e <= t) : (e > from && e <= t)) listener();
            const engine::Affine origin = place[arm];
            const uint8_t armOpacity = boneOpacity[arm];
            const std::size_t first = arm * kBones;
            for (std::size_t bone = 0; bone < static_cast<std::size_t>(kBones); ++bone) {
                const Key* const bk = keys[bone].data();
                const std::size_t last = keys[bone].size() - 1;
                std::size_t k = 0;
                while (k + 1 < last && bk[k + 1].frame <= t) ++k;
                const Key &p = bk[k], &q = bk[k + 1];
                const float u = std::min(1.f, (t - p.frame) / (q.frame - p.frame));
                const Setup& s = rest[bone];
                const float x = s.x + p.x + (q.x - p.x) * u;
                const float y = s.y + p.y + (q.y - p.y) * u;
                const float rot =
                    (s.rotation + p.rotation + (q.rotation - p.rotation) * u) * 3.14159265f / 180.f;
                const float sx = s.scaleX * (p.scaleX + (q.scaleX - p.scaleX) * u);
                const float sy = s.scaleY * (p.scaleY + (q.scaleY - p.scaleY) * u);
                const float op = p.opacity + (q.opacity - p.opacity) * u;
                const float cs = std::cos(rot), sn = std::sin(rot);
                // Local: translate, turn, scale; then the parent's world (or the armature's place).
                const float la = cs * sx, lb = -sn * sx, lc = sn * sy, ld = cs * sy;
                const std::size_t i = first + bone;
                engine::Affine local;
                local.a = la, local.b = lb, local.c = lc, local.d = ld, local.tx = x, local.ty = y;
                const int pb = parentOf[bone];
                worlds[i] = (pb < 0 ? origin : worlds[first + static_cast<std::size_t>(pb)]) * local;
                const auto key = static_cast<uint8_t>(std::clamp(op, 0.f, 255.f) + 0.5f);
                shown[i] = multiply(multiply(key, armOpacity), ownOpacity[bone]);
            }
            // The draws in a pass of their own: around a call, what the
            // bones' pass keeps in registers would have to be saved.
            for (std::size_t bone = 0; bone < static_cast<std::size_t>(kBones); ++bone) {
                const std::size_t i = first + bone;
                if (!shown[i]) continue;
                ctx.drawPlaceholder(pictures[bone], worlds[i] * placed[bone], shown[i]);
            }
        }
    }
};

void BM_CrowdReferenceLoop(benchmark::State& state) {
    ReferenceCrowd crowd;
    engine::RenderContext nothing;
    engine::RenderContext& ctx = opaque(nothing);
    long events = 0;
    for (auto _ : state) crowd.frame(ctx, [&events] { ++events; });
    benchmark::DoNotOptimize(events);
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

    ReferenceCrowd reference;
    long referenceEvents = 0;
    const auto countReferenceEvent = [&referenceEvents] { ++referenceEvents; };
    // One frame of each into a context that counts what it is handed, as a
    // check that both draw the same; the timed frames draw into one that does
    // nothing (a counter would chain every draw to the one before).
    CountingContext drawn, referenceDrawn;
    if (walk) {
        scene->visit(drawn, engine::Affine::identity());
        reference.frame(opaque(referenceDrawn), countReferenceEvent);
    }
    engine::RenderContext nothing;
    engine::RenderContext& referenceContext = opaque(nothing);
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
            reference.frame(referenceContext, countReferenceEvent);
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
        // Both sides' work, as a check that they do the same.
        state.counters["draws"] = static_cast<double>(drawn.placeholders);
        state.counters["reference_draws"] = static_cast<double>(referenceDrawn.placeholders);
        state.counters["reference_events_per_frame"] = benchmark::Counter(
            static_cast<double>(referenceEvents) / static_cast<double>(state.iterations() + 1));
    }
    engine::Log::setSink({});
}

}  // namespace

BENCHMARK(BM_CrowdFrame)->ArgName("walk")->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CrowdReferenceLoop)->Unit(benchmark::kMicrosecond);
