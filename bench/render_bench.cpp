// Drawing one crowded frame: an 800x480 backdrop, 300 sprites (64x64 with
// soft edges; some turned, scaled, tinted or faded, as actors on a lawn are)
// and 20 TrueType labels, through the engine's renderer; and a mixed scene of
// the same size with a third of the sprites turned, a third scaled and a
// third upright, half of them tinted. The budget at 60 frames a second is
// 16.7 ms for everything; drawing should take a fraction.
//
// Each frame is timed against two yardsticks doing the same drawing in the
// same run, interleaved frame by frame with the engine and timed the same way
// (the mean over the run): a plain reference loop (ReferenceFrame) and pixman
// drawing the same pictures with the same nearest sampling, tint and fade.
// The counters give each one's mean frame and the engine's ratio to it
// (`vs_reference`, `vs_pixman`). Both yardsticks leave out what is the
// renderer's alone: walking the scene graph, composing each node's transform,
// clipping and sorting by z, and the labels' text (drawn by both as a soft box
// of the label's size, by the engine as cached text lines).
//
// The engine's frame is drawn a second time in each iteration with its texel
// and blend runs kept to the plain x86-64 instruction set (what a phone's build without
// wide vectors runs); `portable_vs_engine` is that frame over the first.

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
#include "render/span_blitter.h"

#include <pixman.h>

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

// How the sprites of a scene are placed.
enum class Layout {
    Crowded,  // a few turned, scaled, tinted or faded, as actors on a lawn are
    Mixed,    // a third turned, a third scaled, a third upright; half tinted
};

struct CrowdedScene {
    engine::Runtime runtime;
    std::unique_ptr<engine::Renderer> renderer;
    engine::Scene* scene = nullptr;
    std::vector<engine::Label*> labels;
    std::vector<Placed> placed;

    explicit CrowdedScene(Layout layout = Layout::Crowded) {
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
            if (layout == Layout::Crowded) {
                if (i % 5 == 0) s->setRotation(static_cast<float>(next(360)));
                if (i % 4 == 0) s->setScale(0.75f + static_cast<float>(next(50)) / 100.f);
                if (i % 7 == 0) s->setOpacity(160);
                if (i % 3 == 0) s->setColor(engine::Color3(255, 200, 200));
            } else {
                if (i % 3 == 0) s->setRotation(static_cast<float>(1 + next(358)));
                if (i % 3 == 1) s->setScale(0.75f + static_cast<float>(next(50)) / 100.f);
                if (i % 2 == 0) s->setColor(engine::Color3(255, 200, 200));
            }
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
// (nearest) and copies, blends or tints and blends it as the engine does, in
// loops without branches that the compiler vectorises, built as the engine's
// blitter is (-O3, and an AVX2 copy where the processor has it). It leaves out
// the scene walk and the transforms, clips and z order the renderer works out.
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
            for (std::size_t i = 0; i < argb.size(); ++i, px += 4) {
                argb[i] = uint32_t{px[3]} << 24 | uint32_t{px[0]} << 16 | uint32_t{px[1]} << 8 | px[2];
                opaque = opaque && px[3] == 255;
            }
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
        bool opaque = true;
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
                    p.tint, p.opaque);
        }
    }

    // One row of a picture, as the engine's blitter does it: the texels read
    // in place when the row maps one to one onto the picture, fetched one by
    // one otherwise (nearest, clamped into the picture, as a centre on its
    // edge may round just outside); then copied when the picture is opaque
    // and untinted, blended when untinted, tinted and blended otherwise.
#if defined(__x86_64__) && defined(__GNUC__)
    __attribute__((target_clones("avx2", "default")))
#endif
    static void
    drawRun(uint32_t* __restrict out, const uint32_t* __restrict texels, int w, int h, float u, float du,
            float v, float dv, int n, engine::Color4 tint, bool opaque) {
        const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
        uint32_t run[kWidth];
        const uint32_t* from = run;
        const int iu0 = static_cast<int>(std::floor(u)), iv0 = static_cast<int>(std::floor(v));
        if (du == 1.f && dv == 0.f && iu0 >= 0 && iu0 + n <= w && iv0 >= 0 && iv0 < h) {
            from = texels + iv0 * w + iu0;
        } else {
            uint32_t* into = white && opaque ? out : run;
            for (int k = 0; k < n; ++k) {
                const int iu = std::clamp(static_cast<int>(u + k * du), 0, w - 1);
                const int iv = std::clamp(static_cast<int>(v + k * dv), 0, h - 1);
                into[k] = texels[iv * w + iu];
            }
            if (white && opaque) return;
            from = run;
        }
        if (white && opaque) {
            std::copy(from, from + n, out);
            return;
        }
        if (white) {
            for (int k = 0; k < n; ++k) {
                const uint32_t t = from[k], f = out[k];
                const uint32_t alpha = t >> 24, keep = 255 - alpha;
                const uint32_t r = div255((t >> 16 & 0xFF) * alpha) + div255((f >> 16 & 0xFF) * keep);
                const uint32_t g = div255((t >> 8 & 0xFF) * alpha) + div255((f >> 8 & 0xFF) * keep);
                const uint32_t b = div255((t & 0xFF) * alpha) + div255((f & 0xFF) * keep);
                out[k] = kOpaque | r << 16 | g << 8 | b;
            }
            return;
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

// pixman drawing the same pictures: each one composited OVER the frame
// (SRC for the opaque untinted backdrop) through the inverse of its turn and
// scale with nearest sampling, a tinted or faded one through a solid
// component-alpha mask of its tint and fade: pixman's one-pass tint, which
// multiplies each channel as the engine's tint does (and also scales the
// frame's share by the tint, which the engine does not). Its textures are
// premultiplied once, as pixman wants, and left out of the timing.
class PixmanFrame {
  public:
    static constexpr int kWidth = 800, kHeight = 480;

    explicit PixmanFrame(const std::vector<Placed>& scene) {
        frame_ = pixman_image_create_bits(PIXMAN_x8r8g8b8, kWidth, kHeight, nullptr, 0);
        for (const Placed& p : scene) pictures_.push_back(makePicture(p));
    }
    ~PixmanFrame() {
        for (Picture& p : pictures_) {
            pixman_image_unref(p.image);
            if (p.mask) pixman_image_unref(p.mask);
        }
        pixman_image_unref(frame_);
    }
    PixmanFrame(const PixmanFrame&) = delete;
    PixmanFrame& operator=(const PixmanFrame&) = delete;

    void draw() {
        for (const Picture& p : pictures_)
            pixman_image_composite32(p.op, p.image, p.mask, frame_, p.x0, p.y0, 0, 0, p.x0, p.y0, p.x1 - p.x0,
                                     p.y1 - p.y0);
        benchmark::DoNotOptimize(pixman_image_get_data(frame_));
    }

  private:
    struct Picture {
        pixman_image_t* image = nullptr;
        pixman_image_t* mask = nullptr;
        pixman_op_t op = PIXMAN_OP_OVER;
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // the frame box it covers
    };

    static Picture makePicture(const Placed& p) {
        Picture out;
        const int w = p.image->width(), h = p.image->height();
        const uint8_t* px = p.image->pixels().data();
        std::vector<uint32_t> argb(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
        bool opaque = true;
        for (std::size_t i = 0; i < argb.size(); ++i, px += 4) {
            const uint32_t a = px[3];
            auto pre = [a](uint32_t c) { return (c * a + 127) / 255; };
            argb[i] = a << 24 | pre(px[0]) << 16 | pre(px[1]) << 8 | pre(px[2]);
            opaque = opaque && a == 255;
        }
        out.image = pixman_image_create_bits(PIXMAN_a8r8g8b8, w, h, nullptr, w * 4);
        std::copy(argb.begin(), argb.end(), pixman_image_get_data(out.image));
        pixman_image_set_filter(out.image, PIXMAN_FILTER_NEAREST, nullptr, 0);
        pixman_image_set_repeat(out.image, PIXMAN_REPEAT_NONE);

        // Frame pixel centre (x, y) -> texel (u, v), as the reference maps it.
        const float rad = p.rotation * 3.14159265f / 180.f;
        const float c = std::cos(rad), s = std::sin(rad);
        const float cs = c / p.scale, sn = s / p.scale;
        const float cx = p.centred ? p.x : p.x + w * 0.5f;
        const float cy = kHeight - (p.centred ? p.y : p.y + h * 0.5f);
        pixman_transform_t t;
        pixman_transform_init_identity(&t);
        t.matrix[0][0] = pixman_double_to_fixed(cs);
        t.matrix[0][1] = pixman_double_to_fixed(sn);
        t.matrix[0][2] = pixman_double_to_fixed(w * 0.5 - cs * cx - sn * cy);
        t.matrix[1][0] = pixman_double_to_fixed(-sn);
        t.matrix[1][1] = pixman_double_to_fixed(cs);
        t.matrix[1][2] = pixman_double_to_fixed(h * 0.5 + sn * cx - cs * cy);
        pixman_image_set_transform(out.image, &t);

        const float halfW = (std::fabs(c) * w + std::fabs(s) * h) * 0.5f * p.scale;
        const float halfH = (std::fabs(s) * w + std::fabs(c) * h) * 0.5f * p.scale;
        out.x0 = std::max(0, static_cast<int>(std::floor(cx - halfW)));
        out.x1 = std::min(kWidth, static_cast<int>(std::ceil(cx + halfW)));
        out.y0 = std::max(0, static_cast<int>(std::floor(cy - halfH)));
        out.y1 = std::min(kHeight, static_cast<int>(std::ceil(cy + halfH)));

        const engine::Color4 tint = p.tint;
        const bool white = tint.r == 255 && tint.g == 255 && tint.b == 255 && tint.a == 255;
        if (white && opaque) out.op = PIXMAN_OP_SRC;
        if (!white) {
            auto channel = [&](uint8_t v) { return static_cast<uint16_t>(v * tint.a / 255 * 257); };
            const pixman_color_t m{channel(tint.r), channel(tint.g), channel(tint.b),
                                   static_cast<uint16_t>(tint.a * 257)};
            out.mask = pixman_image_create_solid_fill(&m);
            pixman_image_set_component_alpha(out.mask, 1);
        }
        return out;
    }

    pixman_image_t* frame_ = nullptr;
    std::vector<Picture> pictures_;
};

// The engine's frame, the reference loop's and pixman's, one after the other
// in every iteration, each timed on its own; the counters give each one's
// mean and the engine's ratio to the two others.
void timeFrameAgainstYardsticks(benchmark::State& state, Layout layout) {
    CrowdedScene s(layout);
    ReferenceFrame ref(s.placed);
    PixmanFrame pix(s.placed);
    s.renderer->renderScene(s.scene, nullptr);  // uploads and text lines made once
    ref.draw();
    pix.draw();
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double, std::milli> engineTime{}, refTime{}, pixTime{};
    std::chrono::duration<double, std::milli> portableTime{};
    for (auto _ : state) {
        const auto t0 = Clock::now();
        s.renderer->renderScene(s.scene, nullptr);
        const auto t1 = Clock::now();
        state.PauseTiming();
        const auto t2 = Clock::now();
        ref.draw();
        const auto t3 = Clock::now();
        pix.draw();
        const auto t4 = Clock::now();
        engine::keepBlendRunsPortable(true);
        const auto t5 = Clock::now();
        s.renderer->renderScene(s.scene, nullptr);
        const auto t6 = Clock::now();
        engine::keepBlendRunsPortable(false);
        state.ResumeTiming();
        engineTime += t1 - t0;
        refTime += t3 - t2;
        pixTime += t4 - t3;
        portableTime += t6 - t5;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["draw_calls"] = static_cast<double>(s.renderer->stats().drawCalls);
    state.counters["engine_ms"] = engineTime.count() / n;
    state.counters["reference_ms"] = refTime.count() / n;
    state.counters["pixman_ms"] = pixTime.count() / n;
    state.counters["vs_reference"] = engineTime.count() / refTime.count();
    state.counters["vs_pixman"] = engineTime.count() / pixTime.count();
    state.counters["portable_ms"] = portableTime.count() / n;
    state.counters["portable_vs_engine"] = portableTime.count() / engineTime.count();
}

void BM_RenderCrowdedFrame(benchmark::State& state) {
    timeFrameAgainstYardsticks(state, Layout::Crowded);
}
BENCHMARK(BM_RenderCrowdedFrame)->Unit(benchmark::kMillisecond);

void BM_RenderMixedFrame(benchmark::State& state) {
    timeFrameAgainstYardsticks(state, Layout::Mixed);
}
BENCHMARK(BM_RenderMixedFrame)->Unit(benchmark::kMillisecond);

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
