// Levels played from end to end by touches alone, as a person plays them:
// level 1 on a fresh save with every step of its tutorial, the tutorial's
// stop button as the short way through it, and level 16 with its loadout
// chosen on the loadout dialog. A won level ends on the win dialog's
// "btnNextLevel" and the next level's entry, with what the save keeps checked.

#include <string>
#include <vector>

#include "engine/random.h"
#include "game/actors/LoadoutTables.h"
#include "level_player.h"
#include "social/LivesManager.h"
#include "tutorial_test_env.h"

namespace {

constexpr int kGun = PLANT_GUN;
constexpr int kBoost = 4;
constexpr int kWater = 5;
constexpr int kLaneOfLevelOne = 2;

}  // namespace

class LevelWalk : public TutorialTest {
  protected:
    void SetUp() override {
        TutorialTest::SetUp();
        engine::Random::seedGlobal(7);
    }
    LevelPlayer& player() { return player_; }
    LevelPlayResult& counts() { return counts_; }

    // Frames, the player collecting what falls meanwhile, until `done` holds.
    int playUntil(StateGamePlay* level, const std::function<bool()>& done, int most) {
        return tickUntil(
            [&] {
                if (done()) return true;
                collectPickups(level);
                return false;
            },
            most);
    }
    void collectPickups(StateGamePlay*) {
        for (std::size_t i = 0; i < m_list_suns.size(); ++i) {
            cSun* sun = m_list_suns.at(i);
            if (sun->getState() == cSun::STATE_LAWN && step() != cTutorial::STEP_SUN_FALLS)
                tap(sun->getArmature()->position());
        }
    }
    // The first lying or falling sun.
    static cSun* sunOnTheLawn() {
        for (std::size_t i = 0; i < m_list_suns.size(); ++i)
            if (m_list_suns.at(i)->getState() == cSun::STATE_LAWN) return m_list_suns.at(i);
        return nullptr;
    }
    static engine::Vec2 cell(int row, int col) { return LevelPlayer::cellPoint(row, col); }
    // A tap on the card of the plant type, a tap on the cell.
    void plantByTouch(StateGamePlay* level, int type, int row, int col) {
        engine::Button* card = level->getButtonBuy(cDialogEquip::getPlantIndexByType(type));
        ASSERT_NE(card, nullptr);
        tap(centreOf(card));
        tap(cell(row, col));
    }
    void useItemByTouch(StateGamePlay* level, int item, engine::Vec2 target, int stepAfterSelecting) {
        engine::Button* card = level->getButtonBuyItem(cDialogEquip::getItemIndexByType(item));
        ASSERT_NE(card, nullptr);
        const engine::Vec2 at = centreOf(card);
        touch(engine::TouchPhase::Began, at);
        EXPECT_EQ(step(), stepAfterSelecting) << "selecting card item " << item;
        touch(engine::TouchPhase::Ended, at);
        tap(target);
    }
    static bool plantCardReady(int type) {
        return m_time_buy_plant_countdown[cDialogEquip::getPlantIndexByType(type)] <= 0 &&
               m_scoreSun >= MONEY_COST_PLANT[type];
    }
    static bool itemCardReady(int item) {
        return m_time_buy_item_countdown[cDialogEquip::getItemIndexByType(item)] <= 0;
    }
    static cPlant* plantOn(StateGamePlay* level, int row, int col) { return level->getPlant(row, col); }

    // Half of the wins ask for a rating first: its close button.
    void closeRatingAlert(StateGamePlay* level) {
        tick();
        if (engine::Scene* scene = MessageAlert::findScene(level))
            for (engine::Node* child : scene->children())
                if (auto* alert = dynamic_cast<MessageAlert*>(child))
                    if (engine::Button* close = alert->getButton("close")) tap(centreOf(close));
        tick(30);
    }
    // After the win: the player taps through to "btnNextLevel"; then the next
    // level enters through the loading state.
    StateGamePlay* nextLevel(StateGamePlay* level) {
        EXPECT_TRUE(player_.goToNextLevel(level, 1500));
        EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY) << "every way out goes through the loading state";
        tickUntil([] { return runningLevel() != nullptr; }, 600);
        return runningLevel();
    }

  private:
    LevelPlayer player_{[this] { tick(); }};
    LevelPlayResult counts_;
};

TEST_F(LevelWalk, LevelOneTeachesEveryStepAndIsWonOnAFreshSave) {
    const std::vector<int> stocks = intsOf(m_items_number, NUM_ITEMS);
    StateGamePlay* level = tutorialLevel();
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(step(), 0);
    EXPECT_EQ(m_scoreSun, 150);

    // 0: nothing may be planted while the panel comes in.
    plantByTouch(level, kGun, kLaneOfLevelOne, 2);
    EXPECT_EQ(plantOn(level, kLaneOfLevelOne, 2), nullptr) << "no planting at step 0";
    EXPECT_EQ(framesUntilStepChanges(200), 181);
    ASSERT_EQ(step(), cTutorial::STEP_PLANT);
    EXPECT_TRUE(m_list_suns.empty()) << "no sky sun yet";

    // 1: the first gun; one sun falls for the next steps.
    playUntil(
        level, [] { return plantCardReady(kGun); }, 600);
    engine::Button* gunCard = level->getButtonBuy(0);
    touch(engine::TouchPhase::Began, centreOf(gunCard));
    EXPECT_TRUE(panelPlaying("showArrow_2")) << "the arrow points to the lawn";
    touch(engine::TouchPhase::Ended, centreOf(gunCard));
    tap(cell(kLaneOfLevelOne, 2));
    ASSERT_NE(plantOn(level, kLaneOfLevelOne, 2), nullptr);
    EXPECT_EQ(step(), cTutorial::STEP_SUN_FALLS);
    EXPECT_EQ(m_scoreSun, 50);
    ASSERT_EQ(m_list_suns.size(), 1u) << "the tutorial's sun";
    cSun* tutorialSun = m_list_suns.at(0);

    // 2: the sun falls; touching it does nothing yet.
    tick(10);
    tap(tutorialSun->getArmature()->position());
    EXPECT_EQ(tutorialSun->getState(), cSun::STATE_LAWN);
    tickUntil([] { return step() != cTutorial::STEP_SUN_FALLS; }, 121);
    ASSERT_EQ(step(), cTutorial::STEP_TOUCH_SUN);

    // 3: the tutorial's sun collected.
    tap(tutorialSun->getArmature()->position());
    EXPECT_EQ(step(), cTutorial::STEP_TOUCH_SUN2);
    tickUntil([] { return m_scoreSun == 75; }, 60);

    // 4: a sky sun collected.
    tickUntil([] { return sunOnTheLawn() != nullptr; }, 450);
    ASSERT_NE(sunOnTheLawn(), nullptr) << "a sky sun falls once the tutorial allows it";
    tap(sunOnTheLawn()->getArmature()->position());
    EXPECT_EQ(step(), cTutorial::STEP_PLANT2);
    tickUntil([] { return m_scoreSun == 100; }, 60);

    // 5: the second gun starts the waves.
    playUntil(
        level, [] { return plantCardReady(kGun); }, 900);
    plantByTouch(level, kGun, kLaneOfLevelOne, 1);
    ASSERT_NE(plantOn(level, kLaneOfLevelOne, 1), nullptr);
    EXPECT_EQ(step(), 6);
    EXPECT_TRUE(level->m_isWaveEnabled);
    EXPECT_EQ(level->m_numberPlanted, 2);

    // 6 and 7: a while, then the bucket zombie walks on.
    playUntil(
        level, [] { return step() == cTutorial::STEP_WAIT_BUCKET; }, 301);
    playUntil(
        level, [] { return step() == cTutorial::STEP_SELECT_BOOST; }, 4000);
    ASSERT_EQ(step(), cTutorial::STEP_SELECT_BOOST);
    EXPECT_TRUE(level->m_btnItem->isVisible()) << "the item panel opens";

    // 8 to 12: BOOST, WATER, BOOST again, free on this level.
    playUntil(
        level, [] { return itemCardReady(kBoost); }, 200);
    useItemByTouch(level, kBoost, cell(kLaneOfLevelOne, 2), cTutorial::STEP_USE_BOOST);
    EXPECT_EQ(step(), cTutorial::STEP_SELECT_WATER);
    playUntil(
        level, [] { return itemCardReady(kWater); }, 200);
    useItemByTouch(level, kWater, cell(kLaneOfLevelOne, 2), cTutorial::STEP_USE_WATER);
    EXPECT_EQ(step(), cTutorial::STEP_USE_BOOST2);
    EXPECT_EQ(plantOn(level, kLaneOfLevelOne, 2)->m_plantLevel, 2) << "WATER levels the gun up";
    playUntil(
        level, [] { return itemCardReady(kBoost); }, 200);
    useItemByTouch(level, kBoost, cell(kLaneOfLevelOne, 1), cTutorial::STEP_USE_BOOST2);
    EXPECT_EQ(step(), cTutorial::STEP_LAST);

    // 13: the last text, then the panel goes.
    playUntil(
        level, [] { return step() == cTutorial::STEP_CLOSED; }, 301);
    EXPECT_EQ(step(), cTutorial::STEP_CLOSED);

    // The rest of the level, played; then the new item, its announcement and the win dialog.
    const LevelPlayResult fight = player().playFight(level, 60 * 60 * 5);
    ASSERT_TRUE(fight.won) << "lost after " << fight.frames << " frames";
    ASSERT_TRUE(level->m_dialogNewItem);
    cDialogNewItem* announcement = level->m_dialogNewItem.get();
    EXPECT_TRUE(cDialogNewItem::isNewItemDropped()) << "level 1 brings a new item";
    closeRatingAlert(level);
    engine::Button* icon = announcement->itemIcon();
    ASSERT_NE(icon, nullptr);
    ASSERT_GE(tickUntil([icon] { return icon->opacity() == 255; }, 400), 0) << "the icon comes in";
    tap(centreOf(icon));
    tickUntil([announcement] { return announcement->parent() && announcement->CanStart(); }, 300);
    ASSERT_NE(announcement->parent(), nullptr) << "the tapped icon brings its announcement";
    EXPECT_FALSE(cDialogNewItem::isNewItemDropped());
    EXPECT_EQ(childCount(level, level->m_dialogWin.get()), 0) << "the win dialog waits for the announcement";
    tapOn(announcement, "btnOK");
    cDialogWin* win = level->m_dialogWin.get();
    tickUntil([win] { return win->parent() && win->CanStart(); }, 300);
    ASSERT_NE(win->parent(), nullptr) << "the announcement closed, the win dialog";
    EXPECT_EQ(announcement->parent(), nullptr);
    StateGamePlay* two = nextLevel(level);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(m_level, 2);
    EXPECT_EQ(m_levelSave, 2);
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    EXPECT_EQ(store.getInt("level"), 2);
    EXPECT_EQ(store.getInt("levelDropItem"), 2);
    EXPECT_EQ(intsOf(m_items_number, NUM_ITEMS), stocks) << "the tutorial's items cost nothing";
    EXPECT_EQ(step(), cTutorial::STEP_NOT_STARTED) << "level 2 has no tutorial";
}

TEST_F(LevelWalk, TheStopButtonIsTheShortWayThroughTheTutorial) {
    StateGamePlay* level = tutorialLevel();
    ASSERT_NE(level, nullptr);
    tick(30);  // the button has come in
    engine::Widget* stop = engine::findWidgetByName(level->m_panelTutorial, "btnStopTutorial");
    ASSERT_NE(stop, nullptr);
    tap(centreOf(stop));
    EXPECT_EQ(step(), cTutorial::STEP_CLOSED);
    EXPECT_TRUE(level->m_btnItem->isVisible());
    // Without the tutorial the level is a plain level: a gun as soon as its card is ready.
    tickUntil([] { return plantCardReady(kGun); }, 600);
    plantByTouch(level, kGun, kLaneOfLevelOne, 0);
    EXPECT_NE(plantOn(level, kLaneOfLevelOne, 0), nullptr);
    const LevelPlayResult fight = player().playFight(level, 60 * 60 * 5);
    EXPECT_TRUE(fight.won) << "lost after " << fight.frames << " frames";
}

TEST_F(LevelWalk, LevelSixteensLoadoutIsChosenByTouchesAndItsFightPlayedToTheEnd) {
    StateGamePlay* level = enterLevel(16, 16);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(player().chooseLoadout(level, 600));
    EXPECT_EQ(cDialogEquip::getNumberPlantChosen(), cDialogEquip::PLANT_SLOTS);
    EXPECT_EQ(cDialogEquip::getNumberItemChosen(), cDialogEquip::ITEM_SLOTS);
    EXPECT_NE(cDialogEquip::getItemIndexByType(3), -1) << "HAMMER is offered from level 16";
    startBattle(level);
    for (int slot = 0; slot < cDialogEquip::PLANT_SLOTS; ++slot)
        EXPECT_NE(level->getButtonBuy(slot), nullptr) << "a card for every chosen plant, slot " << slot;
    const LevelPlayResult fight = player().playFight(level, 60 * 60 * 9);
    EXPECT_TRUE(m_isGameEnd) << "the level came to its end";
    EXPECT_GT(fight.planted, 5) << "the cards plant by touches";
    EXPECT_GT(fight.suns, 10);
    EXPECT_GT(fight.killed, 5);
    if (!fight.won) return;  // the shipped level 16 is beyond this player yet (docs/levels.md)
    StateGamePlay* next = nextLevel(level);
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(m_level, 17);
    EXPECT_EQ(m_levelSave, 17);
}
