// Entering a classic level through the loading state: the battle screen, the
// default loadout below level 15 and the loadout dialog from 15 on, the
// pre-battle timelines and their callbacks in their order, the cards, the
// preview crowd, the cars, grave stones and fog the level asks for, and the
// per-level layout.

#include <ostream>
#include <string>
#include <vector>

#include "core/cDialogConfirm.h"
#include "engine/ui/button.h"
#include "engine/ui/loading_bar.h"
#include "game/states/CardTables.h"
#include "level_test_env.h"
#include "social/LivesManager.h"

namespace {

// Braces around two pointers choose the vector's range constructor, so this copies PLANT_SLOTS
// entries of the global array, with empty slots as -1.
std::vector<int> plants() {
    return {m_index_choose_plant, m_index_choose_plant + cDialogEquip::PLANT_SLOTS};
}
std::vector<int> items() {
    return {m_index_choose_item, m_index_choose_item + cDialogEquip::ITEM_SLOTS};
}
// A missing card becomes (-1, -1) and keeps its place, so a gap shows as a mismatch in the list
// and not as a crash.
std::vector<engine::Vec2> positions(const std::vector<engine::Button*>& cards) {
    std::vector<engine::Vec2> out;
    for (engine::Button* card : cards) out.push_back(card ? card->position() : engine::Vec2(-1, -1));
    return out;
}

}  // namespace

class LevelEntry : public LevelTest {};

TEST_F(LevelEntry, AFreshSaveEntersLevelOneWithItsDefaultLoadoutAndPlaysThePreviewIntoTheFight) {
    // Read before the entry, because enterLevel already takes the life.
    const int lives = LivesManager::getInstance()->getLives();
    StateGamePlay* level = enterLevel(1, 1);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(LivesManager::getInstance()->getLives(), lives - 1) << "every entry spends a life";

    // The scene: the scene file at 0, the lawn's node with its five lanes, the
    // loading state's crowd and sun layer, the warning, the confirm dialog.
    ASSERT_NE(_nodeGP, nullptr);
    EXPECT_EQ(_nodeGP->parent(), level);
    EXPECT_EQ(_nodeGP->zOrder(), 0);
    ASSERT_NE(level->m_gameNode, nullptr);
    EXPECT_EQ(level->m_gameNode->parent(), _nodeGP);
    for (int lane = 0; lane < NUM_LANES; ++lane) {
        ASSERT_NE(laneNode(lane), nullptr);
        EXPECT_EQ(laneNode(lane)->parent(), level->m_gameNode);
        // The z order rises with the lane, so each lane is drawn over the one before it.
        EXPECT_EQ(laneNode(lane)->zOrder(), Z_LANE_NODE + lane);
    }
    ASSERT_TRUE(m_demo_zombie);
    EXPECT_EQ(m_demo_zombie->parent(), level);
    EXPECT_EQ(m_demo_zombie->zOrder(), 10000);
    ASSERT_TRUE(m_batchNodeAnimSun);
    EXPECT_EQ(m_batchNodeAnimSun->parent(), _nodeGP);
    EXPECT_EQ(m_batchNodeAnimSun->zOrder(), Z_SUN);
    ASSERT_TRUE(sprTextWarning);
    EXPECT_EQ(sprTextWarning->parent(), level->m_gameNode);
    EXPECT_FALSE(sprTextWarning->isVisible());
    ASSERT_NE(level->m_dialogConfirm, nullptr);
    // 100001 lies above the crowd's 10000, so the confirm dialog covers the crowd whenever it is
    // shown.
    EXPECT_EQ(level->m_dialogConfirm->zOrder(), 100001);
    EXPECT_FALSE(level->m_dialogConfirm->isVisible());

    // Below level 15 the loadout is settled at once: a gun, BOOST and WATER.
    EXPECT_TRUE(level->m_isLoadoutDone);
    // Each -1 is an empty slot. Only filled slots get a card, so one plant and two items give the
    // one and the two card positions expected next.
    EXPECT_EQ(plants(), (std::vector<int>{1, -1, -1, -1, -1, -1}));
    EXPECT_EQ(items(), (std::vector<int>{4, 5, -1, -1, -1}));
    EXPECT_EQ(positions(level->m_buttonBuy), (std::vector<engine::Vec2>{{104, 100}}))
        << "the tutorial's single card stands one place lower";
    // The two cards lie 50 apart, and the upper one is 35 below the top edge of the panel: 108 -
    // 35 = 73.
    EXPECT_EQ(positions(level->m_buttonBuyItem), (std::vector<engine::Vec2>{{23, 73}, {23, 23}}));
    EXPECT_EQ(level->m_imgPanelItem->size(), engine::Size(48, 108));
    // Every card cools down from the entry's frame on.
    EXPECT_EQ(m_time_buy_plant_countdown[0], BUY_COUNTDOWN_PLANT[PLANT_GUN] - 1);
    EXPECT_EQ(m_time_buy_item_countdown[0], BUY_COUNTDOWN_ITEM[4] - 1);
    EXPECT_EQ(m_time_buy_item_countdown[1], BUY_COUNTDOWN_ITEM[5] - 1);

    // Level 1's own screen.
    EXPECT_EQ(m_scoreSun, 150);
    EXPECT_NE(level->m_sprLand1, nullptr);
    EXPECT_EQ(level->m_sprLand3, nullptr);
    ASSERT_NE(level->m_panelTutorial, nullptr);
    EXPECT_TRUE(level->m_panelTutorial->isVisible());
    EXPECT_FALSE(level->m_btnShovel->isVisible());
    EXPECT_FALSE(level->m_btnItem->isVisible());
    EXPECT_TRUE(m_isShowingBtnItem);
    EXPECT_FALSE(level->m_isWaveEnabled) << "level 1 waits for two plants";

    // The preview: the view pans to the crowd, then back while the layout comes in.
    EXPECT_TRUE(isPlaying("showZombieBG"));
    EXPECT_FALSE(level->m_isBattleStarted);
    tickUntil([] { return !isPlaying("showZombieBG"); }, 300);
    EXPECT_TRUE(isPlaying("closeZombieBG"));
    EXPECT_TRUE(isPlaying("showLayout")) << "both start in the frame the pan ends";
    EXPECT_FALSE(level->m_isBattleStarted);
    // The crowd stays in the scene through the pan back and leaves only with the start of the
    // fight.
    EXPECT_EQ(m_demo_zombie->parent(), level);

    startBattle(level);
    EXPECT_FALSE(isPlaying("closeZombieBG"));
    EXPECT_EQ(m_demo_zombie->parent(), nullptr) << "the crowd leaves when the fight begins";
    ASSERT_EQ(level->m_list_cars.size(), 5u);
    // Removed cars stay in the list at this point, all five of them, so the index can still be
    // used as the lane.
    for (int lane = 0; lane < NUM_LANES; ++lane)
        EXPECT_EQ(level->m_list_cars.at(static_cast<std::size_t>(lane))->isRemoved(), lane != 2)
            << "level 1 keeps the middle lane's car only";
    EXPECT_EQ(cTutorial::getInstance()->getStep(), 0);
    EXPECT_FALSE(isPlaying("showReady")) << "level 1 has no ready sign";
    EXPECT_TRUE(level->m_list_graves.empty());
    EXPECT_FALSE(level->m_sprFog);

    // The layout can still be coming in after the fight has begun. The information button follows
    // at its end, so its absence is checked only then.
    tickUntil([] { return !isPlaying("showLayout"); }, 100);
    EXPECT_EQ(level->m_infoIndex, -1) << "level 1 brings no information button";
    EXPECT_FALSE(isPlaying("showBtnInfo"));
}

TEST_F(LevelEntry, ASaveAtLevelSixteenChoosesTheLoadoutInTheDialogBeforeTheFight) {
    m_number_hoaMai = 0;
    StateGamePlay* level = enterLevel(16, 16);
    ASSERT_NE(level, nullptr);
    EXPECT_FALSE(level->m_isLoadoutDone);
    EXPECT_TRUE(level->m_buttonBuy.empty()) << "no cards before the loadout is settled";

    tickUntil([] { return !isPlaying("showZombieBG"); }, 300);
    // The dialog is a shared instance that exists open or closed. Its parent tells which: the
    // level while it is up, null once it has hidden.
    cDialogEquip* loadout = cDialogEquip::getInstance();
    EXPECT_EQ(loadout->parent(), level);
    EXPECT_EQ(loadout->zOrder(), cDialogEquip::Z_ORDER);

    // Choosing, giving back and choosing again, by taps on the dialog.
    for (int type : {3, 0, 5}) tapOn(loadout, "btnChoose" + std::to_string(type + 1));
    // Button and slot names count from 1 while types count from 0: btnChoose1 chose type 0, and
    // slotPlant2 gives it back. From 3, 0, 5 the slots become 3, 5, and later choices line up
    // behind them.
    tapOn(loadout, "slotPlant2");
    EXPECT_EQ(plants(), (std::vector<int>{3, 5, -1, -1, -1, -1})) << "the slots close up";
    for (int type : {0, 1, 2, 4}) tapOn(loadout, "btnChoose" + std::to_string(type + 1));
    for (int item : {1, 2, 3, 4}) tapOn(loadout, "btnChooseItem" + std::to_string(item + 1));
    EXPECT_EQ(plants(), (std::vector<int>{3, 5, 0, 1, 2, 4}));

    // Four items: the fight does not begin.
    tapOn(loadout, "btnFighting");
    // One of the five item slots is still empty, so the press is refused. A frame passes before
    // the checks, to catch a start that would come late.
    tick();
    EXPECT_FALSE(level->m_isLoadoutDone);
    EXPECT_EQ(loadout->parent(), level);
    EXPECT_FALSE(isPlaying("closeZombieBG"));

    // Item type 5 fills the last slot, and the same press is now accepted.
    tapOn(loadout, "btnChooseItem6");
    EXPECT_EQ(items(), (std::vector<int>{1, 2, 3, 4, 5}));
    tapOn(loadout, "btnFighting");
    EXPECT_TRUE(level->m_isLoadoutDone);
    EXPECT_TRUE(isPlaying("closeZombieBG"));
    EXPECT_TRUE(isPlaying("showLayout")) << "both start in the frame of the fight press";
    EXPECT_EQ(level->m_buttonBuy.size(), 6u);
    EXPECT_EQ(level->m_buttonBuyItem.size(), 5u);
    EXPECT_EQ(positions(level->m_buttonBuyItem),
              (std::vector<engine::Vec2>{{23, 235}, {23, 185}, {23, 135}, {23, 85}, {23, 35}}));
    // The values are whole because no cool-down tick has run since the press, while level 1's
    // cards had lost one. They follow the slots and not the types: the 1800 in the fifth place
    // belongs to plant type 2.
    EXPECT_EQ(intsOf(m_time_buy_plant_countdown, 6), (std::vector<int>{450, 900, 450, 450, 1800, 4800}));
    EXPECT_EQ(intsOf(m_time_buy_item_countdown, 5), (std::vector<int>{0, 3600, 60, 120, 120}));
    EXPECT_FALSE(level->m_isBattleStarted);

    tickUntil([] { return !isPlaying("showLayout"); }, 100);
    EXPECT_EQ(level->m_infoIndex, 8) << "the hammer's card, on the newest level 16";
    EXPECT_TRUE(isPlaying("showBtnInfo"));
    EXPECT_FALSE(level->m_isBattleStarted) << "the layout is in before the pan back ends";

    startBattle(level);
    EXPECT_EQ(loadout->parent(), nullptr) << "the loadout hid";
    ASSERT_EQ(level->m_list_cars.size(), 5u);
    for (std::size_t i = 0; i < level->m_list_cars.size(); ++i) {
        cCar* car = level->m_list_cars.at(i);
        EXPECT_TRUE(car->isStand());
        EXPECT_EQ(car->getAddButton()->parent(), level->m_gameNode) << "CAR is in the loadout";
        EXPECT_EQ(car->getAddButton()->zOrder(), 800);
        EXPECT_EQ(car->getHighlight()->parent(), level->m_gameNode);
    }
    EXPECT_TRUE(isPlaying("showReady"));
    // Level 16's grave stones: seven, at most two a lane, in the three rightmost columns.
    ASSERT_EQ(level->m_list_graves.size(), 7u);
    // Seven stones have to fit into 5 lanes * 2 = 10 places. The count goes up inside the check,
    // so a third stone in one lane fails as 3 against 2.
    int perLane[NUM_LANES] = {};
    for (std::size_t i = 0; i < level->m_list_graves.size(); ++i) {
        const cGraveStone* grave = level->m_list_graves.at(i);
        EXPECT_GE(grave->getCol(), 6);
        EXPECT_LE(++perLane[grave->getRow()], 2);
        EXPECT_EQ(grave->parent(), laneNode(grave->getRow()));
    }
}

TEST_F(LevelEntry, ALoadoutWithoutTheCarItemLeavesTheCarsAddButtonsOffTheLawn) {
    StateGamePlay* level = enterLevel(16, 16);
    tickUntil([] { return !isPlaying("showZombieBG"); }, 300);
    cDialogEquip* loadout = cDialogEquip::getInstance();
    for (int type = 0; type < 6; ++type) tapOn(loadout, "btnChoose" + std::to_string(type + 1));
    // Items 0, 2, 3, 4 and 5 fill the five slots and leave out type 1, CAR. The cars themselves
    // still come; only their add buttons depend on it.
    for (int item : {0, 2, 3, 4, 5}) tapOn(loadout, "btnChooseItem" + std::to_string(item + 1));
    tapOn(loadout, "btnFighting");
    startBattle(level);
    ASSERT_EQ(level->m_list_cars.size(), 5u);
    for (std::size_t i = 0; i < level->m_list_cars.size(); ++i) {
        EXPECT_EQ(level->m_list_cars.at(i)->getAddButton()->parent(), nullptr);
        EXPECT_FALSE(level->m_list_cars.at(i)->getAddButton()->isVisible());
    }
}

TEST_F(LevelEntry, TheFightStartsWithTheLawnWhereThePreviewPanLeftTheBackground) {
    StateGamePlay* level = enterLevel(8, 8);
    startBattle(level);
    ASSERT_TRUE(level->m_gameNode && level->m_imgBackGround && level->m_sprBackground);
    // The difference of the two x values is the distance the pan moved the picture. The lawn is a
    // node of its own and must carry the same shift, or its cells would not lie on the picture's.
    const float panned = level->m_imgBackGround->positionX() - level->m_sprBackground->positionX();
    EXPECT_FLOAT_EQ(level->m_gameNode->positionX(), panned) << "the pan's last frame reaches the lawn";
    // Thirty more frames show that no later step shifts the lawn a second time.
    tick(30);
    EXPECT_FLOAT_EQ(level->m_gameNode->positionX(), panned) << "and the lawn stays there";
}

TEST_F(LevelEntry, AFogLevelSendsItsFogInAtTheStartOfTheFight) {
    StateGamePlay* level = enterLevel(11, 11);
    EXPECT_FALSE(level->m_sprFog) << "no fog before the fight";
    startBattle(level);
    ASSERT_TRUE(level->m_sprFog);
    EXPECT_EQ(level->m_sprFog->parent(), level->m_gameNode);
    EXPECT_EQ(level->m_sprFog->zOrder(), 9999);
    // The fog needs half a second to slide in; the extra frame makes sure that the last step of
    // the move has been taken.
    tick(ticksIn(0.5f) + 1);
    // Level 11's fog covers two columns: it stands just left of column 7.
    EXPECT_EQ(level->m_sprFog->position(), convertIndexToPos(engine::Vec2(6, 2)));
}

// --- the layout each level asks for --------------------------------------------------------

struct LevelLayoutCase {
    const char* why;
    int level;
    int suns;
    bool strip1, strip3, tutorialPanel, shovel;
};
void PrintTo(const LevelLayoutCase& c, std::ostream* out) {
    *out << "level " << c.level << ": " << c.why;
}

class LevelLayout : public LevelTest, public ::testing::WithParamInterface<LevelLayoutCase> {};

TEST_P(LevelLayout, GivesTheLevelItsSunsLawnStripsTutorialAndShovel) {
    const LevelLayoutCase& c = GetParam();
    StateGamePlay* level = enterLevel(c.level, c.level);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(m_scoreSun, c.suns);
    // The strips and the tutorial panel exist only on levels that use them, so their pointers are
    // tested. The shovel's button is there on each of these levels and is only hidden, so its
    // visibility is tested.
    EXPECT_EQ(level->m_sprLand1 != nullptr, c.strip1);
    EXPECT_EQ(level->m_sprLand3 != nullptr, c.strip3);
    EXPECT_EQ(level->m_panelTutorial != nullptr, c.tutorialPanel);
    EXPECT_EQ(level->m_btnShovel->isVisible(), c.shovel);
}

// The rows sit on the edges: of these levels, 1 alone has 150 suns and the first strip, 2 and 3
// have the other strip, 4 has neither, and 5 is the first with the shovel.
INSTANTIATE_TEST_SUITE_P(
    Levels, LevelLayout,
    ::testing::Values(LevelLayoutCase{"the tutorial: one lane, more suns", 1, 150, true, false, true, false},
                      LevelLayoutCase{"three lanes", 2, 50, false, true, false, false},
                      LevelLayoutCase{"the last of the three-lane levels", 3, 50, false, true, false, false},
                      LevelLayoutCase{"the whole lawn, still no shovel", 4, 50, false, false, false, false},
                      LevelLayoutCase{"the shovel comes", 5, 50, false, false, false, true}));

struct ItemPanelCase {
    const char* why;
    int levelSave;
    // The positions run from the top card down, in the order of the item slots.
    std::vector<engine::Vec2> cards;
    float panelHeight;
};
void PrintTo(const ItemPanelCase& c, std::ostream* out) {
    *out << "reached level " << c.levelSave << ": " << c.why;
}

class ItemPanel : public LevelTest, public ::testing::WithParamInterface<ItemPanelCase> {};

TEST_P(ItemPanel, StacksTheItemCardsFromTheBottomOfTheirPanel) {
    const ItemPanelCase& c = GetParam();
    StateGamePlay* level = enterLevel(c.levelSave, c.levelSave);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(positions(level->m_buttonBuyItem), c.cards);
    // The bars are kept in a list of their own and belong to the cards by index, so a bar out of
    // place would show its cool-down over another item.
    for (std::size_t i = 0; i < level->m_buttonBuyItem.size(); ++i)
        EXPECT_EQ(level->m_loadingBuyItem[i]->position(), c.cards[i]) << "the bar covers its card";
    EXPECT_EQ(level->m_imgPanelItem->size(), engine::Size(48, c.panelHeight));
    EXPECT_TRUE(level->m_btnItem->isVisible());
}

// The panel grows by 54 a card, 3 * 54 = 162 and 5 * 54 = 270. The top card stays 35 below its
// edge, 162 - 35 = 127 and 270 - 35 = 235, and the others follow 50 apart.
INSTANTIATE_TEST_SUITE_P(
    Loadouts, ItemPanel,
    ::testing::Values(ItemPanelCase{"CAR, BOOST, WATER", 3, {{23, 127}, {23, 77}, {23, 27}}, 162},
                      ItemPanelCase{"five items, the panel full",
                                    14,
                                    {{23, 235}, {23, 185}, {23, 135}, {23, 85}, {23, 35}},
                                    270}));

// A broken or missing result dialog layout is damaged data, not a reason to
// crash every level at its start: the level plays and ends without it.
TEST_F(LevelEntry, ALevelWithoutItsResultDialogsPlaysAndEndsWithoutThem) {
    engine::FileUtils::instance().setSearchPaths({std::string(LAWN_FIXTURE_DIR) + "/levels/nodialogs", "res"});
    logs.clear();
    StateGamePlay* level = enterLevel(8, 8);
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->m_dialogWin.get(), nullptr);
    EXPECT_EQ(level->m_dialogLose.get(), nullptr);
    EXPECT_EQ(logs.count("level 8 has no win dialog: it ends without one"), 1u);
    EXPECT_EQ(logs.count("level 8 has no lose dialog: it ends without one"), 1u);
    ASSERT_GE(startBattle(level), 0);
    exhaustWaves();
    EXPECT_GE(tickUntil([] { return m_isGameEnd; }, 900), 0) << "won once the schedule is exhausted";
    EXPECT_EQ(m_state_endgame, 2);
    tick(900);
    EXPECT_EQ(runningLevel(), level) << "still the level, with no dialog to answer";
}
