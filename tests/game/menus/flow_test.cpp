// The game from the logo, by taps alone, as a player goes through it: the
// menus lead to every screen and back. Each tap finds its button by name, as
// `tap NAME` in a script does: the one widget of that name a finger could
// press now.

#include "engine/ui/slider.h"
#include "core/MinigameGlobals.h"
#include "game/meta/cShopManager.h"
#include "game/states/StateGamePlay.h"
#include "game/states/StateMinigameZombie.h"
#include "game/states/StateResult.h"
#include "level_player.h"
#include "game/states/cDialogContinueEndless.h"
#include "menus_test_env.h"

class GameFlow : public MenuTest {
  protected:
    // The one widget named `name` that a finger could press now, pressed at its centre.
    void press(const char* name) {
        const std::vector<engine::Widget*> found =
            engine::findTouchableWidgets(engine::Director::instance().runningScene(), name);
        ASSERT_EQ(found.size(), 1u) << name;
        tap(centreOf(found.front()));
    }
    static bool pressable(const char* name) {
        return engine::findTouchableWidgets(engine::Director::instance().runningScene(), name).size() == 1;
    }
    // Frames until the running state is `state` (the logo's and the loading state's counts included).
    void untilState(int state, int most = 400) {
        tickUntil([state] { return currentState == state && curLayer && curLayer->isRunning(); }, most);
    }
    // The main menu up, its buttons slid into place.
    void untilMainMenu() {
        untilState(STATE_MAIN_MENU);
        tick(kSlideTicks);
    }
    // From the logo by the home menu's play and the main menu's play: the way
    // a player first comes to the levels.
    void toTheLevelSelection() {
        untilMainMenu();
        press("btnBack");
        untilState(STATE_INIT_MAIN_MENU);
        tick(30);
        press("btnPlay");
        untilMainMenu();
        press("btnPlay");
        untilState(STATE_LEVEL_SELECT);
    }
};

TEST_F(GameFlow, FromTheLogoThroughTheHomeMenuToTheLevelSelection) {
    toTheLevelSelection();
    EXPECT_EQ(m_gameMode, GAME_MODE_CLASSIC);
    EXPECT_EQ(errorLines(), "");
}

TEST_F(GameFlow, FromTheLogoToLevelTwoByTapsAlone) {
    engine::Random::seedGlobal(7);
    toTheLevelSelection();
    tick(60);
    press("btnLevel1");
    tickUntil([] { return runningLevel() != nullptr; }, 600);
    StateGamePlay* level = runningLevel();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(m_level, 1);
    LevelPlayer player([this] { tick(); });
    const LevelPlayResult result = player.playFight(level, 60 * 60 * 10);
    ASSERT_TRUE(result.won) << "level 1 lost after " << result.frames << " frames";
    ASSERT_TRUE(player.goToNextLevel(level, 1200));
    tickUntil([] { return runningLevel() != nullptr && m_level == 2; }, 600);
    EXPECT_EQ(m_level, 2);
    EXPECT_EQ(m_levelSave, 2);
}

TEST_F(GameFlow, APuzzleIsPlayedAndWonAndLeadsBackToThePuzzleLevels) {
    m_levelSave = 6;
    untilMainMenu();
    press("btnPuzzle");
    untilState(STATE_LEVEL_SELECT);
    tick(60);
    press("btnLevel1");
    untilState(STATE_MINIGAME_ZOMBIE, 600);
    auto* puzzle = dynamic_cast<StateMinigameZombie*>(curLayer);
    ASSERT_NE(puzzle, nullptr);
    tickUntil([puzzle] { return puzzle->CanStart(); }, 120);
    if (cItemTutorial* help = puzzle->tutorial(); help && help->parent()) {
        tickUntil([help] { return help->CanStart(); }, 120);
        tap(engine::Vec2(20, 20));  // the level's help goes with a touch
        tickUntil([help] { return help->parent() == nullptr; }, 120);
    }
    // A player's way through it: the strongest zombie on offer that the brains pay for, in
    // each lane in turn, at the board's right edge.
    const engine::Rect area = puzzle->dragArea();
    int lane = 0;
    for (int frame = 0; frame < 60 * 240 && !puzzle->result()->parent(); ++frame) {
        if (frame % 20 == 0) {
            for (int kind = PUZZLE_ZOMBIE_KINDS - 2; kind >= 0; --kind) {
                const std::string button = "btn_spawn" + std::to_string(kind);
                if (ZOMBIE_SPAWN_BRAIN[kind] > s_num_brains || !pressable(button.c_str())) continue;
                press(button.c_str());
                tap(engine::Vec2(area.maxX() - 32.f, area.minY() + 81.f * static_cast<float>(4 - lane) + 40.f));
                lane = (lane + 1) % 5;
                break;
            }
        }
        tick();
    }
    StateResult* result = puzzle->result();
    ASSERT_NE(result->parent(), nullptr) << "the level came to no end";
    ASSERT_TRUE(result->isWin());
    tickUntil([result] { return result->CanStart(); }, 400);
    tap(engine::Vec2(400, 240));
    untilState(STATE_LEVEL_SELECT, 400);
    EXPECT_EQ(m_gameMode, GAME_MODE_PUZZLE) << "back to the puzzle levels";
    EXPECT_TRUE(RMS_getBoolValue(RMS_FLAG_PUZZLE_CLEARED));
}

TEST_F(GameFlow, ThePuzzleIsLockedBelowLevelSixWithItsNotice) {
    untilMainMenu();
    press("btnPuzzle");
    cDialogConfirm* notice = shownConfirm(mainMenu());
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(labelText(notice, "lbContent_2"), cUtils::getText("TXT_MUST_UNLOCK_PUZZLE"));
    tick(kDialogTicks);
    press("btnClose");
    tick(kDialogTicks);
    EXPECT_EQ(currentState, STATE_MAIN_MENU);
}

TEST_F(GameFlow, EndlessBelowSixteenStartsAFreshRun) {
    m_levelSave = 12;
    m_levelEndlessSave = 5;
    untilMainMenu();
    press("btnEndless");
    EXPECT_TRUE(m_isResetEndless);
    untilState(STATE_ENDLESS, 400);
    EXPECT_EQ(m_levelEndlessSave, 1);
}

TEST_F(GameFlow, EndlessFromSixteenOffersTheSavedRunAndExactlyThePricePaysForIt) {
    m_levelSave = 16;
    m_levelEndlessSave = 3;
    m_lastTimeEndless = cUtils::currentTimeMillis() + 15'900;  // 15 s ahead: 30 coins
    m_currentCoin = 30;
    untilMainMenu();
    press("btnEndless");
    tick(kDialogTicks);
    press("btnRating");  // continue, for its price
    tick(kDialogTicks);
    cDialogConfirm* price = shownConfirm(mainMenu());
    ASSERT_NE(price, nullptr);
    EXPECT_EQ(price->getType(), 16);
    press("btnYes");
    EXPECT_EQ(m_currentCoin, 0);
    EXPECT_FALSE(m_isResetEndless) << "the saved board is played on";
    untilState(STATE_ENDLESS, 400);
    EXPECT_EQ(m_levelEndlessSave, 3);
}

TEST_F(GameFlow, TheSettingsAreStillThereAfterARestart) {
    untilMainMenu();
    press("btnSetting");
    tick(30);
    StateMainMenu* menu = mainMenu();
    struct Setting {
        const char* slider;
        float at;
    };
    for (const Setting& s : {Setting{"slideMusic", 0.3f}, Setting{"sliderSound", 0.6f}}) {
        auto* slider = engine::findWidgetAs<engine::Slider>(menu->settings().widget(), s.slider);
        ASSERT_NE(slider, nullptr);
        const engine::Rect bar = slider->worldContentRect();
        tap(engine::Vec2(bar.minX() + bar.size.width * s.at, bar.midY()));
    }
    press("chkLang_en");
    press("btnClose");
    tick(30);
    EXPECT_EQ(m_musicVolumn, 30);
    EXPECT_EQ(m_soundVolumn, 60);

    restart();
    reset();
    m_musicVolumn = m_soundVolumn = 100;
    cUtils::setLanguage(0);
    launch();
    untilMainMenu();
    EXPECT_EQ(m_musicVolumn, 30);
    EXPECT_EQ(m_soundVolumn, 60);
    EXPECT_EQ(cUtils::getCurrentLanguage(), 1);
    menu = mainMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(engine::findWidgetAs<engine::Slider>(menu->settings().widget(), "slideMusic")->percent(), 30);
    EXPECT_EQ(engine::findWidgetAs<engine::Slider>(menu->settings().widget(), "sliderSound")->percent(), 60);
    cUtils::setLanguage(0);
}

TEST_F(GameFlow, TheBackKeyLeavesTheHomeMenuOnlyThroughTheExitPrompt) {
    untilMainMenu();
    press("btnBack");
    untilState(STATE_INIT_MAIN_MENU);
    backKey();
    tick(30);
    ASSERT_NE(homeMenu()->getFeaturedGames()->parent(), nullptr) << "the exit prompt";
    press("btn_exit");
    EXPECT_EQ(engine::Director::instance().runningScene(), nullptr);
}

TEST_F(GameFlow, TheBackKeyStepsBackFromEveryScreen) {
    m_levelSave = 6;
    untilMainMenu();
    press("btnPlay");
    untilState(STATE_LEVEL_SELECT);
    tick(30);
    backKey();  // the level selection: back to the main menu
    untilMainMenu();
    press("btnSetting");
    tick(30);
    backKey();  // the settings panel closes, the menu stays
    tick(30);
    EXPECT_FALSE(mainMenu()->settings().widget()->isVisible());
    press("btnShop");
    tick(30);
    backKey();  // the shop takes the key and closes
    tick(30);
    EXPECT_EQ(mainMenu()->getShop(), nullptr);
    press("btnBack");  // the main menu's own back button leads home
    untilState(STATE_INIT_MAIN_MENU);
    tick(30);
    press("btnSetting");
    tick(30);
    backKey();  // the home menu's settings panel closes too
    tick(30);
    EXPECT_FALSE(homeMenu()->settings().isOpen());
    backKey();  // and then the exit prompt
    tick(30);
    ASSERT_NE(homeMenu()->getFeaturedGames()->parent(), nullptr);
    press("btn_exit");
    EXPECT_EQ(engine::Director::instance().runningScene(), nullptr);
}

TEST_F(GameFlow, AnItemIsBoughtInTheShopAndTheMenuShowsTheCoinsLeft) {
    m_currentCoin = 5000;
    untilMainMenu();
    press("btnShop");
    tick(30);
    cShopManager* shop = mainMenu()->getShop();
    ASSERT_NE(shop, nullptr);
    // The first item on offer, chosen and bought as a player would.
    int bought = -1;
    for (int item = 0; item < NUM_ITEMS && bought < 0; ++item) {
        press(("item" + std::to_string(item)).c_str());
        tick();
        if (pressable("btnBuy")) bought = item;
    }
    ASSERT_GE(bought, 0) << "nothing is on offer on a fresh save";
    const int stock = m_items_number[bought];
    press("btnBuy");
    EXPECT_LT(m_currentCoin, 5000);
    EXPECT_GT(m_items_number[bought], stock);
    const int left = m_currentCoin;
    tick(30);
    press("btnClose");
    tick(30);
    EXPECT_EQ(mainMenu()->getShop(), nullptr) << "the menu forgets the closed shop";
    EXPECT_EQ(labelText(mainMenu()->getMainWidget(), "lbCoin"), std::to_string(left));
    EXPECT_EQ(store().getInt("highscore", -1), left);
}

TEST_F(GameFlow, AnExchangeInTheLaboratoryIsKeptWhenItCloses) {
    m_isEatRawItem = true;
    m_raw_items_number[0] = 5;  // eyes enough for one recipe alone
    m_raw_items_number[1] = m_raw_items_number[2] = 0;
    const int stocks = [] {
        int n = 0;
        for (int i = 0; i < NUM_ITEMS; ++i) n += m_items_number[i];
        return n;
    }();
    untilMainMenu();
    EXPECT_TRUE(visible(mainMenu()->getMainWidget(),
                        "iconNotification"));  // the laboratory's badge, the only one on a fresh save
    press("btnLaboratory");
    tick(30);
    press("btnExchange");
    tick(30);
    EXPECT_EQ(m_raw_items_number[0], 0);
    int after = 0;
    for (int i = 0; i < NUM_ITEMS; ++i) after += m_items_number[i];
    EXPECT_EQ(after, stocks + 1) << "one item made";
    press("btnClose");
    tick(30);
    EXPECT_EQ(store().getInt("rawItemNumber0", -1), 0) << "kept once the laboratory closed";
    EXPECT_FALSE(visible(engine::findWidgetByName(mainMenu()->getMainWidget(), "btnLaboratory"), "iconNotification"))
        << "nothing more to make";
}
