// The plant's level-up popup over a plant on the lawn: two taps to act on
// either button, the upgrade with enough and with too few coins, the removal,
// and the plants it offers no upgrade.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/SaveStore.h"
#include "engine/anim/armature.h"
#include "engine/image.h"
#include "engine/key_value_store.h"
#include "engine/render/renderer.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/timeline_manager.h"
#include "engine/ui/text_bitmap.h"
#include "game/actors/PlantTables.h"
#include "game/meta/cLevelUpPopUp.h"
#include "popup_env.h"

namespace {

// The two services the popup asks of its level, noted.
class RecordingLevel : public cLevelUpPopUp::Level {
  public:
    void showCoinShop() override { events.push_back("coin shop"); }
    void showAddCoinAnim(int from, int delta) override {
        events.push_back("coins " + std::to_string(from) + " " + std::to_string(delta));
    }
    std::vector<std::string> events;
};

struct LockCase {
    const char* why;
    int type;
    bool upgraded;
    bool locked;
};

void PrintTo(const LockCase& c, std::ostream* out) {
    *out << c.why;
}

const LockCase kLocks[] = {
    {"a fresh gun is offered its upgrade", PLANT_GUN, false, false},
    {"a fresh sun flower too", PLANT_SUN_FLOWER, false, false},
    {"a fresh wall too", PLANT_WALL, false, false},
    {"an upgraded gun is not offered another", PLANT_GUN, true, true},
    {"the carrot has no upgrade at all", PLANT_CARROT, false, true},
};

}  // namespace

class LevelUpPopupTest : public PopupTest {
  protected:
    void SetUp() override {
        PopupTest::SetUp();
        popup = cLevelUpPopUp::create();
        ASSERT_TRUE(popup);
        popup->setLevel(&owner);
    }
    void TearDown() override {
        popup.reset();
        PopupTest::TearDown();
    }
    cPlant* showOver(int type, bool upgraded = false) {
        cPlant* plant = addPlant(type, 2, 3);
        if (upgraded) plant->m_plantLevel = 2;
        popup->show(level, plant);
        showFully();
        return plant;
    }
    void press(const char* name) { touch(engine::TouchPhase::Began, centreOf(widget(popup.get(), name))); }
    void release(const char* name) { touch(engine::TouchPhase::Ended, centreOf(widget(popup.get(), name))); }
    void tapButton(const char* name) {
        press(name);
        release(name);
    }
    std::string levelUpImage() const { return popup->getLevelUpButton()->normalImage().name; }
    std::string deleteImage() const { return popup->getDeleteButton()->normalImage().name; }
    int storedCoins() { return engine::KeyValueStore::instance().getInt("highscore", -1); }

    engine::RefPtr<cLevelUpPopUp> popup;
    RecordingLevel owner;
};

TEST_F(LevelUpPopupTest, StandsOverThePlantWithItsPrice) {
    cPlant* plant = showOver(PLANT_GUN);
    EXPECT_EQ(popup->parent(), level);
    EXPECT_EQ(popup->position(), plant->getBody()->position() + engine::Vec2(-5, 15));
    EXPECT_EQ(popup->getPrice(), PRICE_LEVEL_UP[PLANT_GUN]);
    auto* cost = dynamic_cast<engine::TextBitmap*>(widget(popup.get(), "lbCost"));
    ASSERT_NE(cost, nullptr);
    EXPECT_TRUE(cost->isVisible());
    EXPECT_EQ(cost->string(), std::to_string(PRICE_LEVEL_UP[PLANT_GUN]));
    EXPECT_EQ(levelUpImage(), cLevelUpPopUp::IMAGE_UPGRADE);
    EXPECT_EQ(deleteImage(), cLevelUpPopUp::IMAGE_DELETE);
}

TEST_F(LevelUpPopupTest, TheFirstTouchOnEitherButtonOnlyArmsIt) {
    cPlant* plant = showOver(PLANT_GUN);
    m_currentCoin = 1000;
    tapButton("btnLevelUp");
    EXPECT_TRUE(popup->isLevelUpArmed());
    EXPECT_EQ(levelUpImage(), cLevelUpPopUp::IMAGE_CONFIRM);
    tapButton("btnDelete");
    EXPECT_TRUE(popup->isDeleteArmed());
    EXPECT_EQ(deleteImage(), cLevelUpPopUp::IMAGE_CONFIRM);
    EXPECT_EQ(plant->m_plantLevel, 1);
    EXPECT_GT(plant->m_health, 0);
    EXPECT_EQ(m_currentCoin, 1000);
    EXPECT_TRUE(owner.events.empty());
    EXPECT_EQ(popup->parent(), level) << "still up";

    popup->removeFromParent();
    popup->show(level, plant);
    showFully();
    EXPECT_FALSE(popup->isLevelUpArmed()) << "every showing starts unarmed";
    EXPECT_FALSE(popup->isDeleteArmed());
    EXPECT_EQ(levelUpImage(), cLevelUpPopUp::IMAGE_UPGRADE);
    EXPECT_EQ(deleteImage(), cLevelUpPopUp::IMAGE_DELETE);
}

TEST_F(LevelUpPopupTest, TouchesDuringTheShowTimelineDoNothing) {
    cPlant* plant = addPlant(PLANT_GUN, 2, 3);
    popup->show(level, plant);
    tick(2);
    tapButton("btnLevelUp");
    tapButton("btnDelete");
    EXPECT_FALSE(popup->isLevelUpArmed());
    EXPECT_FALSE(popup->isDeleteArmed());
}

TEST_F(LevelUpPopupTest, TheSecondTouchUpgradesForItsPriceSavesTheCoinsAndHides) {
    cPlant* plant = showOver(PLANT_WALL);
    const int price = PRICE_LEVEL_UP[PLANT_WALL];
    m_currentCoin = price + 7;
    tapButton("btnLevelUp");
    press("btnLevelUp");  // acts on the touch's start
    EXPECT_EQ(plant->m_plantLevel, 2);
    EXPECT_EQ(m_currentCoin, 7);
    EXPECT_EQ(storedCoins(), 7) << "saved at once";
    EXPECT_EQ(owner.events, std::vector<std::string>{"coins " + std::to_string(price + 7) + " -" + std::to_string(price)});
    release("btnLevelUp");
    hideFully();
    EXPECT_EQ(popup->parent(), nullptr);
}

TEST_F(LevelUpPopupTest, WithExactlyThePriceTheUpgradeIsBought) {
    cPlant* plant = showOver(PLANT_GUN);
    m_currentCoin = PRICE_LEVEL_UP[PLANT_GUN];
    tapButton("btnLevelUp");
    tapButton("btnLevelUp");
    EXPECT_EQ(plant->m_plantLevel, 2);
    EXPECT_EQ(m_currentCoin, 0);
}

TEST_F(LevelUpPopupTest, TooFewCoinsOpenTheCoinShopAndChangeNothing) {
    cPlant* plant = showOver(PLANT_GUN);
    m_currentCoin = PRICE_LEVEL_UP[PLANT_GUN] - 1;
    RMS_Save(RMS_COIN);
    tapButton("btnLevelUp");
    tapButton("btnLevelUp");
    EXPECT_EQ(owner.events, std::vector<std::string>{"coin shop"});
    EXPECT_EQ(plant->m_plantLevel, 1);
    EXPECT_EQ(m_currentCoin, PRICE_LEVEL_UP[PLANT_GUN] - 1);
    EXPECT_EQ(storedCoins(), PRICE_LEVEL_UP[PLANT_GUN] - 1);
    hideFully();
    EXPECT_EQ(popup->parent(), nullptr) << "the popup hides all the same";
}

TEST_F(LevelUpPopupTest, TheSecondTouchOnDeleteLeavesThePlantToDieInItsOwnUpdate) {
    cPlant* plant = showOver(PLANT_GUN);
    m_currentCoin = 1000;
    tapButton("btnDelete");
    tapButton("btnDelete");
    EXPECT_EQ(plant->m_health, 0);
    EXPECT_FALSE(plant->isRemoved()) << "not yet: its own update removes it";
    EXPECT_EQ(m_currentCoin, 1000);
    battleFrames(1);
    EXPECT_TRUE(plant->isRemoved() || plant->parent() == nullptr);
    hideFully();
    EXPECT_EQ(popup->parent(), nullptr);
}

class LevelUpLockTest : public LevelUpPopupTest, public ::testing::WithParamInterface<LockCase> {};

TEST_P(LevelUpLockTest, ALockedPlantShowsTheLockAndNoPriceAndIgnoresTheButton) {
    const LockCase& c = GetParam();
    cPlant* plant = showOver(c.type, c.upgraded);
    const int levelBefore = plant->m_plantLevel;
    m_currentCoin = 100000;
    EXPECT_EQ(popup->isLocked(), c.locked);
    EXPECT_EQ(widget(popup.get(), "lbCost")->isVisible(), !c.locked);
    EXPECT_EQ(levelUpImage(), c.locked ? cLevelUpPopUp::IMAGE_LOCK : cLevelUpPopUp::IMAGE_UPGRADE);
    tapButton("btnLevelUp");
    tapButton("btnLevelUp");
    if (c.locked) {
        EXPECT_FALSE(popup->isLevelUpArmed());
        EXPECT_EQ(plant->m_plantLevel, levelBefore);
        EXPECT_EQ(m_currentCoin, 100000);
        EXPECT_EQ(popup->parent(), level);
        tapButton("btnDelete");
        EXPECT_TRUE(popup->isDeleteArmed()) << "the removal stays on offer";
    } else {
        EXPECT_EQ(plant->m_plantLevel, levelBefore + 1);
        EXPECT_EQ(m_currentCoin, 100000 - PRICE_LEVEL_UP[c.type]);
    }
}

INSTANTIATE_TEST_SUITE_P(Plants, LevelUpLockTest, ::testing::ValuesIn(kLocks));

TEST_F(LevelUpPopupTest, TheLayoutHoldsBothButtonsAndThePriceAndTakesNoOtherTouch) {
    const std::string file = cLevelUpPopUp::LAYOUT;
    engine::RefPtr<engine::Widget> root(engine::LayoutReader::loadWidget("publish/" + file));
    ASSERT_TRUE(root);
    engine::TimelineManager& timelines = engine::TimelineManager::instance();
    EXPECT_TRUE(timelines.hasTimeline(root.get(), file, "show"));
    EXPECT_TRUE(timelines.hasTimeline(root.get(), file, "hide"));
    EXPECT_FALSE(root->isTouchEnabled()) << "the lawn around it keeps its touches";
    for (const char* name : {"btnLevelUp", "btnDelete"}) {
        SCOPED_TRACE(name);
        engine::Widget* button = engine::findWidgetByName(root.get(), name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->kind(), engine::WidgetKind::Button);
        EXPECT_GE(button->size().width, 44.f) << "big enough for a finger";
        EXPECT_GE(button->size().height, 44.f);
    }
    engine::Widget* cost = engine::findWidgetByName(root.get(), "lbCost");
    ASSERT_NE(cost, nullptr);
    EXPECT_EQ(cost->kind(), engine::WidgetKind::TextBitmap);
}

// Written to <build>/snapshots/lawnui/levelup_popup.png for looking at: an
// armed popup over a gun, and a locked one over a carrot.
TEST_F(LevelUpPopupTest, SnapshotArmedOverAGunAndLockedOverACarrot) {
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createOffscreen(800, 480);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";
    addLawnPicture();
    cPlant* carrot = addPlant(PLANT_CARROT, 1, 6);
    tick();
    renderer->renderScene(scene, nullptr);
    const engine::Image bare = renderer->frameImage();

    showOver(PLANT_GUN);
    tapButton("btnLevelUp");
    engine::RefPtr<cLevelUpPopUp> locked(cLevelUpPopUp::create());
    ASSERT_TRUE(locked);
    locked->show(level, carrot);
    showFully();
    renderer->renderScene(scene, nullptr);
    const engine::Image shot = renderer->frameImage();
    const std::string dir = std::string(LAWN_BINARY_DIR) + "/snapshots/lawnui";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(renderer->writePng(dir + "/levelup_popup.png"));
    for (engine::Widget* w : {widget(popup.get(), "btnLevelUp"), widget(popup.get(), "btnDelete"),
                              widget(popup.get(), "lbCost"), widget(locked.get(), "btnLevelUp")})
        EXPECT_GT(pixelsChangedAround(bare, shot, centreOf(w), 8), 40) << w->name() << " is not drawn";
    locked->removeFromParent();
}
