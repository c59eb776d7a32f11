#pragma once
// A fresh engine with a running scene and an 800x480 off-screen renderer per
// test. Pictures are made here in code (no binary fixtures) and registered in
// the texture cache under file-like names.
//
// Pixels are read at design points: with no view, design (x, y) lies on frame
// column x, row 479 - y (design y grows upwards).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/armature_data_manager.h"
#include "engine/bitmap_font_cache.h"
#include "engine/design_resolution.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/font_cache.h"
#include "engine/image.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/render/renderer.h"
#include "engine/runtime.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace rendertest {

struct Rgb {
    int r = 0, g = 0, b = 0;
    bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
};

inline std::ostream& operator<<(std::ostream& os, const Rgb& c) {
    return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
}

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kGreen{0, 255, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kYellow{255, 255, 0};

// A picture whose every pixel comes from `colour(x, y)` (x right, y down, as stored).
inline std::shared_ptr<engine::Image> makeImage(int w, int h,
                                                const std::function<engine::Color4(int, int)>& colour) {
    std::vector<uint8_t> px(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            engine::Color4 c = colour(x, y);
            uint8_t* p = &px[static_cast<std::size_t>((y * w + x) * 4)];
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return std::make_shared<engine::Image>(w, h, std::move(px));
}

inline std::shared_ptr<engine::Image> solidImage(int w, int h, engine::Color4 c) {
    return makeImage(w, h, [c](int, int) { return c; });
}

// Four quadrants: red top-left, green top-right, blue bottom-left, white bottom-right.
inline std::shared_ptr<engine::Image> quadrantImage(int w, int h) {
    return makeImage(w, h, [w, h](int x, int y) {
        const bool right = x >= w / 2, bottom = y >= h / 2;
        if (!bottom) return right ? engine::Color4(0, 255, 0, 255) : engine::Color4(255, 0, 0, 255);
        return right ? engine::Color4(255, 255, 255, 255) : engine::Color4(0, 0, 255, 255);
    });
}

inline Rgb pixelAt(const engine::Image& img, int x, int y) {
    const uint32_t p = img.pixel(x, y);
    return Rgb{static_cast<int>(p >> 24), static_cast<int>((p >> 16) & 0xFF),
               static_cast<int>((p >> 8) & 0xFF)};
}

// The frame pixel over design point (x, y) when no view is given.
inline Rgb designPixel(const engine::Image& img, int x, int y) {
    return pixelAt(img, x, img.height() - 1 - y);
}

inline bool near(const Rgb& a, const Rgb& b, int tolerance) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

class RenderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::FileUtils::instance().setResourceRoot(LAWN_FIXTURE_DIR);
        scene = engine::Scene::create();
        engine::Director::instance().runWithScene(scene);
        engine::Director::instance().tick();
        renderer = engine::Renderer::createOffscreen(800, 480);
        ASSERT_NE(renderer, nullptr);
    }

    void TearDown() override { renderer.reset(); }

    static void addImage(const std::string& name, std::shared_ptr<engine::Image> image) {
        engine::TextureCache::instance().add(name, std::move(image));
    }

    // Draws the scene (through `resolution`, when given) and returns the frame.
    engine::Image render(const engine::DesignResolution* resolution = nullptr) {
        renderer->renderScene(scene, resolution);
        return renderer->frameImage();
    }

    static void tick(int n = 1) {
        for (int i = 0; i < n; ++i) engine::Director::instance().tick();
    }

    engine::LogCapture logs;
    engine::Runtime runtime;
    engine::Scene* scene = nullptr;
    std::unique_ptr<engine::Renderer> renderer;
};

}  // namespace rendertest
