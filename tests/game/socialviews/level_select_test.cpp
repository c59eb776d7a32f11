// The level selection: its pages and what each level button shows, paging by
// arrows and by swipes, the lives check, the way into a level (straight, or
// through the friends' scores when signed in), the puzzle page and its
// notices, and the back key.

#include <ostream>

#include "core/MinigameGlobals.h"
#include "engine/bitmap_label.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bitmap.h"
#include "game/menus/StateLevelSelect.h"
#include "social/FriendsScoresView.h"
#include "views_test_env.h"

namespace {

class LevelSelect : public SocialViewsTest {
  protected:
    StateLevelSelect* open(int levelSave, int mode = GAME_MODE_CLASSIC) {
        m_levelSave = levelSave;
        m_gameMode = mode;
        setGameState(STATE_LEVEL_SELECT);
        frames(2);
        auto* screen = dynamic_cast<StateLevelSelect*>(curLayer);
        EXPECT_NE(screen, nullptr);
        return screen;
    }
    static engine::Button* levelButton(StateLevelSelect* screen, int n) {
        return engine::findWidgetAs<engine::Button>(screen, "btnLevel" + std::to_string(n));
    }
    // The page a level's button is on.
    static int pageOf(StateLevelSelect* screen, int n) {
        engine::PageView* pages = screen->pageView();
        for (std::size_t p = 0; p < pages->pageCount(); ++p)
            if (engine::findWidgetByName(pages->page(p), "btnLevel" + std::to_string(n)))
                return static_cast<int>(p);
        return -1;
    }
    // Frames until the page view's easing has ended.
    void settle() { frames(30); }
    // The middle of a level's button while its page is shown and scrolled to the top.
    void tapLevel(StateLevelSelect* screen, int n) {
        engine::Button* b = levelButton(screen, n);
        ASSERT_NE(b, nullptr);
        tap(centreOf(b));
    }
};

struct PageCase {
    const char* why;
    int levelSave;
    int pages;
    int openPage;
};
void PrintTo(const PageCase& c, std::ostream* os) {
    *os << c.why;
}

class LevelSelectPages : public LevelSelect, public ::testing::WithParamInterface<PageCase> {};

TEST_P(LevelSelectPages, OpenOnTheNewestLevelsPageWithOneLockedPageAfterIt) {
    const PageCase& c = GetParam();
    start();
    StateLevelSelect* screen = open(c.levelSave);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->pageCount(), c.pages);
    EXPECT_EQ(screen->pagesBuilt(), c.pages);
    EXPECT_EQ(screen->pageView()->pageCount(), static_cast<std::size_t>(c.pages));
    EXPECT_EQ(screen->currentPage(), c.openPage);
    EXPECT_EQ(screen->pageView()->currentPageIndex(), c.openPage);
    EXPECT_EQ(pageOf(screen, c.levelSave), c.openPage) << "the newest level is on the page shown";
    EXPECT_EQ(screen->leftArrow()->isVisible(), c.openPage > 0);
    EXPECT_TRUE(screen->rightArrow()->isVisible()) << "a page of locked levels always follows";
    auto* cups = engine::findWidgetAs<engine::Text>(screen, "lbNumberCup");
    ASSERT_NE(cups, nullptr);
    EXPECT_EQ(cups->string(), std::to_string(c.levelSave - 1));
    auto* title = engine::findWidgetAs<engine::TextBitmap>(screen, "imgTitle");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->string(), "Classic");
}

INSTANTIATE_TEST_SUITE_P(
    Table, LevelSelectPages,
    ::testing::Values(PageCase{"a fresh save: levels 1 to 100, on the first page", 1, 2, 0},
                      PageCase{"level 50 is the last of the first page", 50, 2, 0},
                      PageCase{"level 51 opens the second page", 51, 3, 1},
                      PageCase{"level 101 is on the third page, which opens", 101, 4, 2},
                      PageCase{"level 151 is on the fourth page", 151, 5, 3},
                      PageCase{"far on: level 2651's page is built and opens", 2651, 55, 53}),
    [](const ::testing::TestParamInfo<PageCase>& info) {
        return "Save" + std::to_string(info.param.levelSave);
    });

TEST_F(LevelSelect, ButtonsShowLockedOpenAndDoneLevels) {
    start();
    StateLevelSelect* screen = open(5);
    ASSERT_NE(screen, nullptr);
    for (int n = 1; n <= 100; ++n) {
        SCOPED_TRACE(n);
        engine::Button* b = levelButton(screen, n);
        ASSERT_NE(b, nullptr);
        const bool open = n <= 5;
        EXPECT_EQ(b->isEnabled(), open) << "a locked classic level takes no touch";
        EXPECT_EQ(b->normalImage().name,
                  open ? "gfx/levelSelect/Level_box.png" : "gfx/levelSelect/Level_box_disable.png");
        EXPECT_EQ(engine::findWidgetByName(b, "check") != nullptr, n < 5) << "done: below the newest";
        auto* number = dynamic_cast<engine::BitmapLabel*>(b->childByName("number"));
        if (open) {
            ASSERT_NE(number, nullptr);
            EXPECT_EQ(number->string(), std::to_string(n));
        } else {
            EXPECT_EQ(number, nullptr);
        }
    }
}

TEST_F(LevelSelect, ArrowsAndSwipesTurnPagesAndStayInStep) {
    start();
    StateLevelSelect* screen = open(120);  // pages 0..3, opening on 2
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->currentPage(), 2);
    tap(centreOf(screen->rightArrow()));
    settle();
    EXPECT_EQ(screen->currentPage(), 3);
    EXPECT_EQ(screen->pageView()->currentPageIndex(), 3);
    EXPECT_FALSE(screen->rightArrow()->isVisible()) << "the last page";
    tap(centreOf(screen->leftArrow()));
    settle();
    tap(centreOf(screen->leftArrow()));
    settle();
    tap(centreOf(screen->leftArrow()));
    settle();
    EXPECT_EQ(screen->currentPage(), 0);
    EXPECT_FALSE(screen->leftArrow()->isVisible()) << "the first page";
    EXPECT_TRUE(screen->rightArrow()->isVisible());

    // A swipe to the left shows the next page; the arrows follow it.
    drag(engine::Vec2(600, 200), engine::Vec2(200, 200), 8);
    settle();
    EXPECT_EQ(screen->pageView()->currentPageIndex(), 1);
    EXPECT_EQ(screen->currentPage(), 1);
    EXPECT_TRUE(screen->leftArrow()->isVisible());
    tap(centreOf(screen->rightArrow()));
    settle();
    EXPECT_EQ(screen->pageView()->currentPageIndex(), 2) << "the right arrow goes on from the page swiped to";
    drag(engine::Vec2(200, 200), engine::Vec2(600, 200), 8);
    settle();
    drag(engine::Vec2(200, 200), engine::Vec2(600, 200), 8);
    settle();
    EXPECT_EQ(screen->currentPage(), 0);
    EXPECT_FALSE(screen->leftArrow()->isVisible());
}

TEST_F(LevelSelect, ALevelButtonShowsTwoFriendsPicturesKeepingAPlaceForOneWithout) {
    writePicture(kKimId);
    start(kAccount);
    ScoreManager::getInstance()->friendsScores()[2] = {{kSamId, 900}, {kKimId, 500}, {kPlayerId, 100}};
    ScoreManager::getInstance()->friendsScores()[3] = {{kKimId, 40}};
    StateLevelSelect* screen = open(5);
    ASSERT_NE(screen, nullptr);
    engine::Button* two = levelButton(screen, 2);
    EXPECT_EQ(two->childByName("friend0"), nullptr) << "Sam, first, has no cached picture";
    engine::Node* kim = two->childByName("friend1");
    ASSERT_NE(kim, nullptr) << "Kim, second, keeps the second place";
    const engine::Size box = two->size();
    EXPECT_EQ(kim->position(), engine::Vec2((box.width - 64) / 2 + 32, 0.8f * box.height));
    EXPECT_FLOAT_EQ(kim->contentSize().width * kim->scaleX(), 32.f);
    EXPECT_NE(levelButton(screen, 3)->childByName("friend0"), nullptr) << "one friend: place 0";
    EXPECT_EQ(levelButton(screen, 3)->childByName("friend1"), nullptr);
}

TEST_F(LevelSelect, WithoutALifeALevelShowsTheNoLivesNoticeAndStartsNothing) {
    start();
    StateLevelSelect* screen = open(5);
    ASSERT_NE(screen, nullptr);
    while (LivesManager::getInstance()->getLives() > 0) LivesManager::getInstance()->takeLife();
    tapLevel(screen, 3);
    frames();
    EXPECT_EQ(noticesShowing(screen, StateLevelSelect::PRESET_NO_LIVES), 1);
    EXPECT_EQ(currentState, STATE_LEVEL_SELECT);
    EXPECT_EQ(m_level, 1) << "no level chosen";
    closeNotice(screen, StateLevelSelect::PRESET_NO_LIVES);
    tap(centreOf(screen->rightArrow()));
    EXPECT_EQ(screen->currentPage(), 1) << "the arrows still work";
}

TEST_F(LevelSelect, SignedOutALevelStartsAtOnceThroughTheLoadingState) {
    start();
    StateLevelSelect* screen = open(5);
    ASSERT_NE(screen, nullptr);
    const int before = clicks();
    tapLevel(screen, 3);
    EXPECT_EQ(clicks(), before + 1);
    EXPECT_EQ(m_level, 3);
    EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY);
    EXPECT_EQ(m_loadingTo, STATE_GAME_PLAY);
}

TEST_F(LevelSelect, SignedInTheFriendsScoresComeFirstAndTheirPlayButtonStartsTheLevel) {
    start(kAccount);
    StateLevelSelect* screen = open(5);
    ASSERT_NE(screen, nullptr);
    tapLevel(screen, 3);
    frames(40);
    auto* scores = childOf<FriendsScoresView>(scene());
    ASSERT_NE(scores, nullptr);
    EXPECT_EQ(scores->level(), 3);
    EXPECT_FALSE(scores->isReverse());
    EXPECT_EQ(currentState, STATE_LEVEL_SELECT) << "nothing starts before play";
    tapOn(scores, "btnPlay");
    EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY);
    EXPECT_EQ(m_loadingTo, STATE_GAME_PLAY);
    EXPECT_EQ(m_level, 3);
    framesUntil([] { return currentState == STATE_GAME_PLAY; }, 320);
}

TEST_F(LevelSelect, ThePuzzlePageHasThirtyLevelsOpeningEveryFiveClassicLevels) {
    start();
    RMS_setBoolValue(RMS_FLAG_PUZZLE_CLEARED + 0, true);
    StateLevelSelect* screen = open(12, GAME_MODE_PUZZLE);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->pageCount(), 1);
    EXPECT_FALSE(screen->leftArrow()->isVisible());
    EXPECT_FALSE(screen->rightArrow()->isVisible());
    EXPECT_EQ(engine::findWidgetAs<engine::TextBitmap>(screen, "imgTitle")->string(), "Puzzle");
    EXPECT_EQ(engine::findWidgetAs<engine::Text>(screen, "lbNumberCup")->string(), "1");
    EXPECT_EQ(levelButton(screen, 31), nullptr);
    for (int n = 1; n <= 30; ++n) {
        SCOPED_TRACE(n);
        engine::Button* b = levelButton(screen, n);
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(b->isEnabled()) << "a locked puzzle level takes a touch, to say why it is locked";
        EXPECT_EQ(b->childByName("number") != nullptr, n <= 2) << "levels 1 and 2 open at 5 and 10";
        EXPECT_EQ(engine::findWidgetByName(b, "check") != nullptr, n == 1);
    }
    // A locked one names the classic level that opens it.
    tapLevel(screen, 4);
    frames();
    ASSERT_EQ(noticesShowing(screen, StateLevelSelect::PRESET_PUZZLE_LOCKED), 1);
    EXPECT_EQ(currentState, STATE_LEVEL_SELECT);
    closeNotice(screen, StateLevelSelect::PRESET_PUZZLE_LOCKED);
    // An open one is played in the puzzle state.
    tapLevel(screen, 2);
    EXPECT_EQ(s_level_minigame_zombie, 1);
    EXPECT_EQ(currentState, STATE_LOADING_GAMEPLAY);
    EXPECT_EQ(m_loadingTo, STATE_MINIGAME_ZOMBIE);
}

struct ReturnCase {
    const char* why;
    int cleared;  // 0-based puzzle level just cleared
    int levelSave;
    bool notice;
};
void PrintTo(const ReturnCase& c, std::ostream* os) {
    *os << c.why;
}

class PuzzleReturn : public LevelSelect, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(PuzzleReturn, TellsOnceWhatOpensTheNextPuzzle) {
    const ReturnCase& c = GetParam();
    start();
    s_last_minigame_level_play = c.cleared;
    StateLevelSelect* screen = open(c.levelSave, GAME_MODE_PUZZLE);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(noticesShowing(screen, StateLevelSelect::PRESET_PUZZLE_LOCKED), c.notice ? 1 : 0);
    EXPECT_EQ(s_last_minigame_level_play, -1);
    open(c.levelSave, GAME_MODE_PUZZLE);
    EXPECT_EQ(noticesShowing(curLayer, StateLevelSelect::PRESET_PUZZLE_LOCKED), 0) << "once";
}

INSTANTIATE_TEST_SUITE_P(Table, PuzzleReturn,
                         ::testing::Values(ReturnCase{"the next puzzle is still locked", 1, 12, true},
                                           ReturnCase{"the next puzzle is open already", 1, 15, false},
                                           ReturnCase{"after the last puzzle there is no next", 29, 40,
                                                      false}),
                         [](const ::testing::TestParamInfo<ReturnCase>& info) {
                             return "Cleared" + std::to_string(info.param.cleared) + "At" +
                                    std::to_string(info.param.levelSave);
                         });

TEST_F(LevelSelect, BackGoesToTheMainMenuUnlessTheEntryDialogShows) {
    start();
    StateLevelSelect* screen = open(5);
    ASSERT_NE(screen, nullptr);
    screen->confirmDialog()->setVisible(true);
    pressBack();
    EXPECT_FALSE(screen->confirmDialog()->isVisible());
    EXPECT_EQ(currentState, STATE_LEVEL_SELECT);
    pressBack();
    EXPECT_EQ(currentState, STATE_MAIN_MENU);

    screen = open(5);
    tapOn(screen, "btnBack");
    EXPECT_EQ(currentState, STATE_MAIN_MENU);
}

}  // namespace
