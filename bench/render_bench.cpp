// Drawing one crowded frame: an 800x480 backdrop, 300 sprites (64x64 with
// soft edges; some turned, scaled, tinted or faded, as actors on a lawn are)
// and 20 TrueType labels, through the engine's renderer. The budget at 60
// frames a second is 16.7 ms for everything; drawing should take a fraction.
// BM_RenderReferenceLoop does the same job for the same scene as one plain
// loop per picture row (map each pixel back to its texel, tint, fade, blend
// every pixel), and the crowded frame reports that loop's time as
// `reference_ms` and its own over it as `vs_reference`, measured in the same
// run.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "best_time.h"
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

// The plain loop: every picture in a frame of its own. Per row it works out
// which pixels map inside the picture, then fetches each one's texel
// (nearest), tints, fades and blends it in one loop without branches that
// the compiler vectorises, built as the engine's blitter is (-O3, and an
// AVX2 copy where the processor has it).
class ReferenceFrame {
  public:
    static constexpr int kWidth = 800, kHeight = 480;

    explicit ReferenceFrame(const std::vector<Placed>& scene) {
        for (const Placed& p : scene) pictures_.push_back(Picture(p));
    }

    void draw() {
        std::fill(frame_.begin(), frame_.end(), kOpaque);
        for (const Picture& p : pictures_) drawPicture(p);
        benchmark::DoNotOptimize(frame_.data());
    }

  private:
    static constexpr uint32_t kOpaque = 0xFF000000u;

    // A picture's texels as 32-bit ARGB (as the engine keeps uploaded
    // textures), and how a frame pixel finds its texel: the pixel centre's
    // offset (dx, dy) from the picture's centre, turned back and scaled down.
    struct Picture {
        explicit Picture(const Placed& p) : width(p.image->width()), height(p.image->height()), tint(p.tint) {
            const uint8_t* px = p.image->pixels().data();
            argb.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
            for (std::size_t i = 0; i < argb.size(); ++i, px += 4)
                argb[i] = uint32_t{px[3]} << 24 | uint32_t{px[0]} << 16 | uint32_t{px[1]} << 8 | px[2];
            const float rad = p.rotation * 3.14159265f / 180.f;
            const float c = std::cos(rad), s = std::sin(rad);
            cs = c / p.scale;
            sn = s / p.scale;
            // Frame y runs down; a sprite is placed by its centre, the backdrop by its corner.
            cx = p.centred ? p.x : p.x + width * 0.5f;
            cy = kHeight - (p.centred ? p.y : p.y + height * 0.5f);
            halfHeight = (std::fabs(s) * width + std::fabs(c) * height) * 0.5f * p.scale;
        }
        int width, height;
        std::vector<uint32_t> argb;
        engine::Color4 tint;
        float cs, sn;  // cos and sin of the turn, over the scale
        float cx, cy;
        float halfHeight;  // of the turned box, in frame pixels
    };

    static uint32_t div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

    // Where lo <= f0 + x * df < hi, as a range of x.
    static void within(float f0, float df, float lo, float hi, float& x0, float& x1) {
        if (df == 0.f) {
            if (f0 < lo || f0 >= hi) x1 = x0;
            return;
        }
        const float a = (lo - f0) / df, b = (hi - f0) / df;
        x0 = std::max(x0, std::min(a, b));
        x1 = std::min(x1, std::max(a, b));
    }

    void drawPicture(const Picture& p) {
        const int row0 = std::max(0, static_cast<int>(std::floor(p.cy - p.halfHeight)));
        const int row1 = std::min(kHeight, static_cast<int>(std::ceil(p.cy + p.halfHeight)));
        const float w = static_cast<float>(p.width), h = static_cast<float>(p.height);
        for (int y = row0; y < row1; ++y) {
            // Texel of pixel x's centre: (u0 + x * du, v0 + x * dv).
            const float dy = y + 0.5f - p.cy, dx0 = 0.5f - p.cx;
            const float u0 = p.cs * dx0 + p.sn * dy + w * 0.5f, du = p.cs;
            const float v0 = -p.sn * dx0 + p.cs * dy + h * 0.5f, dv = -p.sn;
            float x0 = 0.f, x1 = static_cast<float>(kWidth);
            within(u0, du, 0.f, w, x0, x1);
            within(v0, dv, 0.f, h, x0, x1);
            const int first = static_cast<int>(std::ceil(x0)), last = static_cast<int>(std::ceil(x1));
            if (last <= first) continue;
            drawRun(&frame_[static_cast<std::size_t>(y) * kWidth + static_cast<std::size_t>(first)],
                    p.argb.data(), p.width, p.height, u0 + first * du, du, v0 + first * dv, dv, last - first,
                    p.tint);
        }
    }

    // One row of a picture: each pixel's texel (clamped into the picture, as a
    // centre on its edge may round just outside; side by side when the picture
    // is upright at its own size), tinted, faded and blended.
#if defined(__x86_64__) && defined(__GNUC__)
    __attribute__((target_clones("avx2", "default")))
#endif
    static void
    drawRun(uint32_t* __restrict out, const uint32_t* __restrict texels, int w, int h, float u, float du,
            float v, float dv, int n, engine::Color4 tint) {
        uint32_t run[kWidth];
        const uint32_t* from = run;
        if (du == 1.f && dv == 0.f && u >= 0.f && u + n <= w && v >= 0.f && v < h) {
            from = texels + static_cast<int>(v) * w + static_cast<int>(u);
        } else {
            for (int k = 0; k < n; ++k) {
                const int iu = std::clamp(static_cast<int>(u + k * du), 0, w - 1);
                const int iv = std::clamp(static_cast<int>(v + k * dv), 0, h - 1);
                run[k] = texels[iv * w + iu];
            }
        }
        for (int k = 0; k < n; ++k) {
            const uint32_t t = from[k], f = out[k];
            const uint32_t alpha = div255((t >> 24) * tint.a), keep = 255 - alpha;
            const uint32_t r =
                div255(div255((t >> 16 & 0xFF) * tint.r) * alpha) + div255((f >> 16 & 0xFF) * keep);
            const uint32_t g =
                div255(div255((t >> 8 & 0xFF) * tint.g) * alpha) + div255((f >> 8 & 0xFF) * keep);
            const uint32_t b = div255(div255((t & 0xFF) * tint.b) * alpha) + div255((f & 0xFF) * keep);
            out[k] = kOpaque | r << 16 | g << 8 | b;
        }
    }

    std::vector<Picture> pictures_;
    std::vector<uint32_t> frame_ = std::vector<uint32_t>(kWidth * kHeight);
};

double referenceMilliseconds(const std::vector<Placed>& scene) {
    ReferenceFrame ref(scene);
    return bestMicrosecondsPerFrame([&ref] { ref.draw(); }, 20) / 1000.0;
}

void BM_RenderReferenceLoop(benchmark::State& state) {
    CrowdedScene s;
    ReferenceFrame ref(s.placed);
    for (auto _ : state) ref.draw();
}
BENCHMARK(BM_RenderReferenceLoop)->Unit(benchmark::kMillisecond);

void BM_RenderCrowdedFrame(benchmark::State& state) {
    CrowdedScene s;
    s.renderer->renderScene(s.scene, nullptr);  // uploads and text lines made once
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) s.renderer->renderScene(s.scene, nullptr);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    const double reference = referenceMilliseconds(s.placed);
    state.counters["draw_calls"] = static_cast<double>(s.renderer->stats().drawCalls);
    state.counters["reference_ms"] = reference;
    state.counters["vs_reference"] = took.count() / static_cast<double>(state.iterations()) / reference;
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
