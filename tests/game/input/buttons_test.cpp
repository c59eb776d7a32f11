// The battle screen's buttons by touch: the shovel, the speed button, the
// shop, the pause menu, the tutorial's stop, and the bomb's level-up button
// with its two taps.

#include "game/states/cDialogIGM.h"
#include "input_test_env.h"

namespace {
// Slots in the loadout of fightWithEveryPlant(), where slot and plant type are the same number.
// They index the cards and the cool-down array alike.
constexpr int kWallSlot = 2, kTomatoSlot = 4, kGunSlot = 1;
}  // namespace

class Buttons : public InputTest {
  protected:
    engine::Vec2 button(StateGamePlay* level, const char* name) { return centreOf(widget(level, name)); }
    // Static, so that a lambda which does not capture this can call it, as the wait in the
    // information button's test does.
    static bool isPlaying(const char* timeline) { return LevelTest::isPlaying(timeline); }
};

TEST_F(Buttons, TheShovelDigsUpThePlantItIsLiftedOverAndOnlyThatOne) {
    StateGamePlay* level = fightWithEveryPlant();
    // Row first, then column, while cellPoint() takes the column first: this wall stands at
    // cellPoint(3, 2).
    cPlant* wall = level->insertPlantToGP(PLANT_WALL, 2, 3);
    // A recognisable value for the wall's card. The few frames of this test may lower it a little,
    // hence the accepted range of 71 to 77; a reset or a restarted cool-down would fall outside
    // it.
    m_time_buy_plant_countdown[kWallSlot] = 77;
    // A card is selected first, so that arming the shovel has something to put down.
    tap(plantCard(level, kGunSlot));
    tap(button(level, "btnShovel"));
    EXPECT_TRUE(m_isDeletePlant);
    EXPECT_TRUE(isPlaying("selectShovel"));
    EXPECT_EQ(m_typePlantSelected, -1) << "arming the shovel puts the card down";

    tap(cellPoint(5, 2));
    EXPECT_TRUE(m_isDeletePlant) << "an empty cell leaves the shovel armed";
    tap(offTheLawn(2));
    EXPECT_TRUE(m_isDeletePlant);

    tap(cellPoint(3, 2));
    // The tap only leaves the damage in the plant's inbox; the plant takes it in its own update,
    // which is why the list is checked after a tick.
    EXPECT_EQ(m_lost_health_plant.get(2, 3), DamageInbox::SHOVEL_DAMAGE);
    EXPECT_FALSE(m_isDeletePlant);
    EXPECT_FALSE(isPlaying("selectShovel"));
    tick();
    // Compares addresses without reading through wall, which may no longer exist after the tick.
    EXPECT_EQ(level->m_list_plants.count([wall](cPlant* p) { return p == wall; }), 0)
        << "gone on its own next update";
    EXPECT_FALSE(m_slot_plant.get(2, 3));
    EXPECT_LE(m_time_buy_plant_countdown[kWallSlot], 77) << "its card's cool-down is untouched";
    EXPECT_GT(m_time_buy_plant_countdown[kWallSlot], 70);
}

TEST_F(Buttons, TheShovelAndTheCardsTakeEachOthersPlace) {
    StateGamePlay* level = fightWithEveryPlant();
    tap(button(level, "btnShovel"));
    ASSERT_TRUE(m_isDeletePlant);
    tap(plantCard(level, kGunSlot));
    EXPECT_FALSE(m_isDeletePlant) << "selecting a card disarms the shovel";
    EXPECT_FALSE(isPlaying("selectShovel"));
    tap(button(level, "btnShovel"));
    tap(button(level, "btnShovel"));
    EXPECT_FALSE(m_isDeletePlant) << "a second tap disarms it";
    setGamePause(true);
    tap(button(level, "btnShovel"));
    EXPECT_TRUE(m_isDeletePlant) << "the shovel's button works while paused";
    setGamePause(false);
}

TEST_F(Buttons, TheSpeedButtonTogglesBetweenOneAndTwoUnlessPausedOrWon) {
    StateGamePlay* level = fightWithEveryPlant();
    ASSERT_EQ(m_game_speed, 1);
    tap(button(level, "btnDeletePlants"));
    EXPECT_EQ(m_game_speed, 2);
    EXPECT_TRUE(isPlaying("deletePlantSel"));
    tap(button(level, "btnDeletePlants"));
    EXPECT_EQ(m_game_speed, 1);
    EXPECT_TRUE(isPlaying("deletePlantNormal"));
    // Both refusals start from speed 1, so a tap that got through would show as 2.
    setGamePause(true);
    tap(button(level, "btnDeletePlants"));
    EXPECT_EQ(m_game_speed, 1) << "paused";
    setGamePause(false);
    level->m_dialogWin->show(level);
    tap(button(level, "btnDeletePlants"));
    EXPECT_EQ(m_game_speed, 1) << "the win dialog is up";
}

TEST_F(Buttons, TheShopButtonOpensOneShopOverTheLevelAndPausesIt) {
    StateGamePlay* level = fightWithEveryPlant();
    tap(button(level, "btn_buy"));
    EXPECT_TRUE(m_isIGM);
    EXPECT_TRUE(m_isInShop);
    EXPECT_EQ(level->m_shopManager->parent(), level);
    // A second request to open, made past the buttons. The shop must still be among the level's
    // children just once.
    level->showCoinShop();
    EXPECT_EQ(childCount(level, level->m_shopManager.get()), 1);
}

TEST_F(Buttons, ThePauseButtonOpensThePauseMenu) {
    StateGamePlay* level = fightWithEveryPlant();
    tap(button(level, "btnIGM"));
    EXPECT_TRUE(m_isIGM);
    EXPECT_NE(level->m_dialogIGM, nullptr);
}

TEST_F(Buttons, TheTutorialsStopButtonClosesItOnceAndBringsTheItemButton) {
    StateGamePlay* level = fight(1, 1);
    ASSERT_NE(level, nullptr);
    ASSERT_TRUE(cTutorial::getInstance()->isInTutorial());
    // The point is worked out while the button is up, so the second tap hits the same spot
    // whatever closing did to the widget.
    const engine::Vec2 stop = centreOf(engine::findWidgetByName(level->m_panelTutorial, "btnStopTutorial"));
    tap(stop);
    EXPECT_EQ(cTutorial::getInstance()->getStep(), cTutorial::STEP_CLOSED);
    EXPECT_TRUE(level->m_btnItem->isVisible());
    // Forgets the first tap's click, so the count below belongs to the second tap alone.
    recorder().clearCalls();
    tap(stop);
    EXPECT_EQ(played(SOUND_CLICK), 0) << "a closed tutorial's button does nothing";
}

// --- the bomb's level-up button -------------------------------------------------------------------

class LevelUpButton : public Buttons {
  protected:
    // A tap during the popup's entrance would not count, so this waits for CanStart(), for 60
    // frames at most.
    void showFully(cButtonLevelUp* popup) {
        tickUntil([popup] { return popup->CanStart(); }, 60);
    }
    engine::Vec2 levelUpButton(StateGamePlay* level) {
        return centreOf(engine::findWidgetByName(level->m_buttonLevelUp.get(), "btnLevelUp"));
    }
};

TEST_F(LevelUpButton, TheTomatoCardShowsItAndTheNextTapOnAnyCardHidesIt) {
    StateGamePlay* level = fightWithEveryPlant();
    cButtonLevelUp* popup = level->m_buttonLevelUp.get();
    tap(plantCard(level, kTomatoSlot));
    ASSERT_EQ(popup->parent(), level);
    const engine::Vec2 card = anchorOf(level->getButtonBuy(kTomatoSlot));
    EXPECT_GT(popup->positionX(), card.x) << "beside the tomato's card";
    tick(30);
    tap(plantCard(level, kTomatoSlot));
    tick(30);
    EXPECT_EQ(popup->parent(), nullptr);
    tap(plantCard(level, kTomatoSlot));
    tick(30);
    tap(plantCard(level, kGunSlot));
    tick(30);
    EXPECT_EQ(popup->parent(), nullptr) << "another card hides it";
    // Set by hand to imitate a bought upgrade that has not been planted yet; the card must then
    // leave the popup off the level.
    m_isUsingBombUp = true;
    tap(plantCard(level, kTomatoSlot));
    EXPECT_EQ(popup->parent(), nullptr) << "left alone while the upgrade is bought";
    m_isUsingBombUp = false;
}

TEST_F(LevelUpButton, TwoTapsBuyTheUpgradeAndTheNextTomatoComesUpgraded) {
    StateGamePlay* level = fightWithEveryPlant();
    // Exactly the price, which makes this the lowest sum that can buy and leaves 0 behind.
    m_currentCoin = PRICE_LEVEL_UP[PLANT_TOMATO];
    tap(plantCard(level, kTomatoSlot));
    ASSERT_EQ(m_typePlantSelected, kTomatoSlot);
    // Set after the card was selected, since a card that is cooling down might not be. The
    // purchase has to clear it.
    m_time_buy_plant_countdown[kTomatoSlot] = 500;
    cButtonLevelUp* popup = level->m_buttonLevelUp.get();
    showFully(popup);
    // A point on no cell converts to (-1, -1). The button has to cover a cell here, or the checks
    // that nothing was planted under it would prove nothing.
    ASSERT_NE(StateGamePlay::convertFromPointToVec(levelUpButton(level)), engine::Vec2(-1, -1))
        << "the button stands over the lawn's first column";
    const std::size_t plants = level->m_list_plants.size();
    tap(levelUpButton(level));
    EXPECT_TRUE(popup->isArmed());
    EXPECT_FALSE(m_isUsingBombUp) << "the first tap only arms it";
    EXPECT_EQ(level->m_list_plants.size(), plants) << "a tap on the button plants nothing under it";
    tap(levelUpButton(level));
    EXPECT_TRUE(m_isUsingBombUp);
    EXPECT_EQ(m_currentCoin, 0) << "exactly the price";
    // The default of -1 tells a saved 0 from a key that was not written at all.
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("highscore", -1), 0) << "saved";
    EXPECT_TRUE(level->m_armBombUpgrade->isVisible());
    EXPECT_EQ(m_time_buy_plant_countdown[kTomatoSlot], 0) << "the card is ready at once";
    EXPECT_EQ(level->m_list_plants.size(), plants);
    tick(30);
    EXPECT_EQ(popup->parent(), nullptr);

    // Column 4, row 3, so the slot is read as (3, 4). A new plant goes to the end of the list,
    // where it is picked up below.
    tap(cellPoint(4, 3));
    ASSERT_TRUE(m_slot_plant.get(3, 4)) << "the tomato card is still selected";
    cPlant* tomato = level->m_list_plants.at(level->m_list_plants.size() - 1);
    EXPECT_TRUE(tomato->isUpgraded());
    // The upgrade is spent by the first tomato planted, and the next one has to be paid for again.
    EXPECT_FALSE(m_isUsingBombUp);
    EXPECT_FALSE(level->m_armBombUpgrade->isVisible());
}

TEST_F(LevelUpButton, WithTooFewCoinsTheShopOpensAndNothingIsTaken) {
    StateGamePlay* level = fightWithEveryPlant();
    // One coin short of the price. The first tap still arms the button, and the second finds the
    // money missing.
    m_currentCoin = PRICE_LEVEL_UP[PLANT_TOMATO] - 1;
    tap(plantCard(level, kTomatoSlot));
    showFully(level->m_buttonLevelUp.get());
    tap(levelUpButton(level));
    tap(levelUpButton(level));
    EXPECT_FALSE(m_isUsingBombUp);
    EXPECT_EQ(m_currentCoin, PRICE_LEVEL_UP[PLANT_TOMATO] - 1);
    EXPECT_TRUE(m_isInShop);
}

TEST_F(LevelUpButton, IsNotOfferedOnceTheLevelIsOver) {
    StateGamePlay* level = fightWithEveryPlant();
    // Set before the tap, because the card looks at it when touched; put back below, as it does
    // not belong to the level object.
    m_isGameEnd = true;
    tap(plantCard(level, kTomatoSlot));
    EXPECT_EQ(level->m_buttonLevelUp->parent(), nullptr);
    m_isGameEnd = false;
}

TEST_F(Buttons, TheInformationButtonShowsTheLevelsCardOncePausingTheLevel) {
    StateGamePlay* level = fight(8, 8);
    ASSERT_NE(level, nullptr);
    // The button can be used once the level has chosen a card to show, when m_infoIndex leaves -1,
    // and the button's own entrance has finished.
    tickUntil([level] { return level->m_infoIndex != -1 && !isPlaying("showBtnInfo"); }, 120);
    tap(button(level, "btnShowInfo"));
    EXPECT_TRUE(m_isIGM);
    EXPECT_EQ(level->m_dialogNewInfo->parent(), level);
    recorder().clearCalls();
    tap(button(level, "btnShowInfo"));
    EXPECT_EQ(played(SOUND_CLICK), 0) << "not again while it is up";
}
