#include "game/menus/StateLevelSelect.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "core/GameApplication.h"
#include "core/GameStates.h"
#include "core/MinigameGlobals.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/TextFormat.h"
#include "core/TrackingManager.h"
#include "core/cDialogConfirm.h"
#include "core/cSoundManagement.h"
#include "core/cUtils.h"
#include "engine/bitmap_label.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/image_view.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/page_view.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bitmap.h"
#include "engine/ui/timeline_manager.h"
#include "engine/ui/widget_search.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/meta/LivesCounter.h"
#include "social/FacebookManager.h"
#include "social/FriendsScoresView.h"
#include "social/LivesBox.h"
#include "social/LivesManager.h"
#include "social/ProfilePicture.h"
#include "social/ScoreManager.h"

namespace {

constexpr const char* kTag = "StateLevelSelect";
constexpr const char* kBoxImage = "gfx/levelSelect/Level_box.png";
constexpr const char* kLockedBoxImage = "gfx/levelSelect/Level_box_disable.png";
constexpr const char* kCheckImage = "gfx/levelSelect/Level_completed_check.png";
constexpr const char* kNumberFont = "publish/fonts/victoria_big.fnt";
constexpr const char* kButtonPrefix = "btnLevel";

constexpr float kPageWidth = 750.f;
constexpr float kPageHeight = 300.f;
constexpr float kClassicInnerHeight = 1300.f;
constexpr float kPuzzleInnerHeight = 800.f;
constexpr int kColumns = 5;
constexpr float kFirstColumnX = 103.f;
constexpr float kColumnStep = 134.f;
constexpr float kRowStep = 127.f;
constexpr float kClassicTopRowY = 1239.f;
constexpr float kPuzzleTopRowY = 739.f;
constexpr float kPictureWidth = 32.f;
constexpr float kNumberX = 61.f;
constexpr float kNumberMargin = 10.f;
constexpr int kPicturesPerButton = 2;

// The level number of a "btnLevel<n>" name; 0 for any other name.
int levelOfButtonName(const std::string& name) {
    const std::size_t prefix = std::strlen(kButtonPrefix);
    if (name.compare(0, prefix, kButtonPrefix) != 0 || name.size() == prefix || name.size() > prefix + 6)
        return 0;
    int n = 0;
    for (std::size_t i = prefix; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return 0;
        n = n * 10 + (name[i] - '0');
    }
    return n;
}


}  // namespace

const StateLevelSelect::PuzzleUnlock StateLevelSelect::LEVEL_UNLOCK_PUZZLE[PUZZLE_LEVELS] = {
    {5, 1},    {10, 2},   {15, 3},   {20, 4},   {25, 5},   {30, 6},   {35, 7},   {40, 8},
    {45, 9},   {50, 10},  {55, 11},  {60, 12},  {65, 13},  {70, 14},  {75, 15},  {80, 16},
    {85, 17},  {90, 18},  {95, 19},  {100, 20}, {105, 21}, {110, 22}, {115, 23}, {120, 24},
    {125, 25}, {130, 26}, {135, 27}, {140, 28}, {145, 29}, {150, 30},
};

// Level n (from 1) is on page (n - 1) / 50: the newest open level's page is
// the one the screen opens on, whatever the level reached.
int StateLevelSelect::newestClassicPage(int levelSave) {
    return levelSave > 1 ? (levelSave - 1) / CLASSIC_LEVELS_PER_PAGE : 0;
}

int StateLevelSelect::classicPageCount(int levelSave) {
    return newestClassicPage(levelSave) + 2;
}

void StateLevelSelect::onEnter() {
    TrackingManager::logScreen("Level Select");
    engine::Layer::onEnter();
    if (GameApplication* app = GameApplication::getInstance()) app->showAds();
    m_puzzle = m_gameMode == GAME_MODE_PUZZLE;

    engine::Widget* root = engine::LayoutReader::loadWidget(LAYOUT);
    if (!root) {
        // Without its layout the screen has nothing to show: back to the menu.
        engine::Log::error(kTag, "%s could not be loaded; back to the main menu", LAYOUT);
        setGameState(STATE_MAIN_MENU);
        return;
    }
    engine::Widget* panel = engine::findWidgetByName(root, "pnLevelSelect");
    m_pageView =
        dynamic_cast<engine::PageView*>(panel ? engine::findWidgetByName(panel, "pageViewLevel") : nullptr);
    m_btnRight = engine::findWidgetAs<engine::Button>(root, "btn_right");
    m_btnLeft = engine::findWidgetAs<engine::Button>(root, "btn_left");
    auto* cups = engine::findWidgetAs<engine::Text>(root, "lbNumberCup");
    engine::Widget* title = engine::findWidgetByName(root, "title");
    auto* titleText = title ? engine::findWidgetAs<engine::TextBitmap>(title, "imgTitle") : nullptr;
    if (!m_pageView || !m_btnRight || !m_btnLeft) {
        engine::Log::error(kTag, "%s lacks pageViewLevel, btn_right or btn_left; back to the main menu",
                           LAYOUT);
        setGameState(STATE_MAIN_MENU);
        return;
    }
    // Words of the screen itself, not of the text table.
    if (titleText) titleText->setString(m_puzzle ? "Puzzle" : "Classic");
    addChild(root);

    m_pagesBuilt = 0;
    m_currentPage = 0;
    int cupCount = 0;
    if (m_puzzle) {
        for (int k = 0; k < PUZZLE_LEVELS; ++k)
            cupCount += RMS_getBoolValue(RMS_FLAG_PUZZLE_CLEARED + k) ? 1 : 0;
        m_pageCount = 1;
    } else {
        cupCount = m_levelSave - 1;
        m_pageCount = classicPageCount(m_levelSave);
    }
    if (cups) cups->setString(TextFormat::format("%d", {cupCount}));

    for (int p = 0; p < m_pageCount; ++p) {
        engine::ScrollView* page = makePage();
        addLevelButtons(page, p, m_puzzle ? PUZZLE_LEVELS : CLASSIC_LEVELS_PER_PAGE);
        m_pageView->addPage(page);
        ++m_pagesBuilt;
    }
    // A swipe turns the page too: the arrows follow it.
    m_pageView->setEventCallback([this](engine::Widget*, int event) {
        if (event != engine::PageView::kPageTurned) return;
        m_currentPage = m_pageView->currentPageIndex();
        refreshArrows();
    });
    m_currentPage = m_puzzle ? 0 : newestClassicPage(m_levelSave);
    m_pageView->setCurrentPageIndex(m_currentPage);
    refreshArrows();

    m_confirmDialog = cDialogConfirm::create();
    if (m_confirmDialog) {
        m_confirmDialog->setVisible(false);
        m_confirmDialog->setHandle([this](int answer) { handleInfoUnlockPuzz(answer); });
        addChild(m_confirmDialog, 10000);
    }

    cUtils::registerTouchHandle(
        root, [this](engine::Widget* sender, engine::TouchEventType type) { touchEvent(sender, type); });

    if (m_puzzle && s_last_minigame_level_play != -1) {
        const int next = s_last_minigame_level_play + 1;
        if (next >= 0 && next < PUZZLE_LEVELS && m_levelSave < LEVEL_UNLOCK_PUZZLE[next].level) {
            engine::Log::debug(kTag, "hackyhack: minigame level play dialog!");
            showNotice(PRESET_PUZZLE_LOCKED, LEVEL_UNLOCK_PUZZLE[next].level);
        }
        s_last_minigame_level_play = -1;
    }

    const engine::Size window = engine::Director::instance().designSize();
    if (LivesCounter* lives = LivesCounter::create("features/lives_panel.png", "features/lives_panel.png")) {
        lives->setName("livesCounter");
        lives->setPosition(window.width / 2, 50);
        addChild(lives);
    }
    if (LivesBox* inbox = LivesBox::create("features/message_panel.png", "features/message_panel.png")) {
        inbox->setName("livesBox");
        inbox->setAnchor(engine::Vec2(1.f, 0.5f));
        inbox->setPosition(750, 50);
        addChild(inbox);
    }

    m_keyListener = cUtils::registerKeyboardListener(this, &engine::Director::instance().eventDispatcher(),
                                                     [this](int keyCode) { onKeyReleased(keyCode); });
}

void StateLevelSelect::onExit() {
    engine::Layer::onExit();
    engine::TimelineManager::instance().stopAll();
    if (GameApplication* app = GameApplication::getInstance()) app->hideAds();
    if (m_keyListener) engine::Director::instance().eventDispatcher().removeListener(m_keyListener);
    m_keyListener = nullptr;
}

engine::ScrollView* StateLevelSelect::makePage() const {
    engine::ScrollView* page = engine::ScrollView::create();
    page->setContentSize(engine::Size(kPageWidth, kPageHeight));
    page->setDirection(engine::ScrollView::Direction::Vertical);
    page->setInnerSize(engine::Size(kPageWidth, m_puzzle ? kPuzzleInnerHeight : kClassicInnerHeight));
    page->setTouchEnabled(true);
    page->setBounceEnabled(true);
    return page;
}

void StateLevelSelect::addLevelButtons(engine::ScrollView* page, int pageIndex, int count) {
    for (int i = 0; i < count; ++i) {
        const int n = m_puzzle ? i + 1 : CLASSIC_LEVELS_PER_PAGE * pageIndex + i + 1;
        page->addContent(createLevelButton(n, i));
    }
}

bool StateLevelSelect::isLocked(int n) const {
    if (m_puzzle) return n < 1 || n > PUZZLE_LEVELS || m_levelSave < LEVEL_UNLOCK_PUZZLE[n - 1].level;
    return n > m_levelSave;
}

bool StateLevelSelect::isDone(int n) const {
    if (m_puzzle) return RMS_getBoolValue(RMS_FLAG_PUZZLE_CLEARED + (n - 1));
    return n < m_levelSave;
}

engine::Button* StateLevelSelect::createLevelButton(int n, int index) const {
    const bool locked = isLocked(n);
    const char* image = locked ? kLockedBoxImage : kBoxImage;
    engine::Button* button = engine::Button::create(image, image, "");
    button->setName(kButtonPrefix + std::to_string(n));
    const float topRow = m_puzzle ? kPuzzleTopRowY : kClassicTopRowY;
    button->setPosition(kFirstColumnX + kColumnStep * static_cast<float>(index % kColumns),
                        topRow - kRowStep * static_cast<float>(index / kColumns));
    if (locked) {
        // A locked puzzle level still takes a touch, which says what opens it.
        if (!m_puzzle) button->setEnabled(false);
        return button;
    }
    const engine::Size size = button->size();
    if (isDone(n)) {
        engine::ImageView* check = engine::ImageView::create(kCheckImage);
        check->setName("check");
        check->setPosition(engine::Vec2(24, 98));
        button->addChild(check);
    }
    engine::BitmapLabel* number = engine::BitmapLabel::create(std::to_string(n), kNumberFont);
    number->setName("number");
    number->setPosition(kNumberX, 0.4f * size.height);
    // Centred there, a long number is shrunk to stay inside its box.
    const float room = 2.f * (size.width - kNumberX) - kNumberMargin;
    const float width = number->contentSize().width;
    if (width > room && room > 0.f) number->setScale(room / width);
    button->addChild(number);

    const std::vector<ScoreManager::ScoreItem> friends =
        ScoreManager::getInstance()->getTopScores(n, m_puzzle, false);
    for (int j = 0; j < kPicturesPerButton && j < static_cast<int>(friends.size()); ++j) {
        // A friend without a picture keeps its place empty.
        engine::Sprite* picture = loadProfilePicture(friends[static_cast<std::size_t>(j)].userId, true);
        if (!picture) continue;
        picture->setName("friend" + std::to_string(j));
        picture->setScale(kPictureWidth / picture->contentSize().width);
        picture->setAnchor(engine::Vec2(0, 1));
        picture->setPosition((size.width - 64) / 2 + kPictureWidth * static_cast<float>(j),
                             0.8f * size.height);
        button->addChild(picture);
    }
    return button;
}

void StateLevelSelect::refreshArrows() {
    m_btnLeft->setVisible(m_currentPage > 0);
    m_btnRight->setVisible(m_currentPage < m_pageCount - 1);
}

void StateLevelSelect::goToPage(int page) {
    m_currentPage = page;
    m_pageView->scrollToPage(page);
    refreshArrows();
}

void StateLevelSelect::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended || !sender) return;
    const std::string& name = sender->name();
    if (name == "btnBack") {
        playClickSound();
        setGameState(STATE_MAIN_MENU);
        return;
    }
    if (name == "btn_right") {
        if (m_currentPage >= m_pageCount - 1) return;
        playClickSound();
        goToPage(m_currentPage + 1);
        return;
    }
    if (name == "btn_left") {
        if (m_currentPage <= 0) return;
        playClickSound();
        goToPage(m_currentPage - 1);
        return;
    }
    if (LivesManager::getInstance()->getLives() < 1) {
        engine::Log::debug(kTag, "hackyhack: NOT ENOUGH LIVES, SHOW DIALOG");
        showNotice(PRESET_NO_LIVES);
        return;
    }
    const int n = levelOfButtonName(name);
    if (n < 1 || (m_puzzle && n > PUZZLE_LEVELS)) return;
    onLevelPressed(n);
}

void StateLevelSelect::onLevelPressed(int n) {
    playClickSound();
    engine::Node* scene = engine::Director::instance().runningScene();
    const bool signedIn = FacebookManager::getInstance()->isLoggedIn();
    if (!m_puzzle) {
        m_level = n;
        if (signedIn && scene) {
            if (FriendsScoresView* scores = FriendsScoresView::create(n, false, [] {
                    m_loadingTo = STATE_GAME_PLAY;
                    setGameState(STATE_LOADING_GAMEPLAY);
                })) {
                scores->show(scene);
                return;
            }
        }
        m_loadingTo = STATE_GAME_PLAY;
        setGameState(STATE_LOADING_GAMEPLAY);
        return;
    }
    if (m_levelSave < LEVEL_UNLOCK_PUZZLE[n - 1].level) {
        engine::Log::debug(kTag, "hackyhack: UNLOCK PUZZLE WRONG, SHOW DIALOG");
        showNotice(PRESET_PUZZLE_LOCKED, LEVEL_UNLOCK_PUZZLE[n - 1].level);
        return;
    }
    s_level_minigame_zombie = n - 1;
    if (signedIn && scene) {
        if (FriendsScoresView* scores =
                FriendsScoresView::create(n, true, [] { setGameStateWithLoading(STATE_MINIGAME_ZOMBIE); })) {
            scores->show(scene);
            return;
        }
    }
    setGameStateWithLoading(STATE_MINIGAME_ZOMBIE);
}

void StateLevelSelect::showNotice(int preset, int levelToReach) {
    cDialogConfirm* notice = cDialogConfirm::create();
    if (!notice) return;
    notice->setName("notice");
    if (preset == PRESET_PUZZLE_LOCKED) notice->setLevelMustUnlock(levelToReach);
    notice->setTypeDialog(preset);
    notice->setVisible(true);
    addChild(notice, 10000);
}

void StateLevelSelect::handleInfoUnlockPuzz(int answer) {
    if (answer == cDialogConfirm::ANSWER_CLOSE) playClickSound();
}

void StateLevelSelect::onKeyReleased(int keyCode) {
    if (keyCode != engine::kKeyBack) return;
    playClickSound();
    if (m_confirmDialog && m_confirmDialog->isVisible()) {
        m_confirmDialog->setVisible(false);
        return;
    }
    setGameState(STATE_MAIN_MENU);
}

void StateLevelSelect::onAvatarLoaded(const std::string&, const std::string& path) {
    engine::Log::debug(kTag, "%s", path.c_str());
}

void StateLevelSelect::addPage() {
    if (!m_pageView) return;
    engine::ScrollView* page = makePage();
    for (int i = 0; i < CLASSIC_LEVELS_PER_PAGE; ++i) {
        const int n = CLASSIC_LEVELS_PER_PAGE * m_pagesBuilt + i + 1;
        engine::Button* button = engine::Button::create(isLocked(n) ? kLockedBoxImage : kBoxImage);
        button->setName(kButtonPrefix + std::to_string(n));
        button->setPosition(kFirstColumnX + kColumnStep * static_cast<float>(i % kColumns),
                            kClassicTopRowY - kRowStep * static_cast<float>(i / kColumns));
        engine::Label* number = engine::Label::create(std::to_string(n), "", 30);
        number->setPosition(61, 61);
        button->addChild(number);
        page->addContent(button);
    }
    m_pageView->addPage(page);
    ++m_pagesBuilt;
}
