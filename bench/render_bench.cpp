// Drawing one crowded frame: an 800x480 backdrop, 300 sprites (64x64 with
// soft edges; some turned, scaled, tinted or faded, as actors on a lawn are)
// and 20 TrueType labels, through the software renderer. The budget at 60
// frames a second is 16.7 ms for everything; drawing should take a fraction.

#include <benchmark/benchmark.h>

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

struct CrowdedScene {
    engine::Runtime runtime;
    std::unique_ptr<engine::Renderer> renderer;
    engine::Scene* scene = nullptr;
    std::vector<engine::Label*> labels;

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
        }
        for (int i = 0; i < 20; ++i) {
            engine::Label* l = engine::Label::create("Wave " + std::to_string(i + 1), "", 18 + i % 3 * 4);
            l->setPosition(static_cast<float>(60 + (i % 5) * 170), static_cast<float>(40 + (i / 5) * 110));
            scene->addChild(l, 1);
            labels.push_back(l);
        }
        renderer = engine::Renderer::createOffscreen(800, 480);
    }
};

void BM_RenderCrowdedFrame(benchmark::State& state) {
    CrowdedScene s;
    s.renderer->renderScene(s.scene, nullptr);  // uploads and text lines made once
    for (auto _ : state) s.renderer->renderScene(s.scene, nullptr);
    state.counters["draw_calls"] = static_cast<double>(s.renderer->stats().drawCalls);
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
