// Drawing one crowded frame: an 800x480 backdrop, 300 sprites (64x64 with
// soft edges; some turned, scaled, tinted or faded, as actors on a lawn are)
// and 20 TrueType labels, through the engine's renderer. The budget at 60
// frames a second is 16.7 ms for everything; drawing should take a fraction.
// BM_RenderReferenceLoop does the same job for the same scene as one plain
// loop per picture (map each pixel back to its texel, tint, fade, blend), and
// the crowded frame reports its time over that loop's as `vs_reference`,
// measured in the same run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/font_cache.h"
#include "engine/image.h"
#include "engine/label.h"
#include "engine/render/renderer.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/texture_cache.h"

namespace {

std::shared_ptr<engine::Image> picture(int w, int h, uint8_t r, uint8_t g, uint8_t b, bool soft) {
    std::vector<uint8_t> px(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
            const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
            const float d = dx * dx + dy * dy;
            p[0] = r;
            p[1] = static_cast<uint8_t>(g * (1.f - d));
            p[2] = b;
            p[3] = !soft ? 255 : d < 0.2f ? 255 : d < 0.25f ? static_cast<uint8_t>((0.25f - d) * 5100) : 0;
        }
    }
    return std::make_shared<engine::Image>(w, h, std::move(px));
}

// What one picture of the scene is, for the reference loop.
struct Placed {
    std::shared_ptr<engine::Image> image;
    float x, y, rotation, scale;
    engine::Color4 tint;
    bool centred;
};

struct CrowdedScene {
    engine::Runtime runtime;
    std::unique_ptr<engine::Renderer> renderer;
    engine::Scene* scene = nullptr;
    std::vector<engine::Label*> labels;
    std::vector<Placed> placed;

    CrowdedScene() {
        engine::TextureCache::instance().add("bench/backdrop.png", picture(800, 480, 40, 160, 60, false));
        for (int i = 0; i < 6; ++i)
            engine::TextureCache::instance().add(
                "bench/actor" + std::to_string(i) + ".png",
                picture(64, 64, static_cast<uint8_t>(40 * i), 200, 90, true));
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        engine::Director::instance().tick();

        engine::Sprite* backdrop = engine::Sprite::create("bench/backdrop.png");
        backdrop->setAnchor(engine::Vec2(0, 0));
        scene->addChild(backdrop, -1);
        placed.push_back(Placed{backdrop->texture(), 0, 0, 0, 1, engine::Color4(), false});
        uint32_t seed = 12345;
        auto next = [&seed](uint32_t n) {
            seed = seed * 1664525u + 1013904223u;
            return (seed >> 8) % n;
        };
        for (int i = 0; i < 300; ++i) {
            engine::Sprite* s = engine::Sprite::create("bench/actor" + std::to_string(i % 6) + ".png");
            s->setPosition(static_cast<float>(next(800)), static_cast<float>(next(480)));
            if (i % 5 == 0) s->setRotation(static_cast<float>(next(360)));
            if (i % 4 == 0) s->setScale(0.75f + static_cast<float>(next(50)) / 100.f);
            if (i % 7 == 0) s->setOpacity(160);
            if (i % 3 == 0) s->setColor(engine::Color3(255, 200, 200));
            scene->addChild(s);
            placed.push_back(Placed{s->texture(), s->positionX(), s->positionY(), s->rotation(), s->scaleX(),
                                    engine::Color4(s->displayedColor(), s->displayedOpacity()), true});
        }
        for (int i = 0; i < 20; ++i) {
            engine::Label* l = engine::Label::create("Wave " + std::to_string(i + 1), "", 18 + i % 3 * 4);
            l->setPosition(static_cast<float>(60 + (i % 5) * 170), static_cast<float>(40 + (i / 5) * 110));
            scene->addChild(l, 1);
            labels.push_back(l);
            // The reference draws a label as a soft white box of its size.
            const engine::Size size = l->contentSize();
            const int w = std::max(1, static_cast<int>(size.width)),
                      h = std::max(1, static_cast<int>(size.height));
            placed.push_back(Placed{picture(w, h, 255, 255, 255, true), l->positionX(), l->positionY(), 0, 1,
                                    engine::Color4(), true});
        }
        renderer = engine::Renderer::createOffscreen(800, 480);
    }
};

// The plain loop: every picture, every pixel of its box, in a frame of its own.
struct ReferenceFrame {
    std::vector<uint32_t> frame = std::vector<uint32_t>(800 * 480);

    static uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

    void draw(const std::vector<Placed>& scene) {
        std::fill(frame.begin(), frame.end(), 0xFF000000u);
        for (const Placed& p : scene) {
            const int w = p.image->width(), h = p.image->height();
            const uint8_t* px = p.image->pixels().data();
            // Picture space -> frame: scale, turn clockwise, place (frame y runs down).
            const float rad = p.rotation * 3.14159265f / 180.f, cs = std::cos(rad), sn = std::sin(rad);
            const float cx = p.x, cy = 480.f - p.y;
            const float half = std::sqrt(static_cast<float>(w * w + h * h)) * 0.5f * p.scale + 1.f;
            const float mx = p.centred ? cx : cx + w * 0.5f, my = p.centred ? cy : cy - h * 0.5f;
            const int x0 = std::max(0, static_cast<int>(mx - half)),
                      x1 = std::min(800, static_cast<int>(mx + half));
            const int y0 = std::max(0, static_cast<int>(my - half)),
                      y1 = std::min(480, static_cast<int>(my + half));
            // Back from a pixel's centre to the picture's texel: one step along x moves (du, dv).
            const float du = cs / p.scale, dv = -sn / p.scale;
            for (int y = y0; y < y1; ++y) {
                const float dy = y + 0.5f - my, dx0 = x0 + 0.5f - mx;
                float u = (cs * dx0 + sn * dy) / p.scale + w * 0.5f;
                float v = (-sn * dx0 + cs * dy) / p.scale + h * 0.5f;
                uint32_t* row = &frame[static_cast<std::size_t>(y) * 800];
                for (int x = x0; x < x1; ++x, u += du, v += dv) {
                    if (u < 0.f || v < 0.f || u >= w || v >= h) continue;
                    const uint8_t* t =
                        px + (static_cast<std::size_t>(v) * w + static_cast<std::size_t>(u)) * 4;
                    const uint32_t a = div255(t[3] * p.tint.a);
                    const uint32_t r = div255(t[0] * p.tint.r), g = div255(t[1] * p.tint.g),
                                   b = div255(t[2] * p.tint.b);
                    const uint32_t d = row[x], dr = d >> 16 & 0xFF, dg = d >> 8 & 0xFF, db = d & 0xFF;
                    row[x] = 0xFF000000u | (div255(r * a) + div255(dr * (255 - a))) << 16 |
                             (div255(g * a) + div255(dg * (255 - a))) << 8 |
                             (div255(b * a) + div255(db * (255 - a)));
                }
            }
        }
        benchmark::DoNotOptimize(frame.data());
    }
};

double referenceMilliseconds(const std::vector<Placed>& scene) {
    ReferenceFrame ref;
    ref.draw(scene);
    double best = 1e30;
    for (int round = 0; round < 5; ++round) {
        const auto start = std::chrono::steady_clock::now();
        for (int i = 0; i < 20; ++i) ref.draw(scene);
        const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
        best = std::min(best, took.count() / 20);
    }
    return best;
}

void BM_RenderReferenceLoop(benchmark::State& state) {
    CrowdedScene s;
    ReferenceFrame ref;
    for (auto _ : state) ref.draw(s.placed);
}
BENCHMARK(BM_RenderReferenceLoop)->Unit(benchmark::kMillisecond);

void BM_RenderCrowdedFrame(benchmark::State& state) {
    CrowdedScene s;
    s.renderer->renderScene(s.scene, nullptr);  // uploads and text lines made once
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) s.renderer->renderScene(s.scene, nullptr);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    state.counters["draw_calls"] = static_cast<double>(s.renderer->stats().drawCalls);
    state.counters["vs_reference"] =
        took.count() / static_cast<double>(state.iterations()) / referenceMilliseconds(s.placed);
}
BENCHMARK(BM_RenderCrowdedFrame)->Unit(benchmark::kMillisecond);

// The same with every label's text changing every frame (score counters): each
// line is rendered by SDL2_ttf anew.
void BM_RenderCrowdedFrameWithChangingText(benchmark::State& state) {
    CrowdedScene s;
    int n = 0;
    for (auto _ : state) {
        ++n;
        for (engine::Label* l : s.labels) l->setString(std::to_string(n));
        s.renderer->renderScene(s.scene, nullptr);
    }
}
BENCHMARK(BM_RenderCrowdedFrameWithChangingText)->Unit(benchmark::kMillisecond);

}  // namespace
