#pragma once
// Draws a dialog, fully shown, over a plain screen, writes the frame to
// <build>/snapshots/<folder>/<name>.png for looking at, and checks what a
// broken layout or asset path would fail: the dialog's box is drawn where it
// belongs, and the screen behind is dimmed (or, for a dialog that is only its
// box, left alone).

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "engine/image.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/ui/panel.h"

struct DialogSnapshot {
    const char* name;
    // Puts the dialog over `screen` (a full-screen panel in the scene).
    std::function<void(engine::Node* screen)> show;
    // A point on the dialog's box, away from its texts and buttons ((0, 0): none).
    engine::Vec2 onBox;
    // The dialog dims the whole screen (the layout dialogs do; the alert is only its box).
    bool dims = true;
};

// For test names and messages: the snapshot's name, not its bytes.
inline void PrintTo(const DialogSnapshot& shot, std::ostream* out) {
    *out << shot.name;
}

// Shows the dialog over a plain screen in scene, lets `settle` run the frames
// that bring it in, draws and checks it. Skips the test where no off-screen
// renderer can be made.
inline void checkDialogSnapshot(engine::Scene* scene, const DialogSnapshot& shot, const std::string& folder,
                                const std::function<void()>& settle) {
    const engine::Color3 backdrop{96, 160, 224};
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createOffscreen(800, 480);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";

    engine::Panel* screen = engine::Panel::create();
    screen->setSize(engine::Size(800, 480));
    screen->setBackgroundColor(backdrop);
    scene->addChild(screen);
    shot.show(screen);
    settle();

    renderer->renderScene(scene, nullptr);
    const std::string dir = std::string(LAWN_BINARY_DIR) + "/snapshots/" + folder;
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(renderer->writePng(dir + "/" + shot.name + ".png"));

    const engine::Image frame = renderer->frameImage();
    ASSERT_EQ(frame.width(), 800);
    // Image rows run top to bottom; design space has y up.
    auto at = [&](engine::Vec2 p) { return frame.pixel(static_cast<int>(p.x), 479 - static_cast<int>(p.y)); };
    auto blue = [](uint32_t rgba) { return static_cast<int>((rgba >> 8) & 0xff); };
    const uint32_t corner = at(engine::Vec2(3, 3));
    if (shot.dims) {
        EXPECT_LT(blue(corner), backdrop.b - 40) << "the screen behind is dimmed";
    } else {
        EXPECT_EQ(blue(corner), backdrop.b) << "the dialog covers only its box";
    }
    if (shot.onBox.x > 0) {
        // Any of red, green or blue differs from the corner.
        EXPECT_NE(at(shot.onBox) & 0xffffff00u, corner & 0xffffff00u)
            << "the dialog's box is drawn at (" << shot.onBox.x << ", " << shot.onBox.y << ")";
    }
}
