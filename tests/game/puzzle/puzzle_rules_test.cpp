// The puzzle's rules as they play: brain pickups collected by touch and by
// themselves, the big brains' 300 health turning to coins, the win and the
// loss with the result overlay and its countdown, buying brains and going on,
// the hint overlay's three types, the pause menu's answers and the back key.

#include "core/cDialogConfirm.h"
#include "engine/key_value_store.h"
#include "game/actors/cBigBrain.h"
#include "game/actors/cBrain.h"
#include "game/meta/cShopManager.h"
#include "game/states/cDialogIGM.h"
#include "puzzle_test_env.h"
#include "social/ScoreManager.h"

namespace {

constexpr int kLevel = 0;  // five brain flowers in column 3, zombies from column 6

class PuzzleRules : public PuzzleTest {
  protected:
    // Ticks for the big brain's coins to reach the counter (transform, then a 1 s flight).
    static constexpr int kCoinTicks = 40 + 60 + 10;
    // The lane's big brain takes a deadly bite.
    static void biteAway(int lane) { m_lost_health_brain.add(lane, cBigBrain::START_HEALTH); }
    void clearAllLanes(StateMinigameZombie* puzzle) {
        for (int lane = 0; lane < 5; ++lane) biteAway(lane);
        tickUntil([puzzle] { return puzzle->result()->parent() != nullptr; }, kCoinTicks + 10);
    }
    static bool isResultShown(StateMinigameZombie* puzzle) { return puzzle->result()->parent() == puzzle; }
    // The level entered with `items` brain items in stock, its brains then set
    // to `brains` and one frame run, the frame that judges whether play goes on.
    StateMinigameZombie* enterWithBrains(int items, int brains) {
        m_items_number[StateMinigameZombie::BRAIN_ITEM] = items;
        StateMinigameZombie* puzzle = enterPuzzle(kLevel);
        if (!puzzle) return nullptr;
        s_num_brains = brains;
        tick();
        return puzzle;
    }
};

TEST_F(PuzzleRules, APoppedBrainLandsAndCollectsItselfTwoSecondsLater) {
    StateMinigameZombie* puzzle = enterPuzzle(kLevel);
    ASSERT_NE(puzzle, nullptr);
    puzzle->GenBrain(engine::Vec2(400, 200));
    ASSERT_EQ(puzzle->GetNumBrainVisible(), 1);
    tick(31);
    EXPECT_EQ(s_num_brains, 150) << "landed, waiting";
    tick(120 + 50);
    EXPECT_EQ(puzzle->GetNumBrainVisible(), 0);
    tick(40);
    EXPECT_EQ(s_num_brains, 175);
    EXPECT_EQ(textOf(widget(puzzle, "lbl_num_brains")), "175");
}

TEST_F(PuzzleRules, ATapCollectsOneLandedBrainAndASweepEveryBrainItPasses) {
    StateMinigameZombie* puzzle = enterPuzzle(kLevel);
    ASSERT_NE(puzzle, nullptr);
    useScriptedRandom({}, 0.5);  // each pickup lands where it popped out
    for (float x : {300.f, 300.f, 500.f, 650.f}) puzzle->GenBrain(engine::Vec2(x, 150));
    tick(40);
    const ActorList<cBrain>& pool = puzzle->brainPool();
    auto collecting = [&pool] { return pool.count([](cBrain* b) { return b->isCollecting(); }); };
    tap(engine::Vec2(300, 150));
    EXPECT_EQ(collecting(), 1) << "a tap takes the first pickup under the finger";
    touch(engine::TouchPhase::Began, engine::Vec2(260, 150));
    for (float x = 260; x <= 700; x += 20) touch(engine::TouchPhase::Moved, engine::Vec2(x, 150));
    touch(engine::TouchPhase::Ended, engine::Vec2(700, 150));
    EXPECT_EQ(collecting(), 4);
    tick(60);
    EXPECT_EQ(s_num_brains, 150 + 4 * 25);
}

TEST_F(PuzzleRules, ABigBrainEatenTurnsToCoinsThatAreSavedWithTheLanesRecord) {
    StateMinigameZombie* puzzle = enterPuzzle(kLevel);
    ASSERT_NE(puzzle, nullptr);
    const int coins = m_currentCoin;
    m_lost_health_brain.add(2, 299);
    tick();
    EXPECT_TRUE(puzzle->IsBigBrainExist(2)) << "one health left";
    EXPECT_EQ(m_lost_health_brain.get(2), 0) << "the inbox is taken each frame";
    biteAway(2);
    tick();
    EXPECT_FALSE(puzzle->IsBigBrainExist(2));
    EXPECT_FALSE(s_lane_done[2]) << "the lane is done once its coins arrive";
    tickUntil([] { return s_lane_done[2]; }, kCoinTicks);
    EXPECT_EQ(m_currentCoin, coins + 20);
    EXPECT_TRUE(s_level_brain_collected[2][kLevel]);
    EXPECT_EQ(textOf(widget(puzzle, "lbl_progress")), "Progress 1/5");
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    EXPECT_EQ(store.getInt("highscore"), coins + 20) << "the lane's coins are in the store";
    EXPECT_EQ(store.getString("brain_collect").substr(2 * 30 + kLevel, 1), "1")
        << "and so is the record that the lane paid";
}

TEST_F(PuzzleRules, ALaneClearedAgainFadesWithoutCoinsButTheHopperAlwaysPays) {
    s_level_brain_collected[1][kLevel] = true;
    s_level_brain_collected[3][kLevel] = true;
    StateMinigameZombie* puzzle = enterPuzzle(kLevel);
    ASSERT_NE(puzzle, nullptr);
    const int coins = m_currentCoin;
    biteAway(1);
    tickUntil([] { return s_lane_done[1]; }, kCoinTicks);
    EXPECT_EQ(m_currentCoin, coins);
    puzzle->KillBigBrain(3);
    EXPECT_FALSE(puzzle->IsBigBrainExist(3));
    tickUntil([] { return s_lane_done[3]; }, kCoinTicks);
    EXPECT_EQ(m_currentCoin, coins + 20);
}

TEST_F(PuzzleRules, ZombiesEatingABigBrainThatIsGoneFadeAway) {
    StateMinigameZombie* puzzle = enterPuzzle(kLevel);
    ASSERT_NE(puzzle, nullptr);
    cZombie* eater = puzzle->SpawnZombie(0, 4, 6, false);
    cZombie* other = puzzle->SpawnZombie(0, 3, 6, false);
    eater->setState(cZombie::STATE_EAT_BRAIN);
    other->setState(cZombie::STATE_EAT_BRAIN);
    biteAway(4);
    tick();
    EXPECT_EQ(eater->m_state, cZombie::STATE_DONE);
    EXPECT_EQ(other->m_state, cZombie::STATE_EAT_BRAIN);
}

TEST_F(PuzzleRules, FiveLanesDoneWinOnceAndTheBackKeyLeavesTheResultAlone) {
    StateMinigameZombie* puzzle = enterPuzzle(kLevel);
    ASSERT_NE(puzzle, nullptr);
    clearAllLanes(puzzle);
    ASSERT_TRUE(isResultShown(puzzle));
    EXPECT_TRUE(puzzle->result()->isWin());
    EXPECT_TRUE(puzzle->isPaused());
    EXPECT_TRUE(RMS_getBoolValue(RMS_FLAG_PUZZLE_CLEARED + kLevel));
    EXPECT_EQ(s_last_minigame_level_play, kLevel);
    EXPECT_EQ(played(SOUND_WIN), 1);
    EXPECT_EQ(textOf(widget(puzzle, "lbl_progress")), "Progress 5/5");

    backKey();  // during the overlay's start timeline
    EXPECT_EQ(puzzle->pauseMenu(), nullptr) << "no pause menu over a finished level";
    const int score = ScoreManager::getInstance()->getScore();
    puzzle->resume();  // whatever resumes the frame, the win's effects do not run again
    tick(10);
    EXPECT_EQ(ScoreManager::getInstance()->getScore(), score);
    EXPECT_EQ(played(SOUND_WIN), 1);

    StateResult* result = puzzle->result();
    tickUntil([result] { return result->CanStart(); }, 60);
    tap(engine::Vec2(400, 240));
    tick(20);
    EXPECT_EQ(m_gameMode, GAME_MODE_PUZZLE);
    EXPECT_EQ(m_loadingTo, STATE_LEVEL_SELECT) << "a win goes back to the puzzle levels";
}

TEST_F(PuzzleRules, NoZombieNoBrainsAndNoBrainItemLoseTheLevel) {
    StateMinigameZombie* puzzle = enterWithBrains(0, 74);
    ASSERT_NE(puzzle, nullptr);
    ASSERT_TRUE(isResultShown(puzzle));
    EXPECT_FALSE(puzzle->result()->isWin());
    EXPECT_TRUE(widget(puzzle->result(), "btn_buy")->isVisible());
    EXPECT_FALSE(widget(puzzle->result(), "btn_mm")->isVisible());
    EXPECT_EQ(played(SOUND_LOSE), 1);
}

TEST_F(PuzzleRules, ZombiesStillWalkingOrABrainItemInStockKeepTheLevelGoing) {
    StateMinigameZombie* puzzle = enterWithBrains(1, 60);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_FALSE(isResultShown(puzzle));
    ASSERT_EQ(puzzle->tutorial()->parent(), puzzle);
    EXPECT_EQ(puzzle->tutorial()->getTutorialType(), cItemTutorial::TYPE_BRAIN_ITEM);

    // The arrow lets touches through to the board.
    cItemTutorial* arrow = puzzle->tutorial();
    tickUntil([arrow] { return arrow->CanStart(); }, 60);
    tapOn(puzzle, "btn_brain");
    EXPECT_EQ(puzzle->confirmButton()->parent(), puzzle);

    m_items_number[StateMinigameZombie::BRAIN_ITEM] = 0;
    puzzle->SpawnZombie(0, 0, 8, false);
    tick(5);
    EXPECT_FALSE(isResultShown(puzzle)) << "a zombie on the board may still eat a brain flower";
}

TEST_F(PuzzleRules, TheLossOverlayOffersBrainsForFiveSecondsThenATouchLeaves) {
    StateMinigameZombie* puzzle = enterWithBrains(0, 0);
    ASSERT_NE(puzzle, nullptr);
    StateResult* result = puzzle->result();
    engine::Widget* caption = widget(result, "lbl_buy");
    EXPECT_EQ(textOf(caption), "I want it! (5)");
    tick(30);  // the start timeline has ended
    ASSERT_TRUE(result->CanStart());
    tap(engine::Vec2(400, 420));
    tick(10);
    EXPECT_TRUE(isResultShown(puzzle)) << "a touch during the countdown does nothing";
    tick(60 * 2 + 30 - 40);  // 2.5 s since the overlay came
    EXPECT_EQ(textOf(caption), "I want it! (3)");
    EXPECT_FALSE(result->canContinue());
    tick(60 * 3);
    EXPECT_EQ(textOf(caption), "I want it!");
    EXPECT_TRUE(result->canContinue());
    tap(engine::Vec2(400, 420));
    tick(20);
    EXPECT_EQ(m_loadingTo, STATE_LEVEL_SELECT);
}

TEST_F(PuzzleRules, BuyingBrainItemsAfterALossLetsThePlayGoOn) {
    StateMinigameZombie* puzzle = enterWithBrains(0, 0);
    ASSERT_NE(puzzle, nullptr);
    StateResult* result = puzzle->result();
    tickUntil([result] { return result->CanStart(); }, 60);
    tapOn(result, "btn_buy");
    EXPECT_TRUE(result->canContinue()) << "pressing the buy button arms the prompt at once";
    cShopManager* shop = puzzle->shop();
    ASSERT_EQ(shop->parent(), puzzle);
    // The shop shown, then closed by its frame's close button, as a player closes it.
    auto closeShop = [&] {
        tickUntil([shop] { return shop->CanStart(); }, 60);
        tapOn(shop, "btnClose");
        tickUntil([shop] { return shop->parent() == nullptr; }, 60);
    };

    closeShop();  // nothing bought
    EXPECT_TRUE(isResultShown(puzzle));
    EXPECT_TRUE(puzzle->isPaused());

    tapOn(result, "btn_buy");
    m_items_number[StateMinigameZombie::BRAIN_ITEM] = 2;  // as the shop's item tab sells them
    closeShop();
    EXPECT_FALSE(puzzle->isPaused());
    tick(20);
    EXPECT_FALSE(isResultShown(puzzle));
    EXPECT_EQ(textOf(widget(puzzle, "lbl_material_brain")), "2");
    EXPECT_TRUE(widget(puzzle, "lbl_material_brain")->isVisible());
}

TEST_F(PuzzleRules, ALongStartTimelineKeepsThePromptTheCountdownGave) {
    StateMinigameZombie* puzzle = enterPuzzle(kLevel);
    ASSERT_NE(puzzle, nullptr);
    StateResult* result = puzzle->result();
    result->SetWin(false);
    puzzle->addChild(result, StateMinigameZombie::Z_OVERLAY);
    tick(60 * 5 + 5);
    ASSERT_TRUE(result->canContinue());
    result->Start();  // a start timeline ending after the countdown
    EXPECT_TRUE(result->canContinue());
}

TEST_F(PuzzleRules, TheLevelHelpClosesAfterTenSecondsAndTheGroupNoticeAfterTwo) {
    StateMinigameZombie* puzzle = enterPuzzle(kLevel, false);
    ASSERT_NE(puzzle, nullptr);
    cItemTutorial* hint = puzzle->tutorial();
    ASSERT_EQ(hint->parent(), puzzle);
    tick(60 * 10 - 30);
    EXPECT_EQ(hint->parent(), puzzle);
    tick(60);
    EXPECT_EQ(hint->parent(), nullptr);

    puzzle->ShowTutorial(true, cItemTutorial::TYPE_GROUP_NOTICE);
    tickUntil([hint] { return hint->CanStart(); }, 60);
    tap(engine::Vec2(400, 240));
    tick(5);
    EXPECT_EQ(hint->parent(), puzzle) << "the group notice cannot be tapped away";
    tick(120 - 12 - 5 + 15);
    EXPECT_EQ(hint->parent(), nullptr);
}

TEST_F(PuzzleRules, AGroupSentWhileTheLevelHelpShowsHidesItTheGroupNoticesWay) {
    StateMinigameZombie* puzzle = enterPuzzle(kLevel, false);
    ASSERT_NE(puzzle, nullptr);
    cItemTutorial* hint = puzzle->tutorial();
    tick(60);
    puzzle->ShowTutorial(true, cItemTutorial::TYPE_GROUP_NOTICE);
    EXPECT_EQ(hint->getHideAnim(), "hideArrr");
    tick(60 * 2 + 30);
    EXPECT_EQ(hint->parent(), puzzle) << "the help's own 10 s timer still runs";
    tick(60 * 8);
    EXPECT_EQ(hint->parent(), nullptr);
}

TEST_F(PuzzleRules, ARestartWithoutALifeShowsTheNoLivesNotice) {
    StateMinigameZombie* puzzle = enterPuzzle(kLevel);
    ASSERT_NE(puzzle, nullptr);
    EXPECT_EQ(LivesManager::getInstance()->getLives(), LivesManager::MAX_LIVES - 1) << "the entry spent one";
    while (LivesManager::getInstance()->getLives() > 0) LivesManager::getInstance()->takeLife();
    puzzle->ShowIGM(true);
    cDialogIGM* menu = puzzle->pauseMenu();
    tickUntil([menu] { return menu->CanStart(); }, 60);
    tapOn(menu, "btnRestart");
    tick(2);
    EXPECT_EQ(currentState, STATE_MINIGAME_ZOMBIE);
    ASSERT_NE(puzzle->confirmDialog(), nullptr);
    EXPECT_TRUE(puzzle->confirmDialog()->isVisible());
    EXPECT_EQ(puzzle->confirmDialog()->getType(), 27);
}

TEST_F(PuzzleRules, ARestartWithALifeBuildsTheLevelAnewThroughTheLoadingState) {
    StateMinigameZombie* puzzle = enterPuzzle(kLevel);
    ASSERT_NE(puzzle, nullptr);
    tapOn(puzzle, "btnSpeedUp");
    ASSERT_EQ(m_game_speed, 2);
    puzzle->ShowIGM(true);
    cDialogIGM* menu = puzzle->pauseMenu();
    tickUntil([menu] { return menu->CanStart(); }, 60);
    tapOn(menu, "btnRestart");
    tick(2);
    EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY);
    EXPECT_EQ(m_loadingTo, STATE_MINIGAME_ZOMBIE);
    EXPECT_EQ(StateMinigameZombie::GetInstance(), nullptr) << "the old screen is no longer the puzzle";
    EXPECT_TRUE(m_list_plant_bullets.empty());
    tickUntil([] { return running() != nullptr; }, 400);
    EXPECT_EQ(LivesManager::getInstance()->getLives(), LivesManager::MAX_LIVES - 2);
    EXPECT_EQ(m_game_speed, 1) << "the new screen starts at the normal speed";
}

TEST_F(PuzzleRules, ComingBackToTheForegroundPlaysTheMusicOnlyWithNoDialogOpen) {
    StateMinigameZombie* puzzle = enterPuzzle(kLevel);
    ASSERT_NE(puzzle, nullptr);
    auto musicPlays = [] { return recorder().callsOf(engine::AudioCallKind::PlayMusic).size(); };
    std::size_t before = musicPlays();
    showNotify();
    EXPECT_EQ(musicPlays(), before + 1);
    EXPECT_TRUE(isInterrupt);
    tick();
    ASSERT_NE(puzzle->pauseMenu(), nullptr) << "the next update opens the pause menu";
    before = musicPlays();
    showNotify();
    EXPECT_EQ(musicPlays(), before) << "no music under the pause menu";
}

TEST_F(PuzzleRules, ComingBackFromTheBackgroundOpensThePauseMenuAndTheBackKeyClosesIt) {
    StateMinigameZombie* puzzle = enterPuzzle(kLevel);
    ASSERT_NE(puzzle, nullptr);
    isInterrupt = true;
    tick();
    ASSERT_NE(puzzle->pauseMenu(), nullptr);
    EXPECT_FALSE(isInterrupt);
    backKey();
    EXPECT_EQ(puzzle->pauseMenu(), nullptr);
    EXPECT_FALSE(puzzle->isPaused());
    tick(20);
    backKey();
    EXPECT_NE(puzzle->pauseMenu(), nullptr) << "the key opens a new menu after the last one closed";
}

}  // namespace
