// Draws the preview crowd on the street beside the lawn, every drag image
// over the lawn, and the two popups, with the generated art, into
// <build>/snapshots/lawnui/*.png for looking at. The checks are what a broken
// look would fail: each thing changes the pixels where it stands.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/armature.h"
#include "engine/anim/bone.h"
#include "engine/image.h"
#include "engine/render/renderer.h"
#include "engine/sprite.h"
#include "game/actors/ZombieGlobals.h"
#include "game/actors/cBuyPopup.h"
#include "game/actors/cDemoZombie.h"
#include "popup_env.h"

namespace {

struct Spot {
    std::string what;
    engine::Vec2 at;
};

class LawnUiSnapshot : public PopupTest {
  protected:
    void SetUp() override {
        PopupTest::SetUp();
        renderer = engine::Renderer::createOffscreen(800, 480);
    }
    engine::Image draw() {
        renderer->renderScene(scene, nullptr);
        return renderer->frameImage();
    }
    // The lawn alone, before what the test puts on it.
    engine::Image drawBareLawn() {
        addLawnPicture();
        tick();
        return draw();
    }
    void write(const char* name) {
        const std::string dir = std::string(LAWN_BINARY_DIR) + "/snapshots/lawnui";
        std::filesystem::create_directories(dir);
        EXPECT_TRUE(renderer->writePng(dir + "/" + name + ".png"));
    }
    static void expectDrawn(const engine::Image& bare, const engine::Image& shot,
                            const std::vector<Spot>& spots) {
        for (const Spot& s : spots)
            EXPECT_GT(pixelsChangedAround(bare, shot, s.at, 8), 40) << s.what << " is not drawn";
    }
    std::unique_ptr<engine::Renderer> renderer;
};

TEST_F(LawnUiSnapshot, ThePreviewCrowdStandsOnTheStreetEveryKindInIt) {
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";
    // The view at the end of the intro pan: the background moved 400 to the
    // left, the crowd 1000 to the right of it.
    engine::Sprite* street = engine::Sprite::create("bg_gp.png");
    street->setAnchor(engine::Vec2(0, 1));
    street->setPosition(-400, 472);
    level->addChild(street, -1);
    tick();
    const engine::Image bare = draw();

    const int rows[NUM_ZOMBIE_TYPES] = {3, 1, 1, 1, 1, 1, 1, 1};
    for (int t = 0; t < NUM_ZOMBIE_TYPES; ++t) m_number_enemy[t] = rows[t];
    script({0.5, 0.3, 0.7, 0.2, 0.9, 0.1, 0.6, 0.4, 0.8}, 0.35);
    auto* crowd = engine::makeAutoreleased<cDemoZombie>();
    crowd->setPosition(600, 0);
    level->addChild(crowd, 10000);
    tick(60);  // the bungees have dropped
    const engine::Image shot = draw();
    write("preview_crowd");

    std::vector<Spot> spots;
    for (std::size_t i = 0; i < crowd->crowd().size(); ++i) {
        // Its torso: above the feet, or the bungee's hanging body.
        engine::Armature* zombie = crowd->crowd().at(i);
        const engine::Bone* hanging = zombie->bone("zombie");
        spots.push_back({zombie->armatureName() + " " + std::to_string(i),
                         hanging ? hanging->worldPosition()
                                 : crowd->toWorldSpace(zombie->position() + engine::Vec2(-12, 50))});
    }
    EXPECT_GE(spots.size(), 8u);
    expectDrawn(bare, shot, spots);
    EXPECT_EQ(logs.errors(), 0u);
}

TEST_F(LawnUiSnapshot, EveryDragImageShowsOverTheLawn) {
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";
    const engine::Image bare = drawBareLawn();

    std::vector<Spot> spots;
    for (int i = 0; i < cBuyPopup::IMAGE_COUNT; ++i) {
        cBuyPopup* popup = cBuyPopup::create();
        level->addChild(popup, 99999);
        const engine::Vec2 at(130.f + 110.f * static_cast<float>(i % 6), i < 6 ? 340.f : 140.f);
        popup->touchMove(at, i);
        spots.push_back({"drag image " + std::to_string(i), at});
    }
    tick(10);
    const engine::Image shot = draw();
    write("drag_images");
    expectDrawn(bare, shot, spots);
    EXPECT_EQ(logs.errors(), 0u);
}

TEST_F(LawnUiSnapshot, TheBubbleAndTheLevelUpButtonUnarmedAndArmed) {
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";
    const engine::Image bare = drawBareLawn();

    cButtonLevelUp* offer = cButtonLevelUp::create();
    offer->show(level, 120, 330);
    cButtonLevelUp* armed = cButtonLevelUp::create();
    armed->show(level, 120, 150);
    showFully();
    tapOn(armed, "btnLevelUp");
    // The bubbles cover the screen to catch touches: shown last.
    cButtonConfirm* bubble = cButtonConfirm::create();
    bubble->show(level, 300, 330);
    cButtonConfirm* below = cButtonConfirm::create();
    below->setOrient(cButtonConfirm::ORIENT_TOP);
    below->show(level, 440, 150);
    showFully();
    const engine::Image shot = draw();
    write("lawn_popups");

    ASSERT_TRUE(armed->isArmed());
    expectDrawn(bare, shot,
                {{"the bubble's button", centreOf(widget(bubble, "btnConfirm"))},
                 {"the bubble's left arrow", centreOf(widget(bubble, "arrowLeft"))},
                 {"the other bubble's top arrow", centreOf(widget(below, "arrowTop"))},
                 {"the level-up button", centreOf(widget(offer, "btnLevelUp"))},
                 {"its price", centreOf(widget(offer, "lbCost"))},
                 {"the armed level-up button", centreOf(widget(armed, "btnLevelUp"))}});
    EXPECT_EQ(logs.errors(), 0u);
}

}  // namespace
